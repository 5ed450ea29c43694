// A player's steps shared by the suites: the menu, the tutorial, a board and its pieces, and what the
// browser's storage holds.
"use strict";

const { execFileSync } = require("node:child_process");
const path = require("node:path");
const h = require("./harness");

const tool = process.env.TESSARINE_TOOL || path.resolve(__dirname, "../../../build/debug/apps/tessarine-tool/tessarine-tool");

function levelPlan(difficulty, level) {
  return JSON.parse(execFileSync(tool, ["level", difficulty, String(level)], { encoding: "utf8" }));
}

// The board's pieces by column and row, row 0 at the bottom, from the pictures the frame shows.
function boardPieces(record) {
  const tiles = record.sprites.filter((sprite) => sprite.sprite && sprite.sprite.startsWith("tiles/"));
  const distinct = (values) => [...new Set(values.map((value) => Math.round(value)))];
  const columns = distinct(tiles.map((tile) => tile.left)).sort((a, b) => a - b);
  const rows = distinct(tiles.map((tile) => tile.top)).sort((a, b) => b - a);
  return {
    columns: columns.length,
    rows: rows.length,
    tiles,
    at(column, row) {
      return tiles.find((tile) => Math.round(tile.left) === columns[column] && Math.round(tile.top) === rows[row]);
    },
    turns: tiles.map((tile) => `${tile.sprite}@${Math.round(tile.left)},${Math.round(tile.top)}:${Math.round(tile.degrees || 0)}`).sort(),
  };
}

const showsBoard = (record) => record.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/"));

async function waitForBoard(page, levelText) {
  await h.waitForRecord(page, (r) => h.showsText(r, levelText) && showsBoard(r), `the board of ${levelText}`);
  await h.pause(600);  // the board's pieces have come to rest
  return h.waitForRecord(page, () => true, "a frame");
}

async function tapPiece(page, piece) {
  await h.tapPixels(page, piece.left + piece.width / 2, piece.top + piece.height / 2);
  await h.pause(320);  // a quarter turn takes its time; the next tap finds the piece at rest
}

async function throughTutorial(page) {
  for (let step = 1; step <= 4; ++step) {
    await h.waitForRecord(page, (r) => h.showsText(r, `${step} / 5`), `tutorial page ${step}`);
    await h.tapSprite(page, "icons/next");
  }
  await h.waitForRecord(page, (r) => h.showsText(r, "5 / 5"), "the last tutorial page");
  await h.tapText(page, "PLAY");
}

async function toMenu(page) {
  return h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard") && !showsBoard(r), "the main menu");
}

// From the menu to a board of the difficulty, through the tutorial where it shows.
async function openBoard(page, difficulty, levelText = "level 1") {
  await h.tapText(page, difficulty);
  const record = await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5") || (h.showsText(r, levelText) && showsBoard(r)),
                                       `the tutorial or the board of ${difficulty}`);
  if (h.showsText(record, "1 / 5")) await throughTutorial(page);
  return waitForBoard(page, levelText);
}

// The paths the browser's storage holds, from inside the page.
function storedPaths(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => reject(new Error(String(opening.error)));
    opening.onsuccess = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) {
        db.close();
        resolve([]);
        return;
      }
      const keys = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = () => {
        db.close();
        resolve(keys.result.map(String).sort());
      };
      keys.onerror = () => reject(new Error(String(keys.error)));
    };
  }));
}

// The bytes the storage holds for a path (null when it holds none).
function storedBytes(page, file) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => reject(new Error(String(opening.error)));
    opening.onsuccess = () => {
      const db = opening.result;
      const read = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get(file);
      read.onsuccess = () => {
        db.close();
        resolve(read.result && read.result.contents ? Array.from(read.result.contents) : null);
      };
      read.onerror = () => reject(new Error(String(read.error)));
    };
  }), file);
}

const settled = (page) => page.evaluate(() => window.tessarineTest.storageSettled());

// The stats line's clock as the last frame shows it ("0 moves · 0:07 · par 41").
async function statsLine(page) {
  const record = await h.waitForRecord(page, () => true, "a frame");
  return record.ui.map((element) => element.text).find((text) => /\d:\d\d/.test(text || ""));
}

// How many animation frames the page asks for over `milliseconds`.
function animationFramesAsked(page, milliseconds) {
  return page.evaluate((wait) => new Promise((resolve) => {
    const ask = window.requestAnimationFrame;
    let count = 0;
    window.requestAnimationFrame = (callback) => {
      ++count;
      return ask.call(window, callback);
    };
    setTimeout(() => {
      window.requestAnimationFrame = ask;
      resolve(count);
    }, wait);
  }), milliseconds);
}

module.exports = { tool, levelPlan, boardPieces, showsBoard, waitForBoard, tapPiece, throughTutorial, toMenu, openBoard,
                   storedPaths, storedBytes, settled, statsLine, animationFramesAsked };
