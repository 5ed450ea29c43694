// Runs the built site in Debian's Chromium, headless, as a phone: a 390 x 844 viewport at device pixel
// ratio 3 with touch and a mobile user agent. The site is served by Python's static server on
// 127.0.0.1 only; every browser starts with a fresh profile folder.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const siteDir = process.env.TESSARINE_SITE || path.resolve(__dirname, "../../../build/web/site");
const chromium = process.env.TESSARINE_CHROMIUM || "/usr/bin/chromium";
const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36",
};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on("error", reject);
  });
}

async function waitForServer(port) {
  for (let attempt = 0; attempt < 100; ++attempt) {
    const reached = await new Promise((resolve) => {
      const socket = net.connect(port, "127.0.0.1", () => { socket.end(); resolve(true); });
      socket.on("error", () => resolve(false));
    });
    if (reached) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error("the static server did not start");
}

async function startServer() {
  if (!fs.existsSync(path.join(siteDir, "index.html"))) throw new Error("no site in " + siteDir + ": build the web preset first");
  const port = await freePort();
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", siteDir], { stdio: "ignore" });
  await waitForServer(port);
  return { url: `http://127.0.0.1:${port}/`, port, stop: () => server.kill() };
}

async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--hide-scrollbars", "--mute-audio", `--user-data-dir=${profile}`];
  if (typeof process.getuid === "function" && process.getuid() === 0) args.push("--no-sandbox");  // root has no sandbox
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile, pipe: true });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

async function openPhonePage(browser, url) {
  const page = await browser.newPage();
  await page.setUserAgent(phone.userAgent);
  await page.setViewport(phone.viewport);
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  page.consoleLines = [];
  page.on("console", (message) => page.consoleLines.push(message.text()));
  if (url) await page.goto(url, { waitUntil: "load" });
  return { page, problems };
}

// Waits until the page's frame record satisfies the test; returns the record.
async function waitForRecord(page, test, what, timeout = 15000) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    last = await page.evaluate(() => (window.tessarineTest ? window.tessarineTest.record() : null)).catch(() => null);
    if (last && test(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const log = await page.evaluate(() => (window.tessarineTest ? window.tessarineTest.log.slice(-15) : ["no test switch"])).catch((error) => [String(error)]);
  const shown = last && { sprites: last.sprites.map((s) => s.sprite), texts: texts(last) };
  throw new Error(`timed out waiting for ${what}; last frame: ${JSON.stringify(shown)}; page log: ${log.join(" / ")}; console: ${(page.consoleLines || []).slice(-10).join(" / ")}`);
}

const texts = (record) => record.ui.filter((element) => element.kind === "text").map((element) => element.text);
const showsText = (record, text) => texts(record).some((shown) => shown === text);
const showsSprite = (record, name) => record.sprites.some((sprite) => sprite.sprite === name) || record.ui.some((element) => element.sprite === name);

// A real touch tap at device pixels of the game's surface, origin top left.
async function tapPixels(page, x, y) {
  await page.touchscreen.tap(x / phone.viewport.deviceScaleFactor, y / phone.viewport.deviceScaleFactor);
}

// Taps the middle of the interface element that shows the text.
async function tapText(page, text) {
  const record = await waitForRecord(page, (r) => showsText(r, text), `"${text}"`);
  const element = record.ui.find((candidate) => candidate.kind === "text" && candidate.text === text);
  await tapPixels(page, element.left + element.width / 2, element.top + element.height / 2);
}

module.exports = { siteDir, phone, startServer, launchBrowser, openPhonePage, waitForRecord, texts, showsText, showsSprite, tapPixels, tapText };

// The last matching text's element, tapped in its middle (for texts that show twice, the newer one).
async function tapLastText(page, text) {
  const record = await waitForRecord(page, (r) => showsText(r, text), `"${text}"`);
  const element = record.ui.filter((candidate) => candidate.kind === "text" && candidate.text === text).pop();
  await tapPixels(page, element.left + element.width / 2, element.top + element.height / 2);
}

async function tapSprite(page, name) {
  const record = await waitForRecord(page, (r) => showsSprite(r, name), `the picture ${name}`);
  const element = record.ui.find((candidate) => candidate.sprite === name) || record.sprites.find((candidate) => candidate.sprite === name);
  await tapPixels(page, element.left + element.width / 2, element.top + element.height / 2);
}

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

module.exports.tapLastText = tapLastText;
module.exports.tapSprite = tapSprite;
module.exports.pause = pause;
