// The browser's storage as players meet it: two tabs of the game at once, a stored entry the game
// cannot read, and browsers that refuse to keep anything.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");

async function withBrowser(body) {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    await body(browser, server.url + "?test=1", server);
  } finally {
    await close();
    server.stop();
  }
}

const saves = (paths) => paths.filter((file) => /^\/data\/(easy|medium|hard)\.dat$/.test(file));

async function turnSomePieces(page, board, count) {
  for (let tap = 0; tap < count; ++tap) await play.tapPiece(page, board.tiles[tap]);
}

async function backToMenu(page) {
  await page.keyboard.press("Escape");
  await play.toMenu(page);
  await play.settled(page);
}

test("two tabs keep each other's saves, and each sees what the other saved", { timeout: 180000 }, async () => {
  await withBrowser(async (browser, address) => {
    const a = (await h.openPhonePage(browser, address)).page;
    await play.toMenu(a);
    const b = (await h.openPhonePage(browser, address)).page;
    await play.toMenu(b);

    await a.bringToFront();
    await turnSomePieces(a, play.boardPieces(await play.openBoard(a, "Easy")), 2);
    await backToMenu(a);
    assert.deepEqual(saves(await play.storedPaths(a)), ["/data/easy.dat"]);

    await b.bringToFront();
    await turnSomePieces(b, play.boardPieces(await play.openBoard(b, "Hard")), 1);
    await backToMenu(b);
    assert.deepEqual(saves(await play.storedPaths(b)), ["/data/easy.dat", "/data/hard.dat"], "B kept A's Easy save");

    // A has B's Hard save in its own folder, so its next save starts from it.
    await a.bringToFront();
    const hard = await play.storedBytes(a, "/data/hard.dat");
    await a.waitForFunction((expected) => {
      try {
        return JSON.stringify(Array.from(window.tessarineTest.readFile("/data/hard.dat"))) === expected;
      } catch (error) {
        return false;
      }
    }, { timeout: 5000 }, JSON.stringify(hard));
    await play.openBoard(a, "Easy");
    await backToMenu(a);
    assert.deepEqual(saves(await play.storedPaths(a)), ["/data/easy.dat", "/data/hard.dat"], "A kept B's Hard save");
  });
});

// A save that finds the stored file changed since this tab last saw it (another tab wrote it, and its
// word has not come yet) does not write over it: the other tab's file is loaded for the game's next save.
test("a save never writes over a file another tab stored that this tab has not seen", { timeout: 120000 }, async () => {
  await withBrowser(async (browser, address) => {
    const { page } = await h.openPhonePage(browser, address);
    await play.toMenu(page);
    await turnSomePieces(page, play.boardPieces(await play.openBoard(page, "Easy")), 1);
    await backToMenu(page);
    const theirs = [7, 7, 7, 7];
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      const opening = indexedDB.open("/data");
      opening.onsuccess = () => {
        const db = opening.result;
        const writing = db.transaction(["FILE_DATA"], "readwrite");
        writing.objectStore("FILE_DATA").put({ timestamp: new Date(Date.now() + 1000), mode: 0o100666, contents: new Uint8Array(bytes) },
                                             "/data/easy.dat");
        writing.oncomplete = () => {
          db.close();
          resolve();
        };
        writing.onerror = () => reject(new Error(String(writing.error)));
      };
    }), theirs);
    await turnSomePieces(page, play.boardPieces(await play.openBoard(page, "Easy")), 1);
    await backToMenu(page);
    assert.deepEqual(await play.storedBytes(page, "/data/easy.dat"), theirs, "the other tab's file was written over");
    assert.deepEqual(await page.evaluate(() => Array.from(window.tessarineTest.readFile("/data/easy.dat"))), theirs);
    const log = await page.evaluate(() => window.tessarineTest.log);
    assert.ok(log.some((line) => /easy\.dat' was saved by another tab/.test(line)), log.join("\n"));
  });
});

