// Touch as two thumbs play: a second finger's tap while the first is still down.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");

test("two fingers at once each turn their own piece", { timeout: 120000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, server.url + "?test=1");
    await play.toMenu(page);
    const board = play.boardPieces(await play.openBoard(page, "Easy"));
    const [first, second] = [board.at(0, 1), board.at(2, 3)];
    const middle = (piece) => [(piece.left + piece.width / 2) / h.phone.viewport.deviceScaleFactor,
                               (piece.top + piece.height / 2) / h.phone.viewport.deviceScaleFactor];
    const thumb = await page.touchscreen.touchStart(...middle(first));
    await h.pause(80);
    const otherThumb = await page.touchscreen.touchStart(...middle(second));
    await h.pause(80);
    await otherThumb.end();
    await h.pause(80);
    await thumb.end();
    await h.pause(600);
    const after = play.boardPieces(await h.waitForRecord(page, () => true, "a frame"));
    const look = (pieces, at) => `${pieces.at(...at).sprite}:${Math.round(pieces.at(...at).degrees || 0)}`;
    assert.notEqual(look(after, [0, 1]), look(board, [0, 1]), "the first finger's piece turned");
    assert.notEqual(look(after, [2, 3]), look(board, [2, 3]), "the second finger's piece turned");
    await h.waitForRecord(page, (r) => h.texts(r).some((text) => /^2 moves/.test(text)), "two moves counted");
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

test("a touch the browser cancels turns nothing", { timeout: 120000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page } = await h.openPhonePage(browser, server.url + "?test=1");
    await play.toMenu(page);
    const board = play.boardPieces(await play.openBoard(page, "Easy"));
    const piece = board.at(1, 2);
    const ratio = h.phone.viewport.deviceScaleFactor;
    await page.evaluate((x, y) => {
      const surface = document.getElementById("game");
      const options = { pointerId: 41, pointerType: "touch", isPrimary: true, clientX: x, clientY: y, bubbles: true, button: 0 };
      surface.dispatchEvent(new PointerEvent("pointerdown", options));
      surface.dispatchEvent(new PointerEvent("pointercancel", options));
    }, (piece.left + piece.width / 2) / ratio, (piece.top + piece.height / 2) / ratio);
    await h.pause(600);
    const after = play.boardPieces(await h.waitForRecord(page, () => true, "a frame"));
    assert.deepEqual(after.turns, board.turns, "the cancelled touch turned a piece");
    assert.ok(h.texts(await h.waitForRecord(page, () => true, "a frame")).some((text) => /^0 moves/.test(text)), "no move counted");
  } finally {
    await close();
    server.stop();
  }
});
