// The page's start as a player meets it: the hand-over from the loader to the splash, a damaged game
// module, and pictures in sheets addressed so that every engine draws them as their own files.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");

async function withPage(body) {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const opened = await h.openPhonePage(browser, null);
    await body(opened, server.url + "?test=1", server);
  } finally {
    await close();
    server.stop();
  }
}

test("a damaged game module: one sentence with a Retry, the detail in the console, and Retry starts the game", { timeout: 90000 }, async () => {
  await withPage(async ({ page }, address) => {
    let damaged = true;
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (damaged && request.url().endsWith("/tessarine.wasm")) {
        request.respond({ status: 200, contentType: "application/wasm", body: Buffer.from("this is no WebAssembly module at all") });
      } else {
        request.continue();
      }
    });
    await page.goto(address, { waitUntil: "load" });
    await page.waitForSelector("#loader-retry", { visible: true, timeout: 15000 });
    const message = await page.$eval("#loader-message", (element) => element.textContent);
    assert.equal(message, "Tessarine could not start. Check the connection, then try again.");
    assert.ok(page.consoleLines.some((line) => /could not start/i.test(line) && /CompileError|Aborted/.test(line)),
              "the console keeps the detail: " + page.consoleLines.join(" / "));
    damaged = false;
    await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#loader-retry")]);
    await play.toMenu(page);
  });
});

