// The page around the game: the loading bar, the saves in IndexedDB, the page's lifecycle
// (hidden, shown, closed, the back gesture), fullscreen and landscape on phones, the "turn your
// phone" notice, the service worker, and `window.tarnwick`, through which automation scripts
// run from the page (the browser test uses it).
"use strict";

(function () {
  const SAVE_DIR = "/saves";
  const RUN_DIR = "/run";
  // Saves reach IndexedDB this long after the store file last changed.
  const SYNC_DELAY_MS = 400;

  const $ = (id) => document.getElementById(id);
  const phone = () => window.matchMedia("(pointer: coarse)").matches;
  const portrait = () => window.innerHeight > window.innerWidth;

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  const state = { started: false, ready: false, readyAt: 0, stopped: false, syncing: false,
                  syncAgain: false, lastSynced: 0, syncTimer: 0, error: "" };

  function showMessage(text, button) {
    $("message-text").textContent = text;
    $("message-button").hidden = !button;
    $("message").hidden = false;
  }

  function fail(text) {
    state.error = text;
    console.error("tarnwick: " + text);
    $("loading").hidden = true;
    showMessage(text, true);
    rejectReady(new Error(text));
  }

  // ---- saves: an IndexedDB-backed folder, written back after every change and when hidden
  function storeStamp() {
    let stamp = 0;
    try {
      for (const name of FS.readdir(SAVE_DIR)) {
        if (name === "." || name === "..") continue;
        stamp = Math.max(stamp, FS.stat(SAVE_DIR + "/" + name).mtime.getTime());
      }
    } catch (e) { /* the folder is not mounted yet */ }
    return stamp;
  }

  function syncSaves() {
    if (typeof FS === "undefined" || !state.started) return;
    if (state.syncing) { state.syncAgain = true; return; }
    state.syncing = true;
    const stamp = storeStamp();
    FS.syncfs(false, (err) => {
      state.syncing = false;
      if (err) console.error("tarnwick: the saves could not be written to IndexedDB:", err);
      else state.lastSynced = stamp;
      if (state.syncAgain) { state.syncAgain = false; syncSaves(); }
    });
  }

  function watchSaves() {
    // A save (the game writes the store when a level ends, a setting changes, ...) shows up as
    // a newer file; it is written back once the writes have settled.
    setInterval(() => {
      if (!state.started || state.syncing) return;
      if (storeStamp() > state.lastSynced) {
        clearTimeout(state.syncTimer);
        state.syncTimer = setTimeout(syncSaves, SYNC_DELAY_MS);
      }
    }, 250);
  }

  function mountSaves() {
    FS.mkdir(SAVE_DIR);
    FS.mkdir(RUN_DIR);
    FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
    Module.addRunDependency("saves");
    FS.syncfs(true, (err) => {
      if (err) console.error("tarnwick: the saves could not be read from IndexedDB:", err);
      state.lastSynced = storeStamp();
      Module.removeRunDependency("saves");
    });
  }

  // ---- phones: the game starts (and is played) in landscape
  function updateRotate() {
    const turn = phone() && portrait();
    $("rotate").hidden = !turn;
    return turn;
  }

  function waitForLandscape() {
    if (!updateRotate()) return;
    Module.addRunDependency("landscape");
    const check = () => {
      if (!updateRotate()) {
        window.removeEventListener("resize", check);
        Module.removeRunDependency("landscape");
      }
    };
    window.addEventListener("resize", check);
  }

  let firstTapDone = false;
  function firstTap() {
    if (firstTapDone) return;
    firstTapDone = true;
    keepBackInPage();
    if (!phone()) return;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null)
        .catch(() => { /* the browser does not allow it here; the page plays as it is */ });
    }
  }

  // ---- the back gesture is the game's back key, and the page stays
  let backGuard = false;
  function keepBackInPage() {
    if (backGuard) return;
    backGuard = true;
    history.pushState({ tarnwick: true }, "");
  }
  window.addEventListener("popstate", () => {
    if (!state.ready || state.stopped) return;
    Module._tw_web_back();
    history.pushState({ tarnwick: true }, "");
  });

  // ---- lifecycle
  function setHidden(hidden) {
    if (!state.ready || state.stopped) return;
    Module._tw_web_set_hidden(hidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", () => setHidden(document.hidden));
  // A phone may end a hidden page without another word; closing or leaving saves now.
  window.addEventListener("pagehide", () => setHidden(true));
  window.addEventListener("pageshow", (e) => { if (e.persisted && !document.hidden) setHidden(false); });

  window.addEventListener("resize", updateRotate);
  document.addEventListener("pointerdown", firstTap, { capture: true });
  document.addEventListener("touchend", firstTap, { capture: true });
  // Page zoom by pinch or double tap, and scrolling, never happen: the game takes the gestures.
  for (const type of ["gesturestart", "gesturechange", "dblclick"]) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  document.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  $("message-button").addEventListener("click", () => location.reload());

  // ---- the loading bar
  function setProgress(fraction, text) {
    $("bar-fill").style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text) $("loading-text").textContent = text;
  }

  window.Module = {
    canvas: $("canvas"),
    preRun: [mountSaves, waitForLandscape],
    setStatus(text) {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        const done = Number(m[1]), total = Number(m[2]);
        setProgress(done / total, "Loading… " + (done / 1048576).toFixed(1) + " of " +
                    (total / 1048576).toFixed(1) + " MB");
      } else if (text) {
        setProgress(1, "Starting…");
      }
    },
    onRuntimeInitialized() { state.started = true; watchSaves(); },
    onAbort(what) { fail("The game stopped: " + what); },
    tarnwickPage: {
      message(kind, text) {
        if (kind === "ready") {
          state.ready = true;
          state.readyAt = performance.now();
          $("loading").hidden = true;
          resolveReady();
          registerWorker();
        } else {
          fail(text);
        }
      },
      stopped() {
        state.stopped = true;
        if (!state.error) showMessage("Tarnwick has closed. Your game is saved.", true);
      },
      syncSaves,
    },
  };
  setProgress(0, "Loading…");
  window.addEventListener("error", (e) => {
    if (!state.ready && e.message) fail("The game could not load: " + e.message);
  });

  // ---- offline: the service worker keeps this build's files (on a secure origin only)
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("tarnwick: no offline copy:", e));
  }

  // ---- automation, for tests and tools: scripts in the desktop's script language
  window.tarnwick = {
    ready,
    state,
    // Runs a script given as text; files it writes land in /run. Resolves to {status, message}.
    runScript(text) {
      if (!state.ready) return { status: 1, message: "the game is not running" };
      const path = RUN_DIR + "/page.tws";
      FS.writeFile(path, text);
      const status = Module.ccall("tw_web_run_script", "number", ["string"], [path]);
      const message = Module.ccall("tw_web_script_message", "string", [], []);
      return { status, message };
    },
    readFile(name) { return FS.readFile(RUN_DIR + "/" + name, { encoding: "utf8" }); },
    readBinary(name) { return FS.readFile(RUN_DIR + "/" + name); },
    steps() { return Module._tw_web_step_count(); },
    // The average milliseconds of the frames drawn since the last call (game steps and drawing).
    takeFrameMs() { return Module._tw_web_take_frame_ms(); },
    syncSaves,
  };
})();
