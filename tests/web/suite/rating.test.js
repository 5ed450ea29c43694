// The rating request in the browser, which cannot open the store's own "market:" address.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");

// A player long past the first day with Easy at level 31: the menu asks for a rating.
function eligiblePlayer() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-rate-"));
  const file = path.join(folder, "easy.dat");
  execFileSync(play.tool, ["save", "write", file], { input: JSON.stringify({ level: 31, rotations: null, moves: 0, time: 0 }) });
  const easy = Array.from(fs.readFileSync(file));
  fs.rmSync(folder, { recursive: true, force: true });
  const preferences = Array.from(Buffer.from(JSON.stringify({ version: { string: "1.1.0" }, "first run": { float: 100 } })));
  return { "/data/easy.dat": easy, "/data/preferences.json": preferences };
}

test("Rate in the browser opens the store's web page and only then stores \"rated\"", { timeout: 90000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, server.url + "assets/html/credits.html");
    await page.evaluate((files) => new Promise((resolve, reject) => {
      const opening = indexedDB.open("/data", 21);
      opening.onupgradeneeded = () => opening.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
      opening.onsuccess = () => {
        const db = opening.result;
        const writing = db.transaction(["FILE_DATA"], "readwrite");
        const store = writing.objectStore("FILE_DATA");
        for (const [file, bytes] of Object.entries(files)) {
          store.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) }, file);
        }
        writing.oncomplete = () => {
          db.close();
          resolve();
        };
        writing.onerror = () => reject(new Error(String(writing.error)));
      };
    }), eligiblePlayer());
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await h.tapText(page, "Rate");
    await page.waitForFunction(() => window.tessarineTest.opened.length > 0, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => window.tessarineTest.opened), ["https://play.google.com/store/apps/details?id=com.tessarine.game"]);
    for (const other of await browser.pages()) if (other !== page) await other.close();
    await page.bringToFront();
    await play.toMenu(page);
    await play.settled(page);
    const preferences = JSON.parse(Buffer.from(await play.storedBytes(page, "/data/preferences.json")).toString("utf8"));
    assert.deepEqual(preferences.rated, { int: 1 });
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});
