// The browser test: Debian's chromium, driven by puppeteer-core, plays the built web page from
// a local server with emulated touch.
//
//   node browser_test.mjs SITE_DIR [--out DIR] [--bench [--against OTHER_SITE_DIR]]
//
// It runs the benchmark page on a first visit (its figures are printed; again on an emulated
// phone's Fast 4G network and at a 4x CPU throttle, as DevTools emulates them), checks that the
// rest of the interface and a level's files arrive only when the game may use them, with taps
// (and, for the interface, keys) held until they have, that a malformed list of packs is
// refused, then
// reaches the home screen, plays level 1 in picture mode by touch, pans and pinches with
// two touch points, hides the page mid-level, reloads it and resumes the level, finishes the
// level, and checks the page at 1024x768 and as a phone in landscape (844x390: the buttons of
// every screen it reaches at least 44 CSS pixels in their shorter side, the tutorial's texts at
// least 16, the browser's prefers-reduced-motion followed; and the "turn your phone" notice in
// portrait, with the download's progress on it). Positions of nodes come from the game's own dumps, written
// by automation scripts run from the page. Speed and size figures are printed, not asserted
// beyond generous sanity bounds. Every wait has a deadline, so a page that does not come up
// fails with a message instead of hanging.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const site = path.resolve(args[0] || path.join(here, "../../build-web/site"));
const outIndex = args.indexOf("--out");
const outDir = path.resolve(outIndex >= 0 ? args[outIndex + 1] : path.join(site, "../test-output"));
// --bench: only the benchmark page's figures (first load, the home screen, level 1 played for
// 10 s, sizes); with --against, those of another build's site too, each condition run on both
// in turn, for a comparison in one run.
const bench = args.includes("--bench");
const againstIndex = args.indexOf("--against");
const against = againstIndex >= 0 ? path.resolve(args[againstIndex + 1]) : null;
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const PAGE_DEADLINE_MS = 90_000;   // the page must come up within this
const RUN_DEADLINE_MS = 600_000;   // the whole run

let stage = "starting";
const results = [];
const figures = [];
const cleanups = [];
let serverProcess = null;
// What the browser refused under the page's security policy, on any page of the run.
const policyViolations = [];
const SECURITY_HEADERS = ["content-security-policy", "x-content-type-options", "x-frame-options"];

function watchPolicy(page) {
  page.on("console", (m) => { if (/Content Security Policy/i.test(m.text())) policyViolations.push(m.text()); });
}

function note(text) { console.log("browser-test: " + text); }

class Failure extends Error {}
function check(condition, message) { if (!condition) throw new Failure(message); }

async function cleanup() {
  while (cleanups.length) {
    try { await cleanups.pop()(); } catch (e) { /* already gone */ }
  }
}

const watchdog = setTimeout(async () => {
  console.error(`browser-test: FAILED: the run did not finish within ${RUN_DEADLINE_MS / 1000} s (stuck at: ${stage})`);
  await cleanup();
  process.exit(1);
}, RUN_DEADLINE_MS);

// ---- the local server
async function startServer(root = site) {
  const server = spawn("python3", [path.join(here, "../../web/serve.py"), root, "--port", "0"],
                       { stdio: ["ignore", "pipe", "pipe"] });
  cleanups.push(async () => server.kill());
  if (root === site) serverProcess = server;
  let errors = "";
  server.stderr.on("data", (d) => { errors += d; });
  return await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Failure("the local server did not start within 30 s: " + errors)), 30_000);
    server.stdout.on("data", (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    server.on("exit", (code) => { clearTimeout(timer); reject(new Failure(`the local server exited (${code}): ${errors}`)); });
  });
}

// ---- the browser
async function startBrowser() {
  check(fs.existsSync(CHROMIUM), `no chromium at ${CHROMIUM} (scripts/web-deps.sh installs Debian's chromium)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-chromium-"));
  const flags = ["--headless=new", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-extensions", "--disable-dev-shm-usage", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
                 `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: flags,
                                           protocolTimeout: 120_000, timeout: 60_000 });
  cleanups.push(async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); });
  return browser;
}

async function openPage(browser, viewport) {
  const page = await browser.newPage();
  const log = [];
  page.on("console", (m) => { log.push(m.text()); if (log.length > 40) log.shift(); });
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  watchPolicy(page);
  await page.setViewport(viewport);
  page.tarnwickLog = log;
  return page;
}

// Waits for the game to report itself running; fails with what the page said otherwise.
async function waitForGame(page, what) {
  try {
    await page.waitForFunction(() => window.tarnwick && (window.tarnwick.state.ready || window.tarnwick.state.error),
                               { timeout: PAGE_DEADLINE_MS, polling: 100 });
  } catch (e) {
    throw new Failure(`${what}: the page did not come up within ${PAGE_DEADLINE_MS / 1000} s; its last words:\n  ` +
                      page.tarnwickLog.slice(-10).join("\n  "));
  }
  const error = await page.evaluate(() => window.tarnwick.state.error);
  check(!error, `${what}: the page reports: ${error}`);
}

// ---- talking to the game
async function script(page, text) {
  const outcome = await page.evaluate((t) => window.tarnwick.runScript(t), text);
  check(outcome.status === 0, `script failed (${outcome.status}): ${outcome.message}\n${text}`);
}

async function dump(page) {
  await script(page, "dump page.json");
  return JSON.parse(await page.evaluate(() => window.tarnwick.readFile("page.json")));
}

async function store(page) {
  await script(page, "store page-store.json");
  const json = JSON.parse(await page.evaluate(() => window.tarnwick.readFile("page-store.json")));
  return Object.fromEntries(json.entries.map((e) => [e.key, e.value]));
}

function* walk(node) {
  yield node;
  for (const child of node.children || []) yield* walk(child);
}
const find = (tree, test) => { for (const n of walk(tree)) if (test(n)) return n; return null; };
const hasType = (tree, type) => find(tree, (n) => n.type === type) !== null;

// Real time passes until the game has taken `steps` more steps (the page draws meanwhile).
async function waitSteps(page, steps) {
  const start = await page.evaluate(() => window.tarnwick.steps());
  try {
    await page.waitForFunction((s) => window.tarnwick.steps() >= s, { timeout: 30_000, polling: 50 }, start + steps);
  } catch (e) {
    throw new Failure(`the game stopped stepping (${steps} steps did not pass within 30 s)`);
  }
}

