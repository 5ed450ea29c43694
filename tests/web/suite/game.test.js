// The web build played through as a player on a phone would: real touch taps on a 390 x 844 screen at
// device pixel ratio 3. The steps share one browser profile and run in order, as a player's visits do.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");
const png = require("../support/png");
const { tool, levelPlan, boardPieces, tapPiece, throughTutorial } = require("../support/play");

function dailyPlan(date) {
  return JSON.parse(execFileSync(tool, ["daily", date], { encoding: "utf8" }));
}

async function waitForBoard(page, levelText) {
  const record = await h.waitForRecord(page, (r) => h.showsText(r, levelText) && r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")),
                                       `the board of ${levelText}`);
  await h.pause(600);  // the board's pieces have come to rest
  return h.waitForRecord(page, () => true, "a frame");
}

async function toMenu(page) {
  return h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu");
}

// The page's service worker has cached the site and controls the page.
async function offlineReady(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
  });
}

test("a browser that refuses its storage: one warning, and the game plays on", { timeout: 60000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, null);
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
    });
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await toMenu(page);
    await h.tapText(page, "Easy");
    await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5"), "the tutorial");
    const warnings = (await page.evaluate(() => window.tessarineTest.log)).filter((line) => /storage/i.test(line));
    assert.equal(warnings.length, 1, warnings.join("\n"));
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

test("a damaged journal of the last save: one warning, and the game starts", { timeout: 60000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, server.url + "assets/html/credits.html");
    await page.evaluate(() => localStorage.setItem("tessarine.journal", "{\"files\": {\"/data/easy.dat\": \"not base64 at all!\"}"));
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await toMenu(page);
    const warnings = (await page.evaluate(() => window.tessarineTest.log)).filter((line) => /journal/i.test(line));
    assert.equal(warnings.length, 1, warnings.join("\n"));
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

test("a browser without WebAssembly gets one clear sentence, not a blank page", { timeout: 60000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page } = await h.openPhonePage(browser, null);
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(server.url, { waitUntil: "load" });
    const message = await page.$eval("#loader-message", (element) => element.textContent);
    assert.match(message, /cannot run Tessarine: it has no WebAssembly/);
  } finally {
    await close();
    server.stop();
  }
});

