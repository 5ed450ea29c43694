// The page draws from the game's draw marks: what a slot's marks name changes on the page, and frames
// that change nothing write nothing into its elements.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");

async function withBoard(difficulty, body) {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, server.url + "?test=1");
    await play.toMenu(page);
    const record = await play.openBoard(page, difficulty);
    await body(page, record);
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
}

test("a tapped piece shows the picture of its new turn, and no other piece of the board changes", { timeout: 90000 }, async () => {
  await withBoard("Easy", async (page, record) => {
    const before = play.boardPieces(record);
    const piece = before.at(0, 0);
    await play.tapPiece(page, piece);
    await h.pause(600);
    const after = play.boardPieces(await h.waitForRecord(page, () => true, "a frame"));
    const turned = after.at(0, 0);
    assert.notEqual(turned.sprite, piece.sprite, "the piece shows the picture of its new turn");
    // The element itself shows that picture, where the piece stands.
    const ratio = h.phone.viewport.deviceScaleFactor;
    const at = `translate(${turned.left / ratio}px, ${turned.top / ratio}px)`;
    const source = await page.evaluate((at) => {
      const element = [...document.querySelectorAll("#game .layer.sprites img")].find((img) => img.style.transform.startsWith(at));
      return element ? element.getAttribute("src") : null;
    }, at);
    assert.equal(source, `assets/sprites-board.svg#${turned.sprite.replace("/", ".")}`);
    const others = (board) => board.turns.filter((turn) => !turn.includes(`@${Math.round(piece.left)},${Math.round(piece.top)}:`));
    assert.deepEqual(others(after), others(before));
    // The background keeps turning beneath, on the page as in the game.
    const backgroundTurn = async () => (await h.waitForRecord(page, () => true, "a frame")).sprites[0].degrees;
    const first = await backgroundTurn();
    await h.pause(700);
    assert.notEqual(await backgroundTurn(), first, "the background stands still on the page");
  });
});

test("an idle board writes nothing into the page's elements, and the compositor counts its clock", { timeout: 90000 }, async () => {
  await withBoard("Hard", async (page) => {
    await h.pause(2500);  // the turning background is the compositor's by now
    const before = await play.statsLine(page);
    const [writes, framesAsked] = await Promise.all([
      page.evaluate(() => new Promise((resolve) => {
        const seen = [];
        const observer = new MutationObserver((records) => {
          for (const record of records) seen.push(`${record.target.className}.${record.attributeName}`);
        });
        observer.observe(document.getElementById("game"), { subtree: true, attributes: true, attributeFilter: ["style", "src"] });
        setTimeout(() => {
          observer.disconnect();
          resolve(seen);
        }, 2200);
      })),
      // The timer that ends each sleep draws what changes itself; the compositor counts the seconds.
      play.animationFramesAsked(page, 2200),
    ]);
    assert.deepEqual(writes, []);
    assert.equal(framesAsked, 0, "animation frames asked for");
    assert.notEqual(await play.statsLine(page), before, "the clock's second on the page");
    // The compositor counts the second: the clock's last digit is a column moved by a running animation
    // (but at 9, which the next words replace).
    const { counted, shown } = await page.evaluate(() => ({
      counted: document.querySelector("#game .label .count .column")?.getAnimations().map((animation) => animation.playState),
      shown: window.tessarineTest.record().ui.map((element) => element.text).find((text) => /\d:\d\d/.test(text || "")),
    }));
    if (!/9 ·/.test(shown)) assert.deepEqual(counted, ["running"], `the counted digit of "${shown}"`);
  });
});

test("the splash fades its picture without adding a filter to the document in any frame", { timeout: 60000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, null);
    await page.evaluateOnNewDocument(() => {
      window.filtersAdded = [];
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) if (node.nodeName === "filter") window.filtersAdded.push(performance.now());
        }
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    // Half-way through the fade-in the picture is half as bright, and as clear.
    const fading = await h.waitForRecord(page, (r) => r.ui.some((e) => e.sprite === "branding/logo" && e.opacity > 0.3 && e.opacity < 0.7), "the splash fading in");
    const logo = fading.ui.find((element) => element.sprite === "branding/logo");
    assert.match(logo.filter, /^brightness\(0\.[3-7]\d*\)$/);
    await play.toMenu(page);
    const added = await page.evaluate(() => {
      const menuAt = window.tessarineTest.firstSeen.Easy;
      return window.filtersAdded.filter((at) => at < menuAt).length;
    });
    assert.equal(added, 0, "filters added to the document while the splash showed");
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});