// Canvas pixels (what dumps give) to page points, read afresh before every touch.
async function toPage(page, frame, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width };
  });
  const s = box.w / frame.w;
  return { x: box.x + x * s, y: box.y + y * s };
}

async function tapNode(page, test, what) {
  const tree = await dump(page);
  const node = find(tree, (n) => n.visible && test(n));
  if (!node) {
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, "missing.png") });
    const types = [...walk(tree)].map((n) => n.type).filter((t, i, a) => a.indexOf(t) === i);
    throw new Failure(`no visible ${what} on the screen (it shows ${types.slice(0, 8).join(", ")}; ` +
                      `screenshot missing.png)`);
  }
  const p = await toPage(page, tree.rect, node.rect.x + node.rect.w / 2, node.rect.y + node.rect.h / 2);
  await page.touchscreen.tap(p.x, p.y);
  await waitSteps(page, 6);
  return node;
}

// Two fingers through the DevTools protocol: down at a0/b0, moved to a1/b1 in `moves` steps.
async function twoFingers(page, a0, b0, a1, b1, moves = 12) {
  const cdp = await page.createCDPSession();
  const point = (p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point(a0, 1), point(b0, 2)] });
  for (let i = 1; i <= moves; ++i) {
    const t = i / moves;
    const mix = (p, q) => ({ x: p.x + (q.x - p.x) * t, y: p.y + (q.y - p.y) * t });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
                                                 touchPoints: [point(mix(a0, a1), 1), point(mix(b0, b1), 2)] });
    await waitSteps(page, 1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitSteps(page, 6);
  await cdp.detach();
}

async function drag(page, from, to, moves = 12) {
  const cdp = await page.createCDPSession();
  const point = (p) => ({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point(from)] });
  for (let i = 1; i <= moves; ++i) {
    const t = i / moves;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: [point({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t })] });
    await waitSteps(page, 1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitSteps(page, 6);
  await cdp.detach();
}

// From the home screen through the chooser to level 1's mode screen, by touch.
async function toLevel1Modes(page, when = "") {
  await tapNode(page, (n) => n.frame === "ui01_btn_play.png", "play button" + when);
  await waitSteps(page, 90);
  await tapNode(page, (n) => n.name === "level_01", "level 1 box" + when);
  await waitSteps(page, 90);
}

// The level's tray: names of the targets still listed, and the clock's text.
function tray(tree) {
  const ui = find(tree, (n) => n.type === "GameUILayer");
  check(ui, "no game interface on the screen");
  const names = [...walk(ui)].filter((n) => (n.type === "MapTileSprite" || n.type === "MapTile") && n.name &&
                                            n.frame !== "ui04_frame.png").map((n) => n.name).sort();
  const clock = [...walk(ui)].filter((n) => n.type === "Label" && n.text.includes(":")).map((n) => n.text);
  return { names, clock };
}

function picture(tree) {
  const map = find(tree, (n) => n.type === "GameMapLayer");
  check(map, "no level picture on the screen");
  const bg = find(map, (n) => n.type === "Sprite" && n.texture.endsWith("bg.jpg"));
  check(bg, "the level picture has no background");
  return bg.rect;
}

// The buttons of a dump, measured as the player's finger meets them: the shorter side of each
// visible button in CSS pixels (canvas pixels over the device pixel ratio).
const BUTTONS = ["OrmMenuItemSprite", "PictureButton"];
function buttonSides(tree, dpr) {
  return [...walk(tree)].filter((n) => BUTTONS.includes(n.type) && n.visible)
    .map((n) => ({ name: n.frame || n.name, side: Math.min(n.rect.w, n.rect.h) / dpr }));
}

// Checks that every button of the screen is at least `least` CSS pixels in its shorter side;
// returns the smallest, for the figures.
function checkButtons(tree, dpr, screen, least = 44) {
  const sides = buttonSides(tree, dpr);
  check(sides.length, `${screen}: no button to measure`);
  const small = sides.filter((b) => b.side < least);
  check(!small.length, `${screen}: ${small.map((b) => `${b.name} ${b.side.toFixed(1)}`).join(", ")} CSS px, under ${least}`);
  return sides.reduce((a, b) => (b.side < a.side ? b : a));
}

// Finds one listed target in the picture by touch; returns its name.
async function findOneTarget(page) {
  const tree = await dump(page);
  const { names } = tray(tree);
  const map = find(tree, (n) => n.type === "GameMapLayer");
  const bar = find(tree, (n) => n.frame === "ui04_bar.png");
  const limit = bar ? bar.rect.y : tree.rect.h;
  const target = [...walk(map)].find((n) => names.includes(n.name) && n.visible && n.rect.x >= 0 &&
                                            n.rect.y >= 0 && n.rect.x + n.rect.w <= tree.rect.w &&
                                            n.rect.y + n.rect.h <= limit);
  check(target, `none of the listed targets (${names.join(", ")}) is in view`);
  const p = await toPage(page, tree.rect, target.rect.x + target.rect.w / 2, target.rect.y + target.rect.h / 2);
  await page.touchscreen.tap(p.x, p.y);
  await waitSteps(page, 45);
  return target.name;
}