test("the web game on a phone", { timeout: 240000 }, async (t) => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  const address = server.url + "?test=1";
  t.after(async () => {
    await close();
    server.stop();
  });
  let { page, problems } = await h.openPhonePage(browser, address);
  let level2Turns = null;

  await t.test("shows the splash, then the menu, filling the phone's screen", async () => {
    const splash = await h.waitForRecord(page, (r) => h.showsSprite(r, "branding/logo"), "the splash");
    assert.ok(!h.showsText(splash, "Easy"), "the splash comes before the menu");
    await toMenu(page);
    await h.pause(1500);  // the buttons have come to rest
    const menu = await toMenu(page);
    assert.equal(menu.width, 390 * 3);
    assert.equal(menu.height, 844 * 3);
    for (const text of ["Tessarine", "Easy", "Medium", "Hard", "More"]) assert.ok(h.showsText(menu, text), text);
    // Loosely, as a player sees it: the logo at the top, white buttons lower down, on the dark background.
    const shot = png.decode(await page.screenshot({ type: "png" }));
    assert.equal(shot.width, 1170);
    const easy = menu.ui.find((element) => element.text === "Easy");
    const plate = menu.ui.find((element) => element.sprite === "ui/button" && Math.abs(element.top + element.height / 2 - (easy.top + easy.height / 2)) < 30);
    const button = png.pixel(shot, plate.left + plate.width * 0.2, plate.top + plate.height / 2);
    assert.ok(button.every((channel) => channel > 200), `the Easy button is light: ${button}`);
    const corner = png.pixel(shot, 5, shot.height - 5);
    assert.ok(corner[0] < 90 && corner[2] < 140, `the background is dark: ${corner}`);
    assert.deepEqual(problems, []);
  });

  await t.test("pieces that came to rest on the menu give back their compositor layers; only turning ones keep theirs", async () => {
    await toMenu(page);
    const onlyTurningPiecesMove = () => [...document.querySelectorAll("#game .moving")].every((element) => element.getAnimations().length > 0);
    await page.waitForFunction(onlyTurningPiecesMove, { timeout: 10000 }).catch(() => {});
    assert.ok(await page.evaluate(onlyTurningPiecesMove), "a piece at rest is still marked as moving");
  });

  await t.test("Easy, the tutorial, level 1 solved with the tool's taps, Next, level 2", async () => {
    await h.tapText(page, "Easy");
    // The first touch starts the page's audio, and the button's click is heard.
    await page.waitForFunction(() => window.tessarineTest.sounds.length > 0, { timeout: 5000 });
    await throughTutorial(page);
    const plan = levelPlan("easy", 1);
    const start = await waitForBoard(page, "level 1");
    const board = boardPieces(start);
    assert.equal(board.columns, plan.columns);
    assert.equal(board.rows, plan.rows);
    for (const tile of plan.tiles) {
      for (let tap = 0; tap < tile.solutionTaps; ++tap) await tapPiece(page, board.at(tile.column, tile.row));
    }
    // The Next button lights up once the water runs through every piece.
    const nextButton = (record) => record.ui.filter((element) => element.sprite === "ui/button").pop();
    await h.waitForRecord(page, (r) => nextButton(r).filter !== nextButton(start).filter || nextButton(r).opacity !== nextButton(start).opacity,
                          "the Next button lit");
    await h.tapText(page, "Next");
    await waitForBoard(page, "level 2");
  });

  await t.test("a move on level 2 survives a pause and a killed tab", async () => {
    const plan = levelPlan("easy", 2);
    const board = boardPieces(await waitForBoard(page, "level 2"));
    const turned = plan.tiles.find((tile) => tile.solutionTaps > 1);
    await tapPiece(page, board.at(turned.column, turned.row));
    await h.pause(400);
    level2Turns = boardPieces(await h.waitForRecord(page, () => true, "a frame")).turns;
    // The phone's home button: the page is hidden, the game pauses and saves.
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.evaluate(() => window.tessarineTest.storageSettled());
    await page.goto("chrome://crash").catch(() => {});  // the renderer dies: no page-leaving events
    await page.close().catch(() => {});
    ({ page, problems } = await h.openPhonePage(browser, address));
    await toMenu(page);
    await h.tapText(page, "Easy");
    const again = boardPieces(await waitForBoard(page, "level 2"));
    assert.deepEqual(again.turns, level2Turns);
  });

  await t.test("the save file in the browser has the desktop's bytes: the desktop's tool reads it", async () => {
    const bytes = await page.evaluate(() => window.tessarineTest.readFile("/data/easy.dat"));
    const folder = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "tessarine-save-"));
    try {
      fs.writeFileSync(path.join(folder, "easy.dat"), Buffer.from(bytes));
      const record = JSON.parse(execFileSync(tool, ["save", "show", path.join(folder, "easy.dat")], { encoding: "utf8" }));
      assert.equal(record.level, 2);
      assert.ok(record.moves >= 1, `the move is in the save: ${JSON.stringify(record)}`);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  await t.test("a reload right after a move keeps level 2 with that move", async () => {
    const plan = levelPlan("easy", 2);
    const board = boardPieces(await waitForBoard(page, "level 2"));
    const other = plan.tiles.filter((tile) => tile.solutionTaps > 1)[1];
    await tapPiece(page, board.at(other.column, other.row));
    level2Turns = boardPieces(await h.waitForRecord(page, () => true, "a frame")).turns;
    await page.reload({ waitUntil: "load" });
    await toMenu(page);
    await h.tapText(page, "Easy");
    const again = boardPieces(await waitForBoard(page, "level 2"));
    assert.deepEqual(again.turns, level2Turns);
  });

  await t.test("shares a PNG of the frame with the branding", async () => {
    await h.tapSprite(page, "icons/share");
    const share = await page.waitForFunction(() => window.tessarineTest.shares[0], { timeout: 10000 }).then(() =>
      page.evaluate(() => {
        const { fileName, bytes, text } = window.tessarineTest.shares[0];
        return { fileName, text, bytes: Array.from(bytes) };
      }));
    assert.match(share.fileName, /^tessarine-share-.*\.png$/);
    const picture = png.decode(Buffer.from(share.bytes));
    assert.equal(picture.width, 1170);
    assert.equal(picture.height, 2532);
    const capture = await page.evaluate(() => window.tessarineTest.lastCapture);
    assert.ok(capture.ui.some((element) => element.kind === "text" && element.text === "Tessarine"), "the branding line is in the picture");
    // The logo is drawn in the picture: its middle stands out from the bar behind it.
    const logo = capture.ui.find((element) => element.sprite === "branding/logo");
    const middle = png.pixel(picture, logo.left + logo.width / 2, logo.top + logo.height / 2);
    const bar = png.pixel(picture, 3, logo.top + logo.height / 2);
    const brightness = (rgb) => rgb[0] + rgb[1] + rgb[2];
    assert.ok(Math.abs(brightness(middle) - brightness(bar)) > 90, `logo ${middle} against the bar ${bar}`);
    const after = await h.waitForRecord(page, (r) => !h.showsText(r, "Tessarine"), "the branding put away");
    assert.ok(after);
  });

  await t.test("the game follows the phone turned to landscape and back", async () => {
    // The board stands in the middle of the screen the game measured: of the new one, once turned.
    const boardInTheMiddle = (r) => {
      const pieces = r.sprites.filter((s) => s.sprite && s.sprite.startsWith("tiles/"));
      const middle = pieces.reduce((sum, s) => sum + s.left + s.width / 2, 0) / pieces.length;
      return pieces.length > 0 && Math.abs(middle - r.width / 2) < r.width * 0.05;
    };
    await page.setViewport({ ...h.phone.viewport, width: 844, height: 390, isLandscape: true });
    await h.waitForRecord(page, (r) => r.width === 844 * 3 && r.height === 390 * 3 && boardInTheMiddle(r), "the board laid out on the landscape screen");
    await page.setViewport(h.phone.viewport);
    await h.waitForRecord(page, (r) => r.width === 390 * 3 && r.height === 844 * 3 && boardInTheMiddle(r), "the board laid out on the portrait screen");
  });

  await t.test("the back gesture on the game screen reaches the menu, not another site", async () => {
    const before = page.url();
    await page.evaluate(() => history.back());
    await toMenu(page);
    assert.equal(page.url(), before);
  });

  await t.test("Daily opens the desktop tool's board of the phone's date, and shares its result as text", async () => {
    const date = await page.evaluate(() => {
      const now = new Date();
      return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
    });
    const plan = dailyPlan(date);
    await h.tapText(page, "Daily");
    const board = boardPieces(await waitForBoard(page, date));
    assert.equal(board.columns, plan.columns);
    assert.equal(board.rows, plan.rows);
    for (const tile of plan.tiles) assert.equal(board.at(tile.column, tile.row).sprite, "tiles/" + tile.key.toLowerCase(), JSON.stringify(tile));
    for (const tile of plan.tiles) {
      for (let tap = 0; tap < tile.solutionTaps; ++tap) await tapPiece(page, board.at(tile.column, tile.row));
    }
    const sharesBefore = await page.evaluate(() => window.tessarineTest.shares.length);
    await h.tapText(page, "Share");
    await page.waitForFunction((count) => window.tessarineTest.shares.length > count, { timeout: 10000 }, sharesBefore);
    const shared = await page.evaluate(() => window.tessarineTest.shares.at(-1));
    assert.equal(shared.fileName, "");
    assert.ok(shared.text.startsWith(`Tessarine daily ${date} \u00b7 `), shared.text);
    await page.keyboard.press("Escape");
    await toMenu(page);
  });

  await t.test("a link on the about page is handed back, not followed", async () => {
    await h.tapText(page, "More");
    await h.tapLastText(page, "About");
    await h.waitForRecord(page, (r) => h.showsText(r, "Credits"), "the about window");
    await h.tapLastText(page, "About");
    const record = await h.waitForRecord(page, (r) => r.views.some((view) => view.shown), "the about page");
    const frameElement = await page.waitForSelector("iframe");
    // The game may load the page more than once as the window opens: wait until a load has settled.
    let frame = null;
    let link = null;
    for (let attempt = 0; attempt < 10 && !link; ++attempt) {
      try {
        frame = await frameElement.contentFrame();
        await frame.waitForFunction(() => document.readyState === "complete" && document.links.length > 0 &&
                                          [...document.links].every((anchor) => anchor.getAttribute("href").startsWith("tessarine-app:")));
        await h.pause(300);
        link = await frame.evaluate(() => {
          const target = [...document.links].find((candidate) => candidate.textContent.includes("on the web"));
          target.scrollIntoView();
          const box = target.getBoundingClientRect();
          return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        });
      } catch (error) {
        if (!/context was destroyed|detached/i.test(String(error))) throw error;
        await h.pause(200);
      }
    }
    assert.ok(link, "the about page settled");
    const frameBox = await frameElement.boundingBox();
    await page.touchscreen.tap(frameBox.x + link.x, frameBox.y + link.y);
    await page.waitForFunction(() => window.tessarineTest.opened.length > 0, { timeout: 5000 });
    const opened = await page.evaluate(() => window.tessarineTest.opened);
    assert.deepEqual(opened, ["https://tessarine.example.org/"]);
    assert.match(frame.url(), /assets\/html\/about\.html$/);
    assert.ok(record.views[0].address.length > 0);
    // The address opened in a new tab of its own, which has taken the front: it goes, the game returns.
    for (const other of await browser.pages()) if (other !== page) await other.close();
    await page.bringToFront();
  });

  await t.test("with the network gone, a reload starts the game from the service worker", async () => {
    await offlineReady(page);
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: "load" });
      await toMenu(page);
    } finally {
      await page.setOfflineMode(false);
    }
  });

  await t.test("quitting from the menu's dialog saves and leaves the page for the one before", async () => {
    const before = server.url + "assets/html/credits.html";
    await page.goto(before, { waitUntil: "load" });
    await page.goto(address, { waitUntil: "load" });
    await toMenu(page);
    await page.keyboard.press("Escape");
    await h.tapText(page, "Quit");
    await page.waitForFunction((url) => location.href === url, { timeout: 10000 }, before);
  });

  await t.test("the analytics events are kept in the browser's storage", async () => {
    const lines = await page.evaluate(() => (localStorage.getItem("tessarine.analytics") || "").split("\n").filter((line) => line));
    assert.ok(lines.length > 0);
    for (const line of lines) assert.ok(JSON.parse(line).name, line);
  });
});
