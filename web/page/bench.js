// The benchmark page, index.html?bench: on a first visit it waits for the home screen, opens
// level 1 in picture mode through the automation scripts as a player's tap does (the frames
// from the tap on the mode button to the level's first frames of play are timed), plays it for
// ten seconds of real time (after three to settle), and shows how long the page took, how much
// it transferred, and how fast the game stepped and drew. The figures stay on the page and in
// `window.tarnwickBench` (the browser test prints them).
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  if (!params.has("bench")) return;
  const PLAY_SECONDS = Number(params.get("seconds")) > 0 ? Number(params.get("seconds")) : 10;
  const MB = 1048576;
  const result = { done: false, error: "", figures: {} };
  window.tarnwickBench = result;

  const WARM_UP_SECONDS = 3;
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  // The longest time between two animation frames during the next `seconds` (the caller's own
  // work before the first one counts: it held the frame up).
  function longestFrameGap(seconds) {
    return new Promise((resolve) => {
      const start = performance.now();
      let last = start, longest = 0;
      const tick = (now) => {
        longest = Math.max(longest, now - last);
        last = now;
        if (now - start < seconds * 1000) requestAnimationFrame(tick);
        else resolve(longest);
      };
      requestAnimationFrame(tick);
    });
  }

  // Bytes over the wire (compressed) of the page and everything it fetched so far, or only of
  // what it asked for before `before` (milliseconds since the page load).
  function transferred(before = Infinity) {
    return performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .filter((e) => e.startTime < before)
      .reduce((sum, e) => sum + (e.transferSize || 0), 0);
  }

  function entrySize(name) {
    const e = performance.getEntriesByType("resource").find((r) => new URL(r.name).pathname.endsWith("/" + name));
    return e ? { wire: e.encodedBodySize, body: e.decodedBodySize } : null;
  }

  function run(text) {
    const outcome = window.tarnwick.runScript(text);
    if (outcome.status !== 0) throw new Error("the script failed: " + outcome.message);
  }

  function dumpHas(test) {
    run("dump bench.json");
    const walk = (n) => !!n && (test(n) || (n.children || []).some(walk));
    return walk(JSON.parse(window.tarnwick.readFile("bench.json")));
  }

  async function until(test, seconds, what) {
    const deadline = performance.now() + seconds * 1000;
    while (!test()) {
      if (performance.now() > deadline) throw new Error(what + " did not come within " + seconds + " s");
      await sleep(50);
    }
  }

  function show() {
    let panel = document.getElementById("bench");
    if (!panel) {
      panel = document.createElement("pre");
      panel.id = "bench";
      document.body.appendChild(panel);
    }
    const f = result.figures;
    const lines = Object.keys(f).map((k) => k + ": " + f[k]);
    if (result.error) lines.push("error: " + result.error);
    panel.textContent = (result.done ? "Benchmark done\n" : "Benchmark running…\n") + lines.join("\n");
  }

  async function main() {
    const f = result.figures;
    show();
    await window.tarnwick.ready;
    f.gameRunningSeconds = (window.tarnwick.state.readyAt / 1000).toFixed(2);
    await until(() => dumpHas((n) => n.frame === "ui01_btn_play.png" && n.visible), 30, "the home screen");
    f.homeScreenSeconds = (performance.now() / 1000).toFixed(2);
    // What the home screen waited for: everything asked for before the game ran (what the game
    // asks for later comes while the home screen shows).
    f.transferredToHomeMB = (transferred(window.tarnwick.state.readyAt) / MB).toFixed(2);
    show();

    // Taps wait for the rest of the interface (a page without one has it all).
    await until(() => window.tarnwick.levels().interface !== false, 60, "the rest of the interface");
    run("wait 1\ntapnode frame:ui01_btn_play.png\nwait 4.5\ntapnode name:level_01\nwait 1.5");
    // (The game says what it awaits at its next frame, not within a script.)
    await until(() => window.tarnwick.levels().fetched.includes("level01"), 60, "level 1's files");
    // Two frames of the mode screen, so that the time the scripts took is not counted below.
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    // The mode button is tapped and the game left to run as for a player: its bounce, the
    // level's scene built (its pictures decoded), its first frames drawn (the pictures
    // uploaded and, under software GL, the shaders built) and the tutorial shown. The longest
    // frame of those is a figure of its own, apart from the steady play.
    run("tapnode frame:ui02_picture.png");
    f.levelFirstFramesMs = (await longestFrameGap(WARM_UP_SECONDS)).toFixed(0);
    await until(() => dumpHas((n) => n.type === "GameScene"), 30, "level 1");
    run("tap 512 384\nwait 0.8\ntap 512 384\nwait 0.8\ntap 512 384\nwait 2");
    const from = [window.tarnwick.steps(), performance.now()];
    window.tarnwick.takeFrameMs();
    await sleep(PLAY_SECONDS * 1000);
    const to = [window.tarnwick.steps(), performance.now()];
    const canvas = document.getElementById("canvas");
    f.playing = canvas.width + "x" + canvas.height + " for " + PLAY_SECONDS + " s";
    f.stepsPerSecond = ((to[0] - from[0]) / ((to[1] - from[1]) / 1000)).toFixed(1);
    f.workPerFrameMs = window.tarnwick.takeFrameMs().toFixed(2);
    f.transferredWithLevel1MB = (transferred() / MB).toFixed(2);
    for (const name of ["tarnwick.wasm", "tarnwick.data", "tarnwick.js"]) {
      const size = entrySize(name);
      if (size) f[name] = (size.body / MB).toFixed(2) + " MB, " + (size.wire / MB).toFixed(2) + " MB over the wire";
    }
    f.levelPacksFetched = window.tarnwick.levels().fetched.join(" ");
  }

  main().catch((e) => { result.error = e.message || String(e); })
    .finally(() => { result.done = true; show(); });
})();