// A screenshot of the page, checked as a player would glance at it: the right size, the
// canvas filling the viewport without scrollbars, a picture rather than a blank or a bar.
async function checkScreenshot(page, name, viewport) {
  fs.mkdirSync(outDir, { recursive: true });
  const file = path.join(outDir, name + ".png");
  const png = await page.screenshot({ encoding: "base64" });
  fs.writeFileSync(file, Buffer.from(png, "base64"));
  const layout = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    const c = document.getElementById("canvas");
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height,
             sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight,
             vw: innerWidth, vh: innerHeight, dpr: devicePixelRatio,
             covered: [...document.querySelectorAll("#loading, #rotate, #message")].some((e) => !e.hidden) };
  });
  check(layout.x === 0 && layout.y === 0 && layout.w === viewport.width && layout.h === viewport.height,
        `${name}: the canvas covers ${layout.w}x${layout.h} at ${layout.x},${layout.y}, not the ${viewport.width}x${viewport.height} viewport`);
  check(layout.sw <= layout.vw && layout.sh <= layout.vh, `${name}: the page scrolls (${layout.sw}x${layout.sh})`);
  const dpr = viewport.deviceScaleFactor || 1;
  check(layout.pw === Math.round(viewport.width * dpr) && layout.ph === Math.round(viewport.height * dpr),
        `${name}: the canvas has ${layout.pw}x${layout.ph} pixels, not the device's ${viewport.width * dpr}x${viewport.height * dpr}`);
  check(!layout.covered, `${name}: a notice covers the game`);
  const stats = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let dark = 0, n = 0;
    for (let i = 0; i < px.length; i += 4 * 97) {
      colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
      if (px[i] + px[i + 1] + px[i + 2] < 30) ++dark;
      ++n;
    }
    return { w: img.width, h: img.height, colours: colours.size, dark: dark / n };
  }, png);
  check(stats.w === Math.round(viewport.width * dpr) && stats.h === Math.round(viewport.height * dpr),
        `${name}: the screenshot is ${stats.w}x${stats.h}`);
  check(stats.colours > 60, `${name}: the screenshot looks blank (${stats.colours} colours)`);
  check(stats.dark < 0.3, `${name}: ${Math.round(stats.dark * 100)}% of the screenshot is black`);
  note(`${name}: ${stats.w}x${stats.h}, ${stats.colours} colour buckets, saved as ${file}`);
}

