import puppeteer from "puppeteer-core";
import fs from "fs";
const url = process.argv[2];
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--user-data-dir=" + fs.mkdtempSync("/tmp/twchrome-")] });
const page = await browser.newPage();
page.on("console", (m) => console.log("console:", m.text()));
page.on("pageerror", (e) => console.log("pageerror:", e.message));
await page.setViewport({ width: 1024, height: 768, hasTouch: true });
const t0 = Date.now();
await page.goto(url);
await page.waitForFunction(() => window.tarnwick && (window.tarnwick.state.ready || window.tarnwick.state.error), { timeout: 60000 });
console.log("ready after", Date.now() - t0, "ms", await page.evaluate(() => window.tarnwick.state.error));
await new Promise(r => setTimeout(r, 2000));
await page.screenshot({ path: "/tmp/tw-home.png" });
console.log("steps", await page.evaluate(() => window.tarnwick.steps()));
await browser.close();
