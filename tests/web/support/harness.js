// Runs the built site in a browser as a phone. Chromium (the default, Debian's, headless through
// puppeteer-core) gets a 390 x 844 viewport at device pixel ratio 3 with touch and a mobile user agent;
// Firefox ESR (headless, puppeteer-core over WebDriver BiDi) the same viewport and ratio with touch
// input; WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver, in the X display Xvfb gives) a phone
// sized window. The site is served on 127.0.0.1 only as a static host serves it; every browser starts
// with a fresh profile.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");
const { serveFolder } = require("./static-server");
const { startWebKit } = require("./webkit-driver");

const siteDir = process.env.TESSARINE_SITE || path.resolve(__dirname, "../../../build/web/site");
const chromium = process.env.TESSARINE_CHROMIUM || "/usr/bin/chromium";
const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36",
};

// Options: directory (the site by default), slow: { "/file": milliseconds its body takes }. The server
// keeps what it sent in `sent`, and goOffline() and goOnline() take the network away and back.
async function startServer(options = {}) {
  const directory = options.directory || siteDir;
  if (!fs.existsSync(path.join(directory, "index.html"))) throw new Error("no site in " + directory + ": build the web preset first");
  return serveFolder({ directory, slow: options.slow });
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

// A real touch tap at device pixels of the game's surface, origin top left; a page of another engine
// tells its own pixel ratio.
async function tapPixels(page, x, y) {
  const ratio = page.pixelRatio || phone.viewport.deviceScaleFactor;
  await page.touchscreen.tap(x / ratio, y / ratio);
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

// ---- the three engines ----------------------------------------------------------------------------

const engineNames = ["chromium", "firefox", "webkit"];
const firefox = process.env.TESSARINE_FIREFOX || "/usr/bin/firefox-esr";

async function launchFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-firefox-"));
  const browser = await puppeteer.launch({ browser: "firefox", executablePath: firefox, headless: true, userDataDir: profile,
                                           extraPrefsFirefox: { "media.autoplay.default": 0, "media.volume_scale": "0.0" } });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Firefox takes the phone's viewport, ratio and touch input; the user agent stays its own.
async function openFirefoxPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: phone.viewport.width, height: phone.viewport.height, deviceScaleFactor: phone.viewport.deviceScaleFactor,
                           hasTouch: true });
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  page.consoleLines = [];
  page.on("console", (message) => page.consoleLines.push(message.text()));
  if (url) await page.goto(url, { waitUntil: "load" });
  return { page, problems };
}

// One engine with one profile for a run of journeys: openTab(url) gives { page, problems } with a page
// that answers the calls the journeys make (goto, reload, evaluate, waitForFunction, touchscreen.tap,
// screenshot, close, url) and tells its pixelRatio; alive() says whether the browser still answers, and
// output() what it last wrote where that is known.
async function launchEngine(name) {
  if (name === "chromium" || name === "firefox") {
    const { browser, close } = name === "chromium" ? await launchBrowser() : await launchFirefox();
    const openTab = async (url) => {
      const opened = await (name === "chromium" ? openPhonePage(browser, url) : openFirefoxPage(browser, url));
      opened.page.pixelRatio = phone.viewport.deviceScaleFactor;
      return opened;
    };
    const alive = async () => browser.connected;
    return { name, browser, openTab, alive, output: () => "", close };
  }
  if (name === "webkit") {
    const driver = await startWebKit();
    return { name, openTab: (url) => driver.openTab(url), alive: () => driver.alive(), output: () => driver.output(), close: () => driver.close() };
  }
  throw new Error("no engine called " + name + " (" + engineNames.join(", ") + ")");
}

// The engines a run drives: TESSARINE_ENGINES="chromium,firefox,webkit" (all three by default).
function enginesToRun() {
  const wanted = (process.env.TESSARINE_ENGINES || engineNames.join(",")).split(",").map((name) => name.trim()).filter(Boolean);
  for (const name of wanted) if (!engineNames.includes(name)) throw new Error("TESSARINE_ENGINES names an unknown engine: " + name);
  return wanted;
}

module.exports.engineNames = engineNames;
module.exports.enginesToRun = enginesToRun;
module.exports.launchEngine = launchEngine;