// ---- the checks
async function run(name, body) {
  stage = name;
  const start = Date.now();
  try {
    await body();
    results.push([name, true]);
    note(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push([name, false]);
    console.error(`browser-test: FAIL ${name}: ${e instanceof Failure ? e.message : e.stack || e}`);
    throw e;
  }
}

async function main() {
  check(fs.existsSync(path.join(site, "index.html")), `no built page in ${site} (run \`make web\`)`);
  const address = await startServer();
  note(`page served at ${address}`);
  const browser = await startBrowser();
  const desk = { width: 1024, height: 768, hasTouch: true, deviceScaleFactor: 1 };
  let page;
  let before;

  const otherAddress = bench && against ? await startServer(against) : null;
  // A phone's first visit too, its network and then its processor emulated as DevTools does.
  for (const conditions of [null, FAST_4G, CPU_4X]) {
    const name = "the benchmark page" + (conditions ? " on " + conditions.name : "");
    if (otherAddress) {
      await run(name + " of " + against, () => benchmarkPage(browser, otherAddress, desk, conditions, against + ": "));
    }
    await run(name, () => benchmarkPage(browser, address, desk, conditions, otherAddress ? site + ": " : ""));
  }
  if (bench) {
    reportSizes();
    return;
  }

  await run("the interface's and a level's files arrive when the game may open them",
            () => levelOnDemand(browser, address, desk));
  await run("a malformed list of packs is refused", () => malformedIndex(browser, address, desk));
  await run("the page and the game speak the browser's language, and the one the player chooses",
            () => languages(browser, address, desk));

  await run("a pack of another build asks for a reload", async () => {
    const context = await browser.createBrowserContext();
    try {
      const stale = await openPage(context, desk);
      await stale.setRequestInterception(true);
      stale.on("request", (request) => {
        if (/\/levels\/[^/]+\.pack$/.test(new URL(request.url()).pathname)) {
          request.respond({ status: 404, contentType: "text/plain", body: "no such file" });
        } else {
          request.continue();
        }
      });
      await stale.goto(address + "?seed=5", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
      await stale.waitForFunction(() => !document.getElementById("message").hidden, { timeout: 30_000, polling: 100 });
      const text = await stale.evaluate(() => document.getElementById("message-text").textContent);
      check(/updated.*Reload/.test(text), `a missing pack said: ${text}`);
    } finally {
      await context.close();
    }
  });

  await run("home screen", async () => {
    page = await openPage(browser, desk);
    const response = await page.goto(address + "?seed=1", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    const headers = response.headers();
    const missing = SECURITY_HEADERS.filter((h) => !headers[h]);
    check(!missing.length, `the page comes without ${missing.join(", ")}`);
    check(headers["x-content-type-options"] === "nosniff", `X-Content-Type-Options is ${headers["x-content-type-options"]}`);
    note(`page policy: ${headers["content-security-policy"]}`);
    await waitForGame(page, "first load");
    let home = null;
    const deadline = Date.now() + 30_000;
    while (!home && Date.now() < deadline) {
      const tree = await dump(page);
      if (hasType(tree, "HomeScene") && find(tree, (n) => n.frame === "ui01_btn_play.png")) {
        home = await page.evaluate(() => performance.now());
      } else {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    check(home, "the home screen did not come within 30 s of the game starting");
    // The menu's buttons slide in before they take taps.
    await waitSteps(page, 60);
    await checkScreenshot(page, "home-1024x768", desk);
  });

  await run("a link opens in a new tab", async () => {
    await page.evaluate(() => {
      window.openedForTest = [];
      window.open = (...args) => { window.openedForTest.push(args); return null; };
    });
    await tapNode(page, (n) => n.frame === "ui01_btn_more.png", "more games button");
    await waitSteps(page, 30);
    const opened = await page.evaluate(() => window.openedForTest);
    check(opened.length === 1 && /^https:\/\//.test(opened[0][0]) && opened[0][1] === "_blank",
          `the more-games button opened ${JSON.stringify(opened)}`);
    check(hasType(await dump(page), "HomeScene"), "the page left the home screen for the link");
  });

  await run("Escape and the browser's back are the back key", async () => {
    const url = page.url();
    await page.keyboard.press("Escape");
    await waitSteps(page, 40);
    check(hasType(await dump(page), "OrmAlertDialog"), "Escape on the home screen did not ask about quitting");
    await page.evaluate(() => history.back());
    await waitSteps(page, 40);
    const tree = await dump(page);
    check(page.url() === url && hasType(tree, "HomeScene"), `the back gesture left the page for ${page.url()}`);
    check(!hasType(tree, "OrmAlertDialog"), "the back gesture did not close the quit question");
  });

  await run("the keyboard and a gamepad move the focus and press", async () => {
    // A standard-mapping pad the page sees from the start, its buttons set from the test.
    const context = await browser.createBrowserContext();
    try {
      const keys = await openPage(context, desk);
      await keys.evaluateOnNewDocument(() => {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
        const pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                      timestamp: 1, axes: [0, 0, 0, 0], buttons };
        window.testPad = {
          set(i, down) { buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; pad.timestamp += 1; },
        };
        Object.defineProperty(Navigator.prototype, "getGamepads", { value: () => [pad, null, null, null],
                                                                    configurable: true });
      });
      await keys.goto(address + "?seed=6", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
      await waitForGame(keys, "the page with a pad");
      await keys.waitForFunction(() => window.tarnwick.steps() > 240, { timeout: 60_000, polling: 100 });
      const ring = async () => find(await dump(keys), (n) => n.type === "FocusRing");
      await keys.keyboard.press("Tab");
      await waitSteps(keys, 5);
      const first = await ring();
      check(first && first.visible, "Tab shows no focus ring on the home screen");
      await keys.keyboard.press("ArrowDown");
      await waitSteps(keys, 5);
      const second = await ring();
      check(second.children[0].rect.y > first.children[0].rect.y, "the down arrow did not move the ring down");
      // The pad's A (button 0) presses the focused button (settings), B (button 1) is the back key.
      const tapButton = async (i) => {
        await keys.evaluate((b) => window.testPad.set(b, true), i);
        await waitSteps(keys, 3);
        await keys.evaluate((b) => window.testPad.set(b, false), i);
        await waitSteps(keys, 40);
      };
      await tapButton(0);
      check(hasType(await dump(keys), "SettingDialog"), "the pad's A did not open the settings");
      await tapButton(1);
      check(!hasType(await dump(keys), "SettingDialog"), "the pad's B did not close the settings");
    } finally {
      await context.close();
    }
  });

  await run("level 1 in picture mode by touch", async () => {
    await toLevel1Modes(page);
    await tapNode(page, (n) => n.frame === "ui02_picture.png", "picture mode button");
    await waitSteps(page, 90);
    // The first-play tutorial's pages, then the clock starts.
    for (let i = 0; i < 3; ++i) {
      const p = await toPage(page, { w: 1024 }, 512, 384);
      await page.touchscreen.tap(p.x, p.y);
      await waitSteps(page, 48);
    }
    await waitSteps(page, 120);
    const start = tray(await dump(page));
    check(start.names.length > 2, `the level lists ${start.names.length} targets`);
    const found = [await findOneTarget(page), await findOneTarget(page), await findOneTarget(page)];
    const now = tray(await dump(page));
    for (const name of found) check(!now.names.includes(name), `${name} was tapped but is still listed`);
    await checkScreenshot(page, "level1-1024x768", desk);
  });

  await run("pan and pinch with two touch points", async () => {
    const tree = await dump(page);
    const r0 = picture(tree);
    const c = await toPage(page, tree.rect, 512, 320);
    await twoFingers(page, { x: c.x - 60, y: c.y }, { x: c.x + 60, y: c.y }, { x: c.x - 180, y: c.y }, { x: c.x + 180, y: c.y });
    const r1 = picture(await dump(page));
    check(r1.w > r0.w * 1.3, `a pinch apart did not zoom in (picture ${r0.w} -> ${r1.w} pixels wide)`);
    await drag(page, { x: c.x, y: c.y }, { x: c.x + 150, y: c.y + 60 });
    const r2 = picture(await dump(page));
    check(r2.x > r1.x + 40, `a drag did not move the zoomed picture (x ${r1.x} -> ${r2.x})`);
    await twoFingers(page, { x: c.x - 200, y: c.y }, { x: c.x + 200, y: c.y }, { x: c.x - 40, y: c.y }, { x: c.x + 40, y: c.y });
    const r3 = picture(await dump(page));
    check(r3.w < r2.w, `a pinch together did not zoom out (${r2.w} -> ${r3.w})`);
    const t = tray(await dump(page));
    check(t.names.length > 0, "the gestures ended the level");
  });

  await run("a resized window lays the level out anew", async () => {
    const was = tray(await dump(page));
    const wide = { width: 1280, height: 720, hasTouch: true, deviceScaleFactor: 1 };
    for (const shape of [wide, desk]) {
      await page.setViewport(shape);
      // Laid out anew, the tray spans the new width along the bottom edge.
      const fits = (t) => {
        const bar = t && find(t, (n) => n.frame === "ui04_bar.png");
        return bar && bar.rect.w === shape.width && bar.rect.y + bar.rect.h === shape.height;
      };
      let tree = null;
      const deadline = Date.now() + 20_000;
      do {
        await waitSteps(page, 20);
        tree = await dump(page);
      } while (!fits(tree) && Date.now() < deadline);
      const bar = find(tree, (n) => n.frame === "ui04_bar.png");
      check(fits(tree), `at ${shape.width}x${shape.height} the tray is at ${JSON.stringify(bar && bar.rect)}`);
      check(hasType(tree, "GameScene"), `at ${shape.width}x${shape.height} the level is gone`);
      const now = tray(tree);
      check(JSON.stringify(now.names) === JSON.stringify(was.names),
            `at ${shape.width}x${shape.height} the targets ${now.names} are not the ones left (${was.names})`);
      if (shape === wide) await checkScreenshot(page, "level1-1280x720", wide);
    }
    // The rebuilt level waits behind its pause layer; it goes on by touch.
    if (find(await dump(page), (n) => n.type === "GamePauseLayer")) {
      await tapNode(page, (n) => n.frame === "ui06_play.png", "resume button of the pause layer");
      await waitSteps(page, 60);
    }
  });

  await run("hidden mid-level, reloaded, resumed", async () => {
    // Another tab in front hides the page: the game goes to the background and saves.
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    note(`the page behind another tab is ${hidden}`);
    if (hidden !== "hidden") {
      // A browser that keeps background tabs visible: the page is told the same way.
      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        Object.defineProperty(document, "hidden", { value: true, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
    }
    // Stopped in the background: what the tray shows now is what must come back.
    before = tray(await dump(page));
    const saved = await store(page);
    check(saved.gamedata_isHaveSavedGame === true || saved.gamedata_isHaveSavedGame === "true",
          "the store holds no game in progress after hiding the page");
    await page.evaluate(() => window.tarnwick.syncSaves());
    await page.waitForFunction(() => !window.tarnwick.state.syncing && window.tarnwick.state.lastSynced > 0,
                               { timeout: 15_000, polling: 100 });
    await other.close();
    await page.bringToFront();
    await page.reload({ waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await waitForGame(page, "reload");
    await waitSteps(page, 200);
    await tapNode(page, (n) => n.frame === "ui01_btn_resume.png", "resume button on the home screen");
    await waitSteps(page, 54);
    check(hasType(await dump(page), "GameScene"), "resume did not open the level");
    // Paused at once by touch, the level shows the tray and the clock it was left with.
    await tapNode(page, (n) => n.frame === "ui04_pause.png", "pause button");
    await waitSteps(page, 30);
    const tree = await dump(page);
    check(hasType(tree, "GamePauseLayer"), "the pause button did not pause the resumed level");
    const after = tray(tree);
    check(JSON.stringify(after.names) === JSON.stringify(before.names),
          `targets before (${before.names}) and after the reload (${after.names}) differ`);
    check(after.clock.length && JSON.stringify(after.clock) === JSON.stringify(before.clock),
          `clock before (${before.clock}) and after the reload (${after.clock}) differ`);
    const resumed = await store(page);
    check(resumed.saveresumeinfodata_score === saved.saveresumeinfodata_score && Number(saved.saveresumeinfodata_score) > 0,
          `score ${saved.saveresumeinfodata_score} when hidden, ${resumed.saveresumeinfodata_score} after the reload`);
  });

  await run("level 1 finished by touch", async () => {
    const pause = find(await dump(page), (n) => n.type === "GamePauseLayer");
    if (pause) await tapNode(page, (n) => n.frame === "ui06_play.png", "resume button of the pause layer");
    await waitSteps(page, 60);
    // A bound well past any level's count of targets, so that a find that never lands ends the loop.
    for (let i = 0; i < 60; ++i) {
      const tree = await dump(page);
      if (hasType(tree, "GameCompleteDialog")) break;
      if (tray(tree).names.length === 0) { await waitSteps(page, 60); continue; }
      await findOneTarget(page);
    }
    await waitSteps(page, 120);
    check(hasType(await dump(page), "GameCompleteDialog"), "finding every target did not complete the level");
    await checkScreenshot(page, "complete-1024x768", desk);
  });

  await run("a damaged save starts fresh with a message", async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    await page.evaluate(() => {
      const junk = new TextEncoder().encode("this is not a database ".repeat(200));
      FS.writeFile("/saves/tarnwick.sqlite", junk);
      // Without its write-ahead log, which would otherwise still hold good pages.
      for (const suffix of ["-wal", "-shm", "-journal"]) {
        try { FS.unlink("/saves/tarnwick.sqlite" + suffix); } catch (e) { /* not there */ }
      }
      window.tarnwick.syncSaves();
    });
    await page.waitForFunction(() => !window.tarnwick.state.syncing, { timeout: 15_000, polling: 100 });
    page.tarnwickLog.length = 0;
    await page.reload({ waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await other.close();
    await page.bringToFront();
    await waitForGame(page, "reload over a damaged save");
    await waitSteps(page, 240);
    const tree = await dump(page);
    check(hasType(tree, "HomeScene"), "the game did not reach the home screen over a damaged save");
    check(!find(tree, (n) => n.frame === "ui01_btn_resume.png"), "a damaged save still offers a game to resume");
    const said = page.tarnwickLog.find((line) => line.includes("unusable"));
    check(said, "nothing said that the save was damaged:\n  " + page.tarnwickLog.slice(-8).join("\n  "));
    note(`the page said: ${said}`);
  });

  await run("phone: turn-your-phone notice, then 844x390 landscape", async () => {
    const portrait = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
    const landscape = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3, isLandscape: true };
    // A profile of its own: this phone's first play is its own, whatever the other tabs saved.
    const context = await browser.createBrowserContext();
    cleanups.push(() => context.close());
    const phone = await openPage(context, portrait);
    // A phone whose player asked for less motion: the game follows it until the settings say otherwise.
    await phone.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await phone.goto(address + "?seed=2", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await phone.waitForFunction(() => !document.getElementById("rotate").hidden, { timeout: 15_000 });
    await new Promise((r) => setTimeout(r, 1500));
    check(!(await phone.evaluate(() => window.tarnwick.state.ready)), "the game started in portrait");
    // The download's progress shows on the notice, not hidden behind it.
    const progress = await phone.evaluate(() => {
      const bar = document.querySelector("#rotate-progress .bar");
      const r = bar.getBoundingClientRect();
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { w: r.width, h: r.height, onTop: !!top && bar.contains(top) || top === bar,
               text: document.getElementById("rotate-text").textContent,
               fill: document.getElementById("rotate-fill").style.width };
    });
    check(progress.w > 100 && progress.h > 4 && progress.onTop,
          `in portrait the loading progress is not to be seen: ${JSON.stringify(progress)}`);
    check(/Loading|Starting/.test(progress.text), `in portrait the progress says ${progress.text}`);
    figures.push(`phone in portrait: the loading bar shows on the turn-your-phone notice (${progress.text.trim()}, ${progress.fill})`);
    fs.mkdirSync(outDir, { recursive: true });
    await phone.screenshot({ path: path.join(outDir, "loading-390x844.png") });
    await phone.setViewport(landscape);
    await waitForGame(phone, "phone in landscape");
    await phone.waitForFunction(() => document.getElementById("rotate").hidden, { timeout: 10_000 });
    await waitSteps(phone, 200);
    const home = await dump(phone);
    check(hasType(home, "HomeScene"), "the phone does not show the home screen");
    await checkScreenshot(phone, "home-844x390", landscape);
    const dpr = landscape.deviceScaleFactor;
    const smallest = [];
    const measure = async (screen) => {
      const b = checkButtons(await dump(phone), dpr, screen);
      smallest.push(`${screen} ${b.side.toFixed(1)}`);
    };
    await measure("home");
    await tapNode(phone, (n) => n.frame === "ui01_btn_setting.png", "settings button on the phone");
    await waitSteps(phone, 120);
    const settings = await dump(phone);
    const motion = find(settings, (n) => n.name === "option_reduced_motion");
    check(motion && motion.frame === "ui07_option_on.png",
          `the browser's prefers-reduced-motion does not show in the settings (${motion && motion.frame})`);
    check(!("savedata_reduced_motion" in (await store(phone))), "the browser's preference was stored as the player's choice");
    await measure("settings");
    await tapNode(phone, (n) => n.frame === "ui07_close.png", "settings' close button on the phone");
    await waitSteps(phone, 60);
    await tapNode(phone, (n) => n.frame === "ui01_btn_play.png", "play button on the phone");
    await waitSteps(phone, 90);
    await measure("chooser");
    await tapNode(phone, (n) => n.name === "level_01", "level 1 box on the phone");
    await waitSteps(phone, 90);
    await measure("modes");
    await tapNode(phone, (n) => n.frame === "ui02_picture.png", "picture mode button on the phone");
    await waitSteps(phone, 90);
    await checkScreenshot(phone, "tutorial-844x390", landscape);
    for (let i = 0; i < 3; ++i) {
      // The tutorial's explanations, as they show on the phone.
      const texts = [...walk(await dump(phone))].filter((n) => n.type === "Label" && n.visible &&
                                                                n.name.startsWith("tutorial_"));
      check(texts.length, `the tutorial's page ${i + 1} shows no explanation`);
      const least = Math.min(...texts.map((t) => t.fontSize / dpr));
      check(least >= 16, `the tutorial's page ${i + 1} has text at ${least.toFixed(1)} CSS px, under 16`);
      if (i === 0) figures.push(`phone: the tutorial's texts at ${least.toFixed(1)} CSS px and more`);
      const p = await toPage(phone, home.rect, home.rect.w / 2, home.rect.h / 2);
      await phone.touchscreen.tap(p.x, p.y);
      await waitSteps(phone, 48);
    }
    await waitSteps(phone, 120);
    await measure("level");
    await tapNode(phone, (n) => n.frame === "ui04_pause.png", "pause button on the phone");
    await waitSteps(phone, 60);
    await measure("pause menu");
    await checkScreenshot(phone, "pause-844x390", landscape);
    await tapNode(phone, (n) => n.frame === "ui06_replay.png", "restart button on the phone");
    await waitSteps(phone, 60);
    await measure("restart question");
    await tapNode(phone, (n) => n.type === "OrmMenuItemSprite" && n.frame === "ui10_popup_button.png" &&
                                n.rect.x > home.rect.w / 2, "restart question's no on the phone");
    await waitSteps(phone, 60);
    await tapNode(phone, (n) => n.frame === "ui06_play.png", "resume button on the phone");
    await waitSteps(phone, 60);
    figures.push(`phone buttons, the smallest shorter side per screen (CSS px): ${smallest.join(", ")}`);
    await findOneTarget(phone);
    // A 19.5:9 phone is a shape the game lays out for: the tray spans the whole canvas along its
    // bottom edge, with no bars beside it.
    const bar = find(await dump(phone), (n) => n.frame === "ui04_bar.png");
    check(bar && Math.round(bar.rect.x) === 0 && Math.round(bar.rect.w) === 2532 && Math.round(bar.rect.y + bar.rect.h) === 1170,
          `on the phone the tray lies at ${JSON.stringify(bar && bar.rect)}, not along the 2532x1170 canvas's bottom`);
    await checkScreenshot(phone, "level1-844x390", landscape);
    await context.close();
  });

  await run("second visit offline", async () => {
    // The service worker keeps this build's files once the game has loaded.
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; ++i) {
        const names = await caches.keys();
        const cache = names.find((n) => n.startsWith("tarnwick-"));
        if (cache && (await (await caches.open(cache)).keys()).length >= 10) return cache;
        await new Promise((r) => setTimeout(r, 200));
      }
      return "";
    });
    check(cached, "the service worker did not keep the page's files within 20 s");
    serverProcess.kill();
    await new Promise((resolve) => serverProcess.exitCode !== null ? resolve() : serverProcess.once("exit", resolve));
    await page.reload({ waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await waitForGame(page, "offline reload");
    await waitSteps(page, 240);
    check(hasType(await dump(page), "HomeScene"), "offline, the page does not reach the home screen");
    // A level played before comes from the offline copy too.
    await toLevel1Modes(page, ", offline");
    await tapNode(page, (n) => n.frame === "ui02_picture.png", "picture mode button, offline");
    await waitSteps(page, 90);
    check(hasType(await dump(page), "GameScene"), "offline, level 1 does not open: " + page.tarnwickLog.slice(-4).join(" | "));
  });

  await run("the page keeps to its security policy", async () => {
    check(!policyViolations.length, `the browser refused under the page's policy:\n  ${policyViolations.slice(0, 5).join("\n  ")}`);
  });

  reportSizes();
}

// Conditions of a phone as DevTools' presets emulate them: its network (bytes per second each
// way, and the latency added to every request, in milliseconds) or its processor (times slower).
const FAST_4G = { name: "Fast 4G", seconds: 3,
                  network: { download: 9e6 / 8 * 0.9, upload: 1.5e6 / 8 * 0.9, latency: 60 * 2.75 } };
const CPU_4X = { name: "a 4x CPU throttle", seconds: 3, cpu: Number(process.env.BENCH_CPU_THROTTLE) || 4 };

// The benchmark page on a first visit (a fresh profile): its figures are printed; only the
// size budget and a sanity bound on the speed are checked (the speed depends on the machine).
// With `conditions` the visit is emulated on a phone's network or processor and only its
// times are printed. Figures start with `label`.
async function benchmarkPage(browser, address, viewport, conditions = null, label = "") {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    watchPolicy(page);
    await page.setViewport(viewport);
    let seconds = "";
    if (conditions) {
      const cdp = await page.createCDPSession();
      if (conditions.network) {
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", {
          offline: false, latency: conditions.network.latency,
          downloadThroughput: conditions.network.download, uploadThroughput: conditions.network.upload });
      }
      if (conditions.cpu) await cdp.send("Emulation.setCPUThrottlingRate", { rate: conditions.cpu });
      seconds = "&seconds=" + conditions.seconds;
    }
    await page.goto(address + "?bench&seed=3" + seconds, { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    try {
      await page.waitForFunction(() => window.tarnwickBench && window.tarnwickBench.done,
                                 { timeout: PAGE_DEADLINE_MS + 30_000, polling: 200 });
    } catch (e) {
      throw new Failure("the benchmark page did not finish: " +
                        (await page.evaluate(() => document.getElementById("bench")?.textContent || "no figures")));
    }
    const { error, figures: f } = await page.evaluate(() => window.tarnwickBench);
    check(!error, "the benchmark page stopped: " + error);
    if (conditions) {
      const name = conditions.cpu ? `a ${conditions.cpu}x CPU throttle` : conditions.name;
      figures.push(`${label}on ${name}: a first visit shows the home screen ${f.homeScreenSeconds} s after the ` +
                   `page load (${f.transferredToHomeMB} MB transferred before it); the level's first frames took ` +
                   `${f.levelFirstFramesMs} ms at the longest`);
      return;
    }
    figures.push(`${label}game running ${f.gameRunningSeconds} s, home screen interactive ${f.homeScreenSeconds} s after the page load`);
    figures.push(`${label}transferred ${f.transferredToHomeMB} MB (compressed) before the home screen, ` +
                 `${f.transferredWithLevel1MB} MB with level 1 played (packs: ${f.levelPacksFetched})`);
    figures.push(`${label}${f.stepsPerSecond} steps per second while playing at ${f.playing} (software GL), ` +
                 `${f.workPerFrameMs} ms of work per frame; the level's first frames took ${f.levelFirstFramesMs} ms`);
    figures.push(`${label}tarnwick.wasm ${f["tarnwick.wasm"]}; tarnwick.data ${f["tarnwick.data"]}`);
    check(Number(f.transferredWithLevel1MB) <= 15, `a first visit with level 1 transfers ${f.transferredWithLevel1MB} MB, over 15 MB`);
    check(Number(f.stepsPerSecond) > 20, `the game runs at ${f.stepsPerSecond} steps per second`);
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, "bench-1024x768.png") });
  } finally {
    await context.close();
  }
}

// A fresh profile whose interface pack and level 1 pack are held back: the home screen waits
// for the interface with a bar on the page, ignoring taps, keys and the back gesture until it
// arrives; then the mode screen waits for level 1 the same way and ignores taps and keys until
// its pack arrives, then opens the level. Levels the game cannot open soon are never fetched.
async function levelOnDemand(browser, address, viewport) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, viewport);
    const requested = [];
    const held = {};
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      const m = /\/levels\/([^/.]+)\.[0-9a-f]+\.pack$/.exec(new URL(request.url()).pathname);
      if (m) requested.push(m[1]);
      if (m && (m[1] === "interface" || m[1] === "level01")) held[m[1]] = request;
      else request.continue();
    });
    await page.goto(address + "?seed=4", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await waitForGame(page, "the interface held back");
    await waitSteps(page, 150);
    const wait = () => page.evaluate(() => ({ awaited: window.tarnwick.levels().awaited,
                                             bar: !document.getElementById("level-wait").hidden,
                                             text: document.getElementById("level-wait-text").textContent }));
    const home = await wait();
    check(held.interface && home.awaited === ":interface" && home.bar,
          `the home screen does not wait for the rest of the interface: ${JSON.stringify(home)}`);
    check(!requested.includes("level01"), "a level's pack was asked for before the interface's");
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, "interface-wait-1024x768.png") });
    await tapNode(page, (n) => n.frame === "ui01_btn_play.png", "play button, interface missing");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Escape");
    await page.evaluate(() => history.back());
    await waitSteps(page, 60);
    const still = await dump(page);
    check(hasType(still, "HomeScene") && !hasType(still, "OrmAlertDialog"),
          "a tap, a key or the back gesture left the home screen before the interface arrived");
    await held.interface.continue();
    await page.waitForFunction(() => window.tarnwick.levels().interface && document.getElementById("level-wait").hidden,
                               { timeout: 30_000, polling: 100 });

    await toLevel1Modes(page);
    check(held.level01, `level 1's pack was never asked for (asked: ${requested.join(", ")})`);
    const waiting = await wait();
    check(waiting.awaited === "level01" && waiting.bar, `the mode screen does not wait for level 1: ${JSON.stringify(waiting)}`);
    await page.screenshot({ path: path.join(outDir, "level-wait-1024x768.png") });
    await tapNode(page, (n) => n.frame === "ui02_picture.png", "picture mode button, level 1 missing");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Enter");
    await waitSteps(page, 60);
    const modes = await dump(page);
    check(hasType(modes, "ChooseModeScene") && !hasType(modes, "OrmAlertDialog"),
          "a tap or a key opened level 1 (or said it cannot be played) before its files arrived");
    await held.level01.continue();
    await page.waitForFunction(() => !window.tarnwick.levels().awaited && document.getElementById("level-wait").hidden,
                               { timeout: 30_000, polling: 100 });
    await tapNode(page, (n) => n.frame === "ui02_picture.png", "picture mode button");
    await waitSteps(page, 90);
    check(hasType(await dump(page), "GameScene"), "level 1 did not open once its files arrived");
    const far = requested.filter((f) => !["interface", "level01", "level02"].includes(f) && !f.startsWith("lang-"));
    check(!far.length, `levels that a new player cannot open were fetched: ${far.join(", ")}`);
  } finally {
    await context.close();
  }
}

