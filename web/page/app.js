// The page around the game: the loading bar, the saves in IndexedDB, the page's lifecycle
// (hidden, shown, closed, the back gesture), fullscreen and landscape on phones, the "turn your
// phone" notice, the page's texts in the game's language, the service worker, and
// `window.tarnwick`, through which automation scripts run from the page (the browser test uses it).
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

  // ---- languages: the page speaks the game's language. languages.json lists the languages and
  // the page's own texts in each; the language is the one last chosen in the game (kept here),
  // else the first of the browser's that the game ships, else the first listed. Its pictures
  // come in a pack of their own, fetched before the game starts (which then speaks it), and one
  // the player chooses in the game is fetched while the game waits with the bar showing.
  const LANGUAGE_KEY = "tarnwick.language";
  const LANGUAGE_PACK = "lang:";
  // What the page says before languages.json has come, or where it lacks a text.
  const ENGLISH = {
    loading: "Loading…", loading_scene: "Loading the scene…",
    offline_scene: "The scene cannot load without a connection; trying again…",
    offline_game: "The game cannot load without a connection; trying again…",
    rotate: "Turn your phone sideways to play", play_again: "Play again",
    updated: "Tarnwick has been updated on the server. Reload the page to play on.",
    stopped: "The game stopped:", could_not_load: "The game could not load:",
    could_not_read_scenes: "The game could not read its list of scenes (levels/index.json):",
    closed: "Tarnwick has closed. Your game is saved.",
  };
  const speech = { tag: "en", list: null };
  const languageList = fetch("languages.json").then((r) => (r.ok ? r.json() : null)).catch(() => null);
  const tr = (id) => {
    const own = speech.list && speech.list.texts && speech.list.texts[speech.tag];
    return (own && typeof own[id] === "string" && own[id]) || ENGLISH[id] || id;
  };

  // The shipped tag for the first wish that one matches: the whole tag, else the language alone
  // ("de-AT" finds "de", "pt-PT" "pt-BR"), as the game matches the system's languages.
  function matchLanguage(tags, wishes) {
    const low = (t) => String(t || "").replace(/_/g, "-").toLowerCase();
    const lang = (t) => low(t).split("-")[0];
    for (const wish of wishes) {
      const w = low(wish);
      if (!w) continue;
      const found = tags.find((t) => low(t) === w) || tags.find((t) => low(t) === lang(w)) ||
                    tags.find((t) => lang(t) === lang(w));
      if (found) return found;
    }
    return "";
  }

  function storedLanguage() {
    try { return localStorage.getItem(LANGUAGE_KEY) || ""; } catch (e) { return ""; }
  }

  // The page's fixed texts in the language spoken.
  function showTexts() {
    document.documentElement.lang = speech.tag;
    $("rotate-message").textContent = tr("rotate");
    $("message-button").textContent = tr("play_again");
    if (!state.started) setProgress(0, tr("loading"));
    showLevelWait();
  }

  function speak(tag) {
    speech.tag = tag;
    try { localStorage.setItem(LANGUAGE_KEY, tag); } catch (e) { /* a private window keeps nothing */ }
    showTexts();
  }

  // Before the game starts: the language, its texts and its pictures.
  function chooseLanguage() {
    Module.addRunDependency("language");
    languageList.then((list) => {
      speech.list = list && Array.isArray(list.languages) ? list : null;
      const tags = speech.list ? speech.list.languages.map((l) => l.tag).filter((t) => typeof t === "string") : ["en"];
      speech.tag = matchLanguage(tags, [storedLanguage()]) ||
                   matchLanguage(tags, navigator.languages || [navigator.language]) || tags[0] || "en";
      showTexts();
      const pack = LANGUAGE_PACK + speech.tag;
      // Once the list of packs has come: the language's pack, unless it has none.
      const arrived = () => {
        if (levels.index && (levels.present.has(pack) || !packOf(pack))) {
          Module.removeRunDependency("language");
          return;
        }
        if (levels.index && !levels.wanted.includes(pack)) {
          levels.wanted.unshift(pack);
          levels.awaited = pack;
          pumpLevels();
        }
        setTimeout(arrived, 50);
      };
      arrived();
    });
  }

  function showMessage(text, button) {
    $("message-text").textContent = text;
    $("message-button").hidden = !button;
    $("message").hidden = false;
  }

  function fail(text) {
    state.error = text;
    console.error("tarnwick: " + text);
    $("loading").hidden = true;
    $("rotate-progress").hidden = true;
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

  // ---- packs: the page brings only the home screen's files; the rest of the interface comes
  // once the game runs, and each level's own files when the game may open that level.
  // levels/index.json lists the packs (levels/interface.HASH.pack, levels/FOLDER.HASH.pack) and
  // where each file lies in its pack; the game asks for the packs it wants, most wanted first
  // (the interface as ":interface"), and holds taps that would open a screen whose pack is
  // still missing.
  const LEVEL_ROOT = "/assets/ui-1024X768/maps/";
  const INTERFACE = ":interface";
  const levels = { index: null, shell: null, languages: {}, present: new Set(), wanted: [], fetching: "",
                   awaited: "", progress: 0, failures: 0, retryTimer: 0, fetched: [] };
  const levelIndex = fetch("levels/index.json").then((r) => {
    if (!r.ok) throw new Error("HTTP " + r.status);
    return r.json();
  });

  // An index entry the page can trust to write only below its folder (a level's folder, or the
  // asset root for the interface), through folders of plain names.
  const plain = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;
  function checkedPack(entry, root) {
    const name = (n) => typeof n === "string" && n.split("/").every((part) => plain.test(part));
    if (!entry || entry.path !== root || !Array.isArray(entry.files) || typeof entry.file !== "string" ||
        !plain.test(entry.file) || !entry.file.endsWith(".pack") || !Number.isSafeInteger(entry.size) || entry.size < 0) {
      return false;
    }
    return entry.files.every((f) => f && name(f.name) && Number.isSafeInteger(f.offset) &&
                                    Number.isSafeInteger(f.size) && f.offset >= 0 && f.size >= 0 &&
                                    f.offset + f.size <= entry.size);
  }
  function checkedLevel(folder, entry) { return plain.test(folder) && checkedPack(entry, LEVEL_ROOT + folder); }

  function loadLevelIndex() {
    Module.addRunDependency("levels");
    levelIndex.then((json) => {
      const index = {};
      for (const [folder, entry] of Object.entries((json && json.levels) || {})) {
        if (!checkedLevel(folder, entry)) throw new Error("its entry for " + JSON.stringify(folder) + " is malformed");
        index[folder] = entry;
      }
      if (json && json.interface !== undefined) {
        if (!checkedPack(json.interface, "/assets")) throw new Error("its entry for the interface is malformed");
        levels.shell = json.interface;
      }
      // The first language's pictures lie at the asset root, every other's under lang/TAG.
      const spoken = (json && json.languages) || {};
      for (const [tag, entry] of Object.entries(spoken)) {
        if (!plain.test(tag) || !(checkedPack(entry, "/assets") || checkedPack(entry, "/assets/lang/" + tag))) {
          throw new Error("its entry for the language " + JSON.stringify(tag) + " is malformed");
        }
        levels.languages[tag] = entry;
      }
      levels.index = index;
      Module.removeRunDependency("levels");
    }).catch((e) => fail(tr("could_not_read_scenes") + " " + e.message));
  }

  function showLevelWait() {
    const box = $("level-wait");
    box.hidden = !levels.awaited;
    if (box.hidden) return;
    const loading = levels.fetching === levels.awaited;
    const scene = levels.awaited !== INTERFACE && !levels.awaited.startsWith(LANGUAGE_PACK);
    $("level-wait-fill").style.width = Math.round((loading ? levels.progress : 0) * 100) + "%";
    $("level-wait-text").textContent = loading || !levels.failures ? tr(scene ? "loading_scene" : "loading")
      : tr(scene ? "offline_scene" : "offline_game");
  }

  const packOf = (folder) => (folder === INTERFACE ? levels.shell
    : folder.startsWith(LANGUAGE_PACK) ? levels.languages[folder.slice(LANGUAGE_PACK.length)]
    : levels.index && levels.index[folder]);

  async function fetchLevel(folder) {
    const entry = packOf(folder);
    levels.fetching = folder;
    levels.progress = 0;
    showLevelWait();
    try {
      const response = await fetch("levels/" + entry.file);
      // Packs are named after their content: one the server no longer has belongs to an older
      // build than the server's, and only a reload brings this page up to date.
      if (response.status === 404) {
        fail(tr("updated"));
        return;
      }
      if (!response.ok) throw new Error("HTTP " + response.status);
      const body = new Uint8Array(entry.size);
      let at = 0;
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (at + value.length > entry.size) throw new Error("the pack is longer than its " + entry.size + " bytes");
        body.set(value, at);
        at += value.length;
        levels.progress = at / Math.max(1, entry.size);
        showLevelWait();
      }
      if (at !== entry.size) throw new Error("the pack came with " + at + " of its " + entry.size + " bytes");
      for (const f of entry.files) {
        const target = entry.path + "/" + f.name;
        FS.mkdirTree(target.slice(0, target.lastIndexOf("/")));
        FS.writeFile(target, body.subarray(f.offset, f.offset + f.size));
      }
      levels.present.add(folder);
      levels.fetched.push(folder);
      levels.failures = 0;
      if (state.started) Module._tw_web_files_arrived();
      // The offline copy (which holds the interface too) is made once the interface is here,
      // so that a first visit spends its connection on what it shows, and only once.
      if (folder === INTERFACE) registerWorker();
    } catch (e) {
      ++levels.failures;
      console.warn("tarnwick: the pack " + folder + " did not load (levels/" + entry.file + "): " + e.message);
      clearTimeout(levels.retryTimer);
      levels.retryTimer = setTimeout(pumpLevels, Math.min(30, 2 ** levels.failures) * 1000);
      return;
    } finally {
      levels.fetching = "";
      showLevelWait();
    }
    pumpLevels();
  }

  // One pack at a time, the most wanted missing one first.
  function pumpLevels() {
    if (!levels.index || levels.fetching || typeof FS === "undefined") return;
    const next = levels.wanted.find((f) => packOf(f) && !levels.present.has(f));
    if (next) fetchLevel(next);
  }
  window.addEventListener("online", () => { levels.failures = 0; pumpLevels(); });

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
  // A long press or right click on the canvas is the game's, not the browser's menu (set here:
  // the page's security policy allows no inline handlers).
  $("canvas").addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- the loading bar, shown on the loading screen and, in portrait, on the notice to turn
  // the phone that covers it
  function setProgress(fraction, text) {
    const width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    $("bar-fill").style.width = width;
    $("rotate-fill").style.width = width;
    if (text) {
      $("loading-text").textContent = text;
      $("rotate-text").textContent = text;
    }
  }

  window.Module = {
    canvas: $("canvas"),
    preRun: [mountSaves, loadLevelIndex, chooseLanguage, waitForLandscape],
    setStatus(text) {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        const done = Number(m[1]), total = Number(m[2]);
        setProgress(done / total, tr("loading") + " " + (done / 1048576).toFixed(1) + " / " +
                    (total / 1048576).toFixed(1) + " MB");
      } else if (text) {
        setProgress(1, tr("loading"));
      }
    },
    onRuntimeInitialized() { state.started = true; watchSaves(); },
    onAbort(what) { fail(tr("stopped") + " " + what); },
    tarnwickPage: {
      message(kind, text) {
        if (kind === "ready") {
          state.ready = true;
          state.readyAt = performance.now();
          $("loading").hidden = true;
          $("rotate-progress").hidden = true;
          resolveReady();
          if (!levels.shell) registerWorker();
        } else {
          // The kind names the page's text that leads the reason ("stopped", "could_not_load").
          fail(ENGLISH[kind] ? tr(kind) + " " + text : text);
        }
      },
      stopped() {
        state.stopped = true;
        if (!state.error) showMessage(tr("closed"), true);
      },
      // The language the page chose before the game started, which the game speaks first.
      language() { return speech.tag; },
      // The game speaks another language now (the player chose it): so does the page, and the
      // next visit starts in it.
      languageChosen(tag) { if (tag && tag !== speech.tag) speak(tag); },
      syncSaves,
      wantLevels(text) {
        levels.wanted = text.split("\n").filter(Boolean);
        if (!levels.failures) pumpLevels();
      },
      levelPresent(folder) {
        if (!levels.index || !packOf(folder) || levels.present.has(folder)) return 1;
        // A language's pictures are asked for by the game as it needs them: fetched first.
        if (folder.startsWith(LANGUAGE_PACK) && !levels.wanted.includes(folder)) {
          levels.wanted.unshift(folder);
          if (!levels.failures) pumpLevels();
        }
        return 0;
      },
      levelAwaited(folder) {
        levels.awaited = folder;
        if (folder && levels.failures && !levels.fetching) { clearTimeout(levels.retryTimer); pumpLevels(); }
        showLevelWait();
      },
    },
  };
  setProgress(0, tr("loading"));
  window.addEventListener("error", (e) => {
    if (!state.ready && e.message) fail(tr("could_not_load") + " " + e.message);
  });

  // ---- offline: the service worker keeps this build's files (on a secure origin only)
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    // The packs that came before the worker (the language's, first of all) are kept too.
    navigator.serviceWorker.register("sw.js")
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => {
        const keep = levels.fetched.map((id) => packOf(id)).filter(Boolean).map((entry) => "levels/" + entry.file);
        if (registration.active && keep.length) registration.active.postMessage({ keep });
      })
      .catch((e) => console.warn("tarnwick: no offline copy:", e));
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
    // The language the page speaks (and the game, once it has said so).
    language() { return speech.tag; },
    // The packs: which have arrived (in order), which one a tap waits for, and whether the rest
    // of the interface has come (a script's taps reach screens beyond the home screen only then).
    levels() {
      return { fetched: levels.fetched.slice(), awaited: levels.awaited, fetching: levels.fetching,
               interface: !levels.shell || levels.present.has(INTERFACE) };
    },
    // The average milliseconds of the frames drawn since the last call (game steps and drawing).
    takeFrameMs() { return Module._tw_web_take_frame_ms(); },
    syncSaves,
  };
})();
