// How the browser build looks where it used to look wrong: the pipe under the bar, the about page's
// last line, the credits of what this build ships, and the home-screen icon under a circle mask.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");
const png = require("../support/png");

async function withPage(body) {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const opened = await h.openPhonePage(browser, server.url + "?test=1");
    await body(opened, server);
  } finally {
    await close();
    server.stop();
  }
}

const brightness = (rgb) => rgb[0] + rgb[1] + rgb[2];

test("the main pipe under the bottom bar shows nowhere, not even in the screen's last pixel row", { timeout: 90000 }, async () => {
  await withPage(async ({ page }) => {
    await play.toMenu(page);
    await play.openBoard(page, "Easy");
    const shot = png.decode(await page.screenshot({ type: "png" }));
    const middle = Math.round(shot.width / 2);
    const bar = png.pixel(shot, 20, shot.height - 1);
    for (const y of [shot.height - 1, shot.height - 3, shot.height - 20]) {
      const over = png.pixel(shot, middle, y);
      assert.ok(Math.abs(brightness(over) - brightness(bar)) < 12, `row ${y}: the pipe shows (${over} beside the bar's ${bar})`);
    }
  });
});

test("the about page's text fades out at the panel's edge instead of being cut through a line", { timeout: 90000 }, async () => {
  await withPage(async ({ page }) => {
    await play.toMenu(page);
    await h.tapText(page, "More");
    await h.tapLastText(page, "About");
    await h.waitForRecord(page, (r) => r.views.some((view) => view.shown), "the about page");
    const frameElement = await page.waitForSelector("#game iframe[style*='display: block']");
    await h.pause(1500);
    const box = await frameElement.boundingBox();
    const ratio = h.phone.viewport.deviceScaleFactor;
    // Near the frame's last row the page all but vanishes: the screen there is nearly what it is with
    // the page hidden (the turning background moves a little between the two pictures; a crisp line
    // of text, as the page stood before, differs by hundreds).
    const withPage = png.decode(await page.screenshot({ type: "png" }));
    await frameElement.evaluate((frame) => { frame.style.visibility = "hidden"; });
    const withoutPage = png.decode(await page.screenshot({ type: "png" }));
    const bottom = Math.floor((box.y + box.height) * ratio) - 2;
    let largest = 0;
    for (let x = Math.ceil(box.x * ratio) + 30; x < (box.x + box.width) * ratio - 30; x += 2) {
      largest = Math.max(largest, Math.abs(brightness(png.pixel(withPage, x, bottom)) - brightness(png.pixel(withoutPage, x, bottom))));
    }
    assert.ok(largest < 120, `the page's text is crisp at the frame's edge: a brightness step of ${largest}`);
  });
});

// What the browser build uses: the game in WebAssembly and the DejaVu font; no desktop library.
function assertBrowserCredits(text, where) {
  assert.doesNotMatch(text, /SDL2|WebKitGTK|OpenSSL|libpng/, where);
  assert.match(text, /Emscripten/, where);
  assert.match(text, /DejaVu/, where);
}

test("the browser build credits what it ships: no SDL2 and no WebKitGTK, in the site, the game's copy and the page shown", { timeout: 90000 }, async () => {
  await withPage(async ({ page, problems }, server) => {
    const site = await (await fetch(server.url + "assets/html/credits.html")).text();
    assertBrowserCredits(site, "the site's credits page");
    await play.toMenu(page);
    // The game copies the pages it carries into its data folder as the menu starts.
    await page.waitForFunction(() => { try { return window.tessarineTest.readFile("/data/html/credits.html").length > 0; } catch (error) { return false; } },
                               { timeout: 10000 });
    const copied = Buffer.from(await page.evaluate(() => window.tessarineTest.readFile("/data/html/credits.html"))).toString("utf8");
    assert.equal(copied, site, "the game's copy is the site's page");
    await h.tapText(page, "More");
    await h.tapLastText(page, "About");
    await h.waitForRecord(page, (r) => h.showsText(r, "Credits") && r.views.some((view) => view.shown), "the about window with its page");
    await h.tapLastText(page, "Credits");
    const frameElement = await page.waitForSelector("#game iframe[style*='display: block']");
    const frame = await frameElement.contentFrame();
    await frame.waitForFunction(() => location.pathname.endsWith("credits.html") && document.readyState === "complete", { timeout: 10000 });
    assertBrowserCredits(await frame.evaluate(() => document.body.innerText), "the credits page shown");
    assert.deepEqual(problems, []);
  });
});

test("the maskable home-screen icon fills its square and keeps its art inside the circle a mask leaves", { timeout: 60000 }, async () => {
  await withPage(async ({ page }, server) => {
    const manifest = await (await fetch(server.url + "manifest.webmanifest")).json();
    const maskable = manifest.icons.find((icon) => (icon.purpose || "").split(" ").includes("maskable"));
    assert.ok(maskable, "the manifest names a maskable icon");
    // The icon's pixels as the browser decodes it (it is a palette PNG), on the circle's edge and beyond.
    const samples = await page.evaluate(async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const size = canvas.width;
      const at = (x, y) => Array.from(context.getImageData(Math.floor(x), Math.floor(y), 1, 1).data.slice(0, 3));
      const outside = [];
      for (let step = 0; step < 360; step += 5) {
        for (const reach of [0.41, 0.45, 0.49]) {
          const angle = (step * Math.PI) / 180;
          outside.push({ step, reach, rgb: at(size / 2 + Math.cos(angle) * reach * size, size / 2 + Math.sin(angle) * reach * size) });
        }
      }
      return { corner: at(2, 2), outside };
    }, new URL(maskable.src, server.url).href);
    assert.ok(samples.corner[2] > samples.corner[0] + 30, `the corner is the badge's blue, full bleed: ${samples.corner}`);
    // Outside the safe circle (40 % of the side from the middle) is the badge alone: no light pipe, no rim.
    for (const { step, reach, rgb } of samples.outside) assert.ok(rgb[0] < 140, `art outside the safe circle at ${step} degrees, ${reach}: ${rgb}`);
  });
});

test("a phone on its side: the board takes the height, Hard pieces keep 40 CSS pixels and text 12", { timeout: 120000 }, async () => {
  await withPage(async ({ page }) => {
    await page.setViewport({ ...h.phone.viewport, width: 844, height: 390, isLandscape: true });
    await play.toMenu(page);
    const record = await play.openBoard(page, "Hard");
    const board = play.boardPieces(record);
    assert.equal(board.columns, 7);
    const ratio = h.phone.viewport.deviceScaleFactor;
    const smallestPiece = Math.min(...board.tiles.map((tile) => tile.width)) / ratio;
    assert.ok(smallestPiece >= 40, `Hard pieces of ${smallestPiece.toFixed(1)} CSS pixels`);
    const sizes = await page.$$eval("#game .label", (labels) => labels.filter((label) => label.style.display !== "none" && label.textContent)
      .map((label) => [label.textContent, parseFloat(getComputedStyle(label).fontSize)]));
    for (const [text, size] of sizes) assert.ok(size >= 12, `"${text}" in ${size} px type`);
    assert.ok(sizes.some(([text]) => /moves/.test(text)), "the moves line shows");
  });
});
