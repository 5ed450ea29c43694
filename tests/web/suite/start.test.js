// The page's start as a player meets it: the hand-over from the loader to the splash, a damaged game
// module, and pictures addressed so that every engine draws them.
"use strict";

const assert = require("node:assert/strict");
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
    const pictures = new Set([...menu.sprites, ...menu.ui].map((element) => element.sprite).filter(Boolean));
    const asked = new Set(before(menuStart));
    const late = [...pictures].filter((picture) => !asked.has("/assets/sprites/" + picture + ".svg"));
    assert.deepEqual(late, [], "pictures of the menu's first frame first asked for by that frame");
    // The manifest, which makes the game installable (the browser fetches it and its icon at once), is
    // linked once the menu shows.
    assert.equal(await page.evaluate(() => window.manifestLinkedAtStart), false, "the manifest is linked as the page starts");
    await page.waitForFunction(() => document.querySelector('link[rel="manifest"]'), { timeout: 10000 });
    const manifest = await page.$eval('link[rel="manifest"]', (link) => link.href);
    assert.equal(new URL(manifest).pathname, "/manifest.webmanifest");
  });
});

test("pictures are plain SVG addresses that stretch by their own preserveAspectRatio, as WebKit needs", { timeout: 60000 }, async () => {
  await withPage(async ({ page }, address, server) => {
    await page.goto(address, { waitUntil: "load" });
    await play.toMenu(page);
    const sources = await page.$$eval("#game img", (images) => images.map((image) => image.getAttribute("src")).filter(Boolean));
    assert.ok(sources.length > 5, "the menu shows pictures");
    for (const source of new Set(sources)) {
      assert.doesNotMatch(source, /#/, "a picture address with a fragment: " + source);
      const svg = await (await fetch(new URL(source, server.url))).text();
      const root = svg.match(/<svg\b[^>]*>/);
      assert.ok(root && /preserveAspectRatio="none"/.test(root[0]), source + " does not stretch by itself");
    }
  });
});