// A browser that prefers Austrian German: the page speaks German, the game starts in it with only
// German's pictures fetched; French chosen in the settings fetches French's while the game waits,
// and the next visit starts in French.
async function languages(browser, address, viewport) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, viewport);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, "languages", { get: () => ["de-AT", "en-US"] });
    });
    const requested = [];
    page.on("request", (request) => {
      const m = /\/levels\/lang-([A-Za-z0-9-]+)\.[0-9a-f]+\.pack$/.exec(new URL(request.url()).pathname);
      if (m) requested.push(m[1]);
    });
    await page.goto(address + "?seed=3", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await waitForGame(page, "German first visit");
    await waitSteps(page, 120);
    const spoken = () => page.evaluate(() => ({ page: window.tarnwick.language(), html: document.documentElement.lang,
                                                 rotate: document.getElementById("rotate-message").textContent,
                                                 stored: localStorage.getItem("tarnwick.language") }));
    const german = await spoken();
    check(german.page === "de" && german.html === "de" && /Handy/.test(german.rotate),
          `the page does not speak German: ${JSON.stringify(german)}`);
    check(requested.join() === "de", `the pictures of these languages were fetched: ${requested.join(", ")}`);
    const captionTexture = (tree) => (find(tree, (n) => n.frame === "ui01_btn_play.png" && n.texture) || {}).texture || "";
    const home = await dump(page);
    check(/lang\/de\//.test(captionTexture(home)), `the play button is not German's: ${captionTexture(home)}`);
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, "home-de-1024x768.png") });

    await tapNode(page, (n) => n.frame === "ui01_btn_setting.png", "settings button");
    await waitSteps(page, 90);
    await tapNode(page, (n) => n.name === "option_language", "language button");
    await waitSteps(page, 60);
    await tapNode(page, (n) => n.name === "language_fr", "French in the list of languages");
    await page.waitForFunction(() => window.tarnwick.language() === "fr", { timeout: 30_000, polling: 100 });
    await waitSteps(page, 30);
    const french = await dump(page);
    check(hasType(french, "SettingDialog"), "the settings are not open again in French");
    check(/lang\/fr\//.test(captionTexture(french)), `the play button is not French's: ${captionTexture(french)}`);
    check(requested.join() === "de,fr", `the pictures of these languages were fetched: ${requested.join(", ")}`);
    const after = await spoken();
    check(after.stored === "fr" && after.html === "fr", `the page does not keep French: ${JSON.stringify(after)}`);
    await page.screenshot({ path: path.join(outDir, "settings-fr-1024x768.png") });

    requested.length = 0;
    await page.reload({ waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
    await waitForGame(page, "French second visit");
    check((await spoken()).page === "fr", "the second visit does not start in French");
    check(!requested.includes("de"), `German's pictures were fetched again: ${requested.join(", ")}`);
  } finally {
    await context.close();
  }
}

// Index entries that would write outside their folder, or read outside their pack, stop the
// page with a message instead of being followed.
async function malformedIndex(browser, address, viewport) {
  const index = JSON.parse(fs.readFileSync(path.join(site, "levels/index.json"), "utf8"));
  check(index.interface && index.levels.level01 && index.languages && index.languages.de,
        "the index has no interface, level 1 or German entry");
  const cases = [
    ["a name that climbs out of the asset root", (j) => { j.interface.files[0].name = "../outside.png"; }],
    ["a name with an empty folder", (j) => { j.interface.files[0].name = "sounds//tap.mp3"; }],
    ["an absolute name", (j) => { j.interface.files[0].name = "/etc/outside"; }],
    ["the interface below another root", (j) => { j.interface.path = "/saves"; }],
    ["a level's entry below another level's folder", (j) => { j.levels.level01.path = j.levels.level02.path; }],
    ["a file beyond the end of its pack", (j) => { j.levels.level01.files[0].size = j.levels.level01.size + 1; }],
    ["a pack file outside the levels folder", (j) => { j.interface.file = "../tarnwick.data"; }],
    ["a language's pictures in another language's folder", (j) => { j.languages.de.path = "/assets/lang/fr"; }],
    ["a language's name that climbs out of its folder", (j) => { j.languages.de.files[0].name = "../../Description.csv"; }],
  ];
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, viewport);
    let body = "";
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (new URL(request.url()).pathname.endsWith("/levels/index.json")) {
        request.respond({ status: 200, contentType: "application/json", body });
      } else {
        request.continue();
      }
    });
    for (const [what, damage] of cases) {
      const j = JSON.parse(JSON.stringify(index));
      damage(j);
      body = JSON.stringify(j);
      await page.goto(address + "?seed=7", { waitUntil: "domcontentloaded", timeout: PAGE_DEADLINE_MS });
      await page.waitForFunction(() => window.tarnwick && (window.tarnwick.state.error || window.tarnwick.state.ready),
                                 { timeout: PAGE_DEADLINE_MS, polling: 100 });
      const error = await page.evaluate(() => window.tarnwick.state.error);
      check(/levels\/index\.json.*malformed/.test(error), `${what}: the page said ${JSON.stringify(error)}`);
    }
  } finally {
    await context.close();
  }
}