test("the loader leaves before the splash shows its logo: never two logos at once", { timeout: 60000 }, async () => {
  await withPage(async ({ page }, address) => {
    await page.evaluateOnNewDocument(() => {
      window.tessarineOverlap = 0;
      const watch = () => {
        const loader = document.getElementById("loader");
        const game = window.tessarineTest && window.tessarineTest.record();
        const splashLogo = game && game.ui.some((element) => element.sprite === "branding/logo" && element.opacity > 0);
        const logo = document.getElementById("loader-logo");
        const loaderLogoShown = loader && logo && getComputedStyle(logo).visibility !== "hidden" && getComputedStyle(loader).opacity > 0.05;
        if (loaderLogoShown && splashLogo) ++window.tessarineOverlap;
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await page.goto(address, { waitUntil: "load" });
    await play.toMenu(page);
    assert.equal(await page.evaluate(() => window.tessarineOverlap), 0, "frames with the loader's logo over the splash's");
  });
});

// What the first screen needs while the module downloads: the page, the module and the two scripts, the
// two fonts and the logo (and the tab's icon, which the browser asks for when it likes).
const neededWithTheModule = new Set(["/", "/tessarine.wasm", "/tessarine.js", "/page/start.js", "/fonts/DejaVuSans.woff2",
                                     "/fonts/DejaVuSans-Bold.woff2", "/assets/sprites/branding/logo.svg", "/icons/icon-192.png"]);

test("a first visit asks for nothing beside the module that the first screen can do without, and the menu finds its pictures loaded", { timeout: 60000 }, async () => {
  await withPage(async ({ page }, address, server) => {
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("DOMContentLoaded", () => { window.manifestLinkedAtStart = Boolean(document.querySelector('link[rel="manifest"]')); });
    });
    await page.goto(address, { waitUntil: "load" });
    const menu = await play.toMenu(page);
    // The page's clock on the server's: when the module had come, and when the menu drew its first frame.
    const { moduleIn, menuStart } = await page.evaluate(() => ({
      moduleIn: performance.timeOrigin + performance.getEntriesByType("resource").find((entry) => entry.name.endsWith("/tessarine.wasm")).responseEnd,
      menuStart: performance.timeOrigin + window.tessarineTest.firstSeen.Easy,
    }));
    const before = (moment) => server.sent.filter((request) => request.at < moment).map((request) => request.path);
    const early = before(moduleIn).filter((file) => !neededWithTheModule.has(file));
    assert.deepEqual(early, [], "asked for while the module downloads");
    const sheets = new Set(await page.$$eval("#game img", (images) => images.map((image) => new URL(image.src).pathname)));
    assert.ok(sheets.size > 0, "the menu shows pictures");
    const asked = new Set(before(menuStart));
    const late = [...sheets].filter((sheet) => !asked.has(sheet));
    assert.deepEqual(late, [], "sheets of the menu's first frame's pictures first asked for by that frame");
    // The manifest, which makes the game installable (the browser fetches it and its icon at once), is
    // linked once the menu shows.
    assert.equal(await page.evaluate(() => window.manifestLinkedAtStart), false, "the manifest is linked as the page starts");
    await page.waitForFunction(() => document.querySelector('link[rel="manifest"]'), { timeout: 10000 });
    const manifest = await page.$eval('link[rel="manifest"]', (link) => link.href);
    assert.equal(new URL(manifest).pathname, "/manifest.webmanifest");
  });
});

// Each SVG picture a page shows is a document of its own, and Chromium looks for work in every one after
// each task of the page (about two microseconds each, seventeen times a second for the turning
// background alone): the pictures come as views of a few sheets. A view is a <view> element, which
// stretches by its own preserveAspectRatio: WebKit draws only a corner of an svgView() address.
test("every picture of the menu and the board is a view of a sheet that stretches it to its box", { timeout: 90000 }, async () => {
  await withPage(async ({ page }, address, server) => {
    await page.goto(address, { waitUntil: "load" });
    await play.toMenu(page);
    const shownSources = () => page.$$eval("#game img", (images) => images.filter((image) => image.style.display !== "none").map((image) => image.getAttribute("src")));
    const menuSources = await shownSources();
    await play.openBoard(page, "Hard");
    const sources = new Set([...menuSources, ...await shownSources()]);
    const sheets = new Map();
    for (const source of sources) {
      const [sheet, view] = source.split("#");
      assert.ok(view, "a picture address without a view: " + source);
      if (!sheets.has(sheet)) sheets.set(sheet, await (await fetch(new URL(sheet, server.url))).text());
      const element = sheets.get(sheet).match(new RegExp(`<view id="${view.replace(/[.]/g, "\\.")}"[^>]*>`));
      assert.ok(element, source + " names no view of its sheet");
      assert.match(element[0], /preserveAspectRatio="none"/, source + " does not stretch to its box");
    }
    assert.deepEqual([...sheets.keys()].sort(), ["assets/sprites-board.svg", "assets/sprites-menu.svg"], "the sheets the menu and the board show");
  });
});

// The sheets are written by the build (web/SpriteSheets.cmake), each picture's drawing moved and its
// ids renamed: every view must draw as the picture's own file does, stretched out of its shape.
test("every view of the sheets draws as the picture's own file", { timeout: 90000 }, async () => {
  // The picture files and the site's sheets served side by side, so that the page may read both back.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-sheets-"));
  fs.cpSync(path.resolve(__dirname, "../../../assets/sprites"), path.join(folder, "files"), { recursive: true });
  fs.mkdirSync(path.join(folder, "assets"));
  for (const name of fs.readdirSync(path.join(h.siteDir, "assets")).filter((name) => /^sprites-.*\.svg$/.test(name))) {
    fs.copyFileSync(path.join(h.siteDir, "assets", name), path.join(folder, "assets", name));
  }
  fs.writeFileSync(path.join(folder, "index.html"), "<!DOCTYPE html><title>sheets</title>");
  const server = await h.startServer({ directory: folder });
  const { browser, close } = await h.launchBrowser();
  try {
    const { page } = await h.openPhonePage(browser, server.url + "index.html");
    const sheets = fs.readdirSync(path.join(folder, "assets")).map((name) => "assets/" + name);
    assert.ok(sheets.length >= 2, "the site's sheets: " + sheets.join(", "));
    const unlike = await page.evaluate(async (sheets) => {
      const load = async (address) => {
        const image = new Image();
        image.src = address;
        await image.decode();
        return image;
      };
      // Wider than high, as the game stretches its bars and buttons.
      const pixels = async (address) => {
        const canvas = document.createElement("canvas");
        canvas.width = 96;
        canvas.height = 64;
        const context = canvas.getContext("2d");
        context.drawImage(await load(address), 0, 0, canvas.width, canvas.height);
        return context.getImageData(0, 0, canvas.width, canvas.height).data;
      };
      const unlike = [];
      for (const sheet of sheets) {
        const views = [...(await (await fetch(sheet)).text()).matchAll(/<view id="([^"]+)"/g)].map((match) => match[1]);
        for (const view of views) {
          const [own, fromSheet] = [await pixels("files/" + view.replace(".", "/") + ".svg"), await pixels(sheet + "#" + view)];
          let differing = 0;
          for (let i = 0; i < own.length; i += 4) {
            if ([0, 1, 2, 3].some((channel) => Math.abs(own[i + channel] - fromSheet[i + channel]) > 24)) ++differing;
          }
          if (differing > own.length / 4 / 100) unlike.push(`${view}: ${differing} pixels`);
        }
      }
      return unlike;
    }, sheets);
    assert.deepEqual(unlike, []);
  } finally {
    await close();
    server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
