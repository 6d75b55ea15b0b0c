// The service worker: keeps every file of this build so that a later visit plays offline (the
// page and the rest of the interface at once, each level's pack once fetched). The cache is
// named after the build; a new build's worker drops the old cache.
const CACHE = "tarnwick-@TARNWICK_WEB_VERSION@";
const FILES = ["./", "index.html", "app.js", "bench.js", "style.css", "manifest.webmanifest", "icons/192x192/tarnwick.png",
               "icons/512x512/tarnwick.png", "tarnwick.js", "tarnwick.wasm", "tarnwick.data", "levels/index.json",
               "languages.json"@TARNWICK_INTERFACE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("tarnwick-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page names the packs it fetched before this worker took over (the language's pictures,
// which come before the game starts): they are kept as if fetched through it.
self.addEventListener("message", (event) => {
  const keep = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const packs = keep.filter((name) => typeof name === "string" && /^levels\/[A-Za-z0-9][A-Za-z0-9._-]*\.pack$/.test(name));
  if (packs.length) event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(packs)));
});

// The cached copy first; anything else (or a cache miss) from the network. A level's pack is
// kept once fetched, so that every level played, or open to play, plays offline too.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const keep = /\/levels\/[^/]+\.pack$/.test(url.pathname);
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        return fetch(event.request).then((response) => {
          if (keep && response.ok) cache.put(event.request, response.clone());
          return response;
        });
      })));
});
