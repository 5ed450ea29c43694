// The board's tools by touch on the phone profile: Undo, Redo, the Lock toggle with its marker, Restart
// with its confirmation, and a level played on to its end with them, as a phone player would.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");

const tool = process.env.TESSARINE_TOOL || path.resolve(__dirname, "../../../build/debug/apps/tessarine-tool/tessarine-tool");
const levelPlan = (difficulty, level) => JSON.parse(execFileSync(tool, ["level", difficulty, String(level)], { encoding: "utf8" }));

// The pictures of the board's pieces by column and row (row 0 at the bottom), and every piece's look.
function boardPieces(record) {
  const tiles = record.sprites.filter((sprite) => sprite.sprite && sprite.sprite.startsWith("tiles/"));
  const distinct = (values) => [...new Set(values.map((value) => Math.round(value)))];
  const columns = distinct(tiles.map((tile) => tile.left)).sort((a, b) => a - b);
  const rows = distinct(tiles.map((tile) => tile.top)).sort((a, b) => b - a);
  return {
    at: (column, row) => tiles.find((tile) => Math.round(tile.left) === columns[column] && Math.round(tile.top) === rows[row]),
    looks: tiles.map((tile) => `${tile.sprite}@${Math.round(tile.left)},${Math.round(tile.top)}`).sort(),
  };
}
const markers = (record) => record.sprites.filter((sprite) => sprite.sprite === "marks/lock").length;

async function settledFrame(page) {
  await h.pause(450);  // a quarter turn and the easing are over
  return h.waitForRecord(page, () => true, "a frame");
}
async function tapPiece(page, piece) {
  await h.tapPixels(page, piece.left + piece.width / 2, piece.top + piece.height / 2);
  await h.pause(320);
}

test("the board's tools by touch on a phone", { timeout: 180000 }, async (t) => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  t.after(async () => {
    await close();
    server.stop();
  });
  const { page, problems } = await h.openPhonePage(browser, server.url + "?test=1");
  await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu");
  await h.pause(1500);
  await h.tapText(page, "Easy");
  for (let step = 1; step <= 4; ++step) {
    await h.waitForRecord(page, (r) => h.showsText(r, `${step} / 5`), `tutorial page ${step}`);
    await h.tapSprite(page, "icons/next");
  }
  await h.tapText(page, "PLAY");
  await h.waitForRecord(page, (r) => h.showsText(r, "level 1") && r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")), "level 1");
  const plan = levelPlan("easy", 1);
  const start = boardPieces(await settledFrame(page));
  const piece = plan.tiles.find((tile) => tile.type !== "Cross");

  await t.test("a tap, Undo and Redo", async () => {
    await tapPiece(page, start.at(piece.column, piece.row));
    const turned = boardPieces(await settledFrame(page));
    assert.notDeepEqual(turned.looks, start.looks, "the tap turned the piece");
    await h.tapSprite(page, "icons/undo");
    assert.deepEqual(boardPieces(await settledFrame(page)).looks, start.looks, "undone");
    await h.tapSprite(page, "icons/redo");
    assert.deepEqual(boardPieces(await settledFrame(page)).looks, turned.looks, "made again");
    await h.tapSprite(page, "icons/undo");
    await settledFrame(page);
  });

  await t.test("the Lock toggle locks a piece, which then refuses a tap, and the lock is kept in its file", async () => {
    await h.tapSprite(page, "icons/lock");
    await tapPiece(page, start.at(piece.column, piece.row));
    let frame = await settledFrame(page);
    assert.equal(markers(frame), 1, "the lock marker shows");
    assert.deepEqual(boardPieces(frame).looks, start.looks, "locking turns nothing");
    await h.tapSprite(page, "icons/lock");  // taps turn again
    await tapPiece(page, start.at(piece.column, piece.row));
    frame = await settledFrame(page);
    assert.deepEqual(boardPieces(frame).looks, start.looks, "the locked piece refused the tap");
    const locks = await page.evaluate(() => window.tessarineTest.readFile("/data/locks.json"));
    const text = Buffer.from(locks).toString("utf8");
    assert.deepEqual(JSON.parse(text).easy, { level: 1, locked: [[piece.column, piece.row]] });
  });

  await t.test("the lock is still there after a reload", async () => {
    await page.evaluate(() => window.tessarineTest.storageSettled());
    await page.reload({ waitUntil: "load" });
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu");
    await h.pause(1500);
    await h.tapText(page, "Easy");
    await h.waitForRecord(page, (r) => h.showsText(r, "level 1") && r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")), "level 1");
    const frame = await settledFrame(page);
    assert.equal(markers(frame), 1);
    assert.deepEqual(boardPieces(frame).looks, start.looks);
  });

  await t.test("Restart asks once, then turns every piece back and opens every lock", async () => {
    const other = plan.tiles.find((tile) => tile.type !== "Cross" && (tile.column !== piece.column || tile.row !== piece.row));
    await tapPiece(page, start.at(other.column, other.row));
    await h.tapSprite(page, "icons/restart");
    await h.waitForRecord(page, (r) => h.showsText(r, "Start this level again?"), "the confirmation");
    await h.tapText(page, "Restart");
    const frame = await settledFrame(page);
    assert.ok(!h.showsText(frame, "Start this level again?"), "the confirmation is gone");
    assert.deepEqual(boardPieces(frame).looks, start.looks);
    assert.equal(markers(frame), 0);
    assert.ok(h.texts(frame).some((line) => line.startsWith("0 moves")), "the moves are back at 0");
  });

  await t.test("the level played on to its end by touch, a locked piece on the way", async () => {
    const solved = plan.tiles.find((tile) => tile.solutionTaps > 0);
    for (let tap = 0; tap < solved.solutionTaps; ++tap) await tapPiece(page, start.at(solved.column, solved.row));
    await h.tapSprite(page, "icons/lock");
    await tapPiece(page, start.at(solved.column, solved.row));
    await h.tapSprite(page, "icons/lock");
    for (const tile of plan.tiles) {
      if (tile === solved) continue;
      for (let tap = 0; tap < tile.solutionTaps; ++tap) await tapPiece(page, start.at(tile.column, tile.row));
    }
    await h.pause(600);  // the water runs through and the Next button lights up
    await h.tapText(page, "Next");
    const next = await h.waitForRecord(page, (r) => h.showsText(r, "level 2"), "level 2");
    await h.pause(800);
    assert.equal(markers(await h.waitForRecord(page, () => true, "a frame")), 0, "the locks went with the level");
    assert.deepEqual(problems, []);
    assert.ok(next);
  });
});