// Both tabs on Easy: the tab that solved a level leaves it on disk, and the other, choosing Easy
// afterwards, goes on from there (the save rule of docs/saving.md over the page's per-file storage).
test("two tabs on the same difficulty: a level one of them solved is never lost", { timeout: 180000 }, async () => {
  await withBrowser(async (browser, address) => {
    const a = (await h.openPhonePage(browser, address)).page;
    await play.toMenu(a);
    const b = (await h.openPhonePage(browser, address)).page;
    await play.toMenu(b);

    await a.bringToFront();
    const board = play.boardPieces(await play.openBoard(a, "Easy"));
    for (const tile of play.levelPlan("easy", 1).tiles) {
      for (let tap = 0; tap < tile.solutionTaps; ++tap) await play.tapPiece(a, board.at(tile.column, tile.row));
    }
    await h.tapText(a, "Next");
    await play.waitForBoard(a, "level 2");
    await backToMenu(a);

    await b.bringToFront();
    await play.openBoard(b, "Easy", "level 2");
    await backToMenu(b);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-tabs-"));
    try {
      fs.writeFileSync(path.join(folder, "easy.dat"), Buffer.from(await play.storedBytes(b, "/data/easy.dat")));
      const record = JSON.parse(execFileSync(play.tool, ["save", "show", path.join(folder, "easy.dat")], { encoding: "utf8" }));
      assert.equal(record.level, 2);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

test("a stored file without its folder and a damaged entry: the start repairs the one, sets the other aside, keeps the rest",
     { timeout: 120000 }, async () => {
  await withBrowser(async (browser, address) => {
    const { page, problems } = await h.openPhonePage(browser, address);
    await play.toMenu(page);
    await play.openBoard(page, "Easy");  // the tutorial is seen: the next start goes straight to the board
    await backToMenu(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const opening = indexedDB.open("/data");
      opening.onsuccess = () => {
        const db = opening.result;
        const writing = db.transaction(["FILE_DATA"], "readwrite");
        const files = writing.objectStore("FILE_DATA");
        files.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array([1, 2, 3]) }, "/data/stray/lost.txt");
        files.put({ timestamp: new Date(), mode: 0o100666, contents: "not bytes" }, "/data/broken.dat");
        writing.oncomplete = () => {
          db.close();
          resolve();
        };
        writing.onerror = () => reject(new Error(String(writing.error)));
      };
    }));
    await page.reload({ waitUntil: "load" });
    await play.toMenu(page);
    await h.tapText(page, "Easy");
    const record = await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5") || play.showsBoard(r), "the tutorial or the board");
    assert.ok(play.showsBoard(record), "the tutorial showed again: the stored preferences were not read");
    const stored = await play.storedPaths(page);
    assert.ok(stored.includes("/data/stray"), "the missing folder is stored again");
    assert.ok(stored.includes("/data/stray/lost.txt"), "the file in it is kept");
    assert.ok(stored.includes("/data/broken.dat.unreadable") && !stored.includes("/data/broken.dat"), stored.join(", "));
    assert.deepEqual(await page.evaluate(() => Array.from(window.tessarineTest.readFile("/data/stray/lost.txt"))), [1, 2, 3]);
    assert.deepEqual(problems, []);
  });
});

// Where the browser keeps nothing the player is told once, calmly, and the game plays on; where the
// local storage's journal keeps the saves, the player is not alarmed, the log says so, and a new start
// has the progress.
const refusals = {
  database: () => {
    IDBFactory.prototype.open = function () { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
  },
  writes: () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.tessarineRefuseWrites) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return put.apply(this, args);
    };
    window.tessarineRefuseWrites = true;
  },
  localStorage: () => {
    Storage.prototype.setItem = function () { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  },
};

for (const { name, refused, notice } of [
  { name: "no database, a working local storage", refused: ["database"], notice: false },
  { name: "no database and no local storage", refused: ["database", "localStorage"], notice: true },
  { name: "refused writes and no local storage", refused: ["writes", "localStorage"], notice: true },
]) {
  test(`storage that keeps nothing: ${name}`, { timeout: 120000 }, async () => {
    await withBrowser(async (browser, address) => {
      const { page, problems } = await h.openPhonePage(browser, null);
      for (const kind of refused) await page.evaluateOnNewDocument(refusals[kind]);
      await page.goto(address, { waitUntil: "load" });
      await play.toMenu(page);
      await play.openBoard(page, "Easy");
      await backToMenu(page);
      const notices = await page.evaluate(() => window.tessarineTest.notices);
      const log = await page.evaluate(() => window.tessarineTest.log);
      if (notice) {
        assert.equal(notices.length, 1, notices.join(" / "));
        const shown = await page.$$eval(".notice", (elements) => elements.map((element) => element.textContent));
        assert.deepEqual(shown, notices, "the notice is on the screen");
        assert.ok(log.some((line) => /lasts only while this page is open/.test(line)), log.join("\n"));
      } else {
        assert.deepEqual(notices, []);
        assert.ok(!log.some((line) => /lasts only while this page is open/.test(line)), log.join("\n"));
        // The journal kept the tutorial's end: a new start goes straight to the board.
        await page.reload({ waitUntil: "load" });
        await play.toMenu(page);
        await h.tapText(page, "Easy");
        const record = await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5") || play.showsBoard(r), "the tutorial or the board");
        assert.ok(play.showsBoard(record), "the progress kept in the local storage was lost");
      }
      assert.deepEqual(problems, []);
    });
  });
}