function reportSizes() {
  const wasm = fs.statSync(path.join(site, "tarnwick.wasm")).size;
  const data = fs.statSync(path.join(site, "tarnwick.data")).size;
  const js = fs.statSync(path.join(site, "tarnwick.js")).size;
  const packsDir = path.join(site, "levels");
  const MB = (bytes) => (bytes / 1048576).toFixed(2) + " MB";
  const sizes = { interface: [0, 0], levels: [0, 0], languages: [0, 0] };
  let languages = 0;
  let count = 0;
  for (const name of fs.readdirSync(packsDir).filter((n) => n.endsWith(".pack"))) {
    const body = fs.readFileSync(path.join(packsDir, name));
    const kind = name.startsWith("interface.") ? "interface" : name.startsWith("lang-") ? "languages" : "levels";
    sizes[kind][0] += body.length;
    sizes[kind][1] += zlib.gzipSync(body, { level: 6 }).length;
    if (kind === "levels") ++count;
    if (kind === "languages") ++languages;
  }
  figures.push(`wasm ${MB(wasm)}, data ${MB(data)} (the home screen's files and the fonts), JS ${(js / 1024).toFixed(0)} KB ` +
               `(uncompressed); the rest of the interface ${MB(sizes.interface[0])} (${MB(sizes.interface[1])} compressed), ` +
               `fetched once the game runs; ${count} level packs ${MB(sizes.levels[0])} (${MB(sizes.levels[1])} ` +
               `compressed), each fetched once the game may open its level; ${languages} language packs ` +
               `${MB(sizes.languages[0])} in all (${MB(sizes.languages[1])} compressed), the chosen one's alone fetched`);
  check(wasm <= 4 * 1048576, `the wasm is ${MB(wasm)}, over 4 MB`);
  // What a first visit waits for before the home screen, beside the code.
  check(data <= 1048576, `the data preloaded with the page is ${MB(data)}, over 1 MB`);
}

let status = 0;
try {
  await main();
} catch (e) {
  status = 1;
  if (!results.length || results[results.length - 1][1]) {
    console.error(`browser-test: FAIL ${stage}: ${e instanceof Failure ? e.message : e.stack || e}`);
    results.push([stage, false]);
  }
} finally {
  clearTimeout(watchdog);
  await cleanup();
}
for (const f of figures) note("figure: " + f);
const passed = results.filter((r) => r[1]).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(status);
