// The about and credits pages in their frame: the back gesture and the back key after them.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const h = require("../support/harness");
const play = require("../support/play");

const pageShown = (record) => record.views.some((view) => view.shown);

async function openAboutWindow(page) {
  await h.tapText(page, "More");
  await h.tapLastText(page, "About");
  await h.waitForRecord(page, (r) => h.showsText(r, "Credits") && pageShown(r), "the about window with its page");
}

// The frame's page has loaded (its links are handed back once it has).
async function frameSettled(page, file) {
  const frameElement = await page.waitForSelector("#game iframe[style*='display: block']");
  for (let attempt = 0; attempt < 20; ++attempt) {
    try {
      const frame = await frameElement.contentFrame();
      await frame.waitForFunction((file) => document.readyState === "complete" && location.pathname.endsWith(file) &&
                                            [...document.links].every((a) => a.getAttribute("href").startsWith("tessarine-app:")),
                                  { timeout: 5000 }, file);
      return { frame, frameElement };
    } catch (error) {
      if (!/context was destroyed|detached|Waiting failed/i.test(String(error))) throw error;
      await h.pause(150);
    }
  }
  throw new Error("the frame never showed " + file);
}

test("the information pages add nothing to the history: the back gesture and Quit still work after them", { timeout: 120000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const before = server.url + "assets/html/credits.html";
    const { page, problems } = await h.openPhonePage(browser, before);
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await play.toMenu(page);
    const length = await page.evaluate(() => history.length);
    await openAboutWindow(page);
    for (const [button, file] of [["Credits", "credits.html"], ["About", "about.html"], ["Credits", "credits.html"]]) {
      await h.tapLastText(page, button);
      await frameSettled(page, file);
    }
    await h.tapText(page, "Close");
    await h.waitForRecord(page, (r) => !pageShown(r) && !h.showsText(r, "Close") && h.showsText(r, "How to Play"), "the about window closed");
    assert.equal(await page.evaluate(() => history.length), length, "the pages added history entries");
    // A game, then one back gesture is back on the menu.
    await h.tapText(page, "Back");
    await play.openBoard(page, "Easy");
    await page.evaluate(() => history.back());
    await play.toMenu(page);
    // Quit steps back to the page before the game.
    await page.keyboard.press("Escape");
    await h.tapText(page, "Quit");
    await page.waitForFunction((url) => location.href === url, { timeout: 10000 }, before);
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

test("the back key closes the about window while the page inside it has the focus", { timeout: 120000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, server.url + "?test=1");
    await play.toMenu(page);
    await openAboutWindow(page);
    const { frame, frameElement } = await frameSettled(page, "about.html");
    // A tap on the page's text, away from its links, gives the page the focus.
    const box = await frameElement.boundingBox();
    await page.mouse.click(box.x + 12, box.y + 12);
    assert.ok(await frame.evaluate(() => document.hasFocus()), "the page inside has the focus");
    await page.keyboard.press("Escape");
    await h.waitForRecord(page, (r) => !pageShown(r) && !h.showsText(r, "Close") && h.showsText(r, "How to Play"), "the about window closed");
    // The game has the keys again: the next back key leaves the more buttons.
    await page.keyboard.press("Escape");
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && !h.showsText(r, "Back"), "the main buttons");
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

const pageFiles = ["about.html", "credits.html", "style.css", "brackwyn.png", "logo.png"];
const copiesKept = async (page) => {
  const stored = await play.storedPaths(page);
  return pageFiles.filter((file) => stored.includes("/data/html/" + file));
};
async function waitForCopies(page, expected) {
  for (let attempt = 0; attempt < 100; ++attempt) {
    const kept = await copiesKept(page);
    if (kept.length === expected.length) return kept;
    await h.pause(100);
  }
  return copiesKept(page);
}
const gameLog = (page) => page.evaluate(() => window.tessarineTest.log);

// The module carries no pages: the game fetches the site's, as a first visit, and again from the offline
// copy with the network gone.
test("the game fetches its pages from the site into its data folder, online and offline", { timeout: 120000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, server.url + "?test=1");
    await play.toMenu(page);
    assert.deepEqual(await waitForCopies(page, pageFiles), pageFiles, "the browser's storage keeps the game's copies");
    for (const file of pageFiles) {
      assert.ok(server.sent.some((request) => request.path === "/assets/html/" + file), "fetched from the site: " + file);
      const site = [...new Uint8Array(await (await fetch(server.url + "assets/html/" + file)).arrayBuffer())];
      assert.deepEqual(await play.storedBytes(page, "/data/html/" + file), site, "the copy is the site's " + file);
    }
    assert.equal((await gameLog(page)).filter((line) => /Couldn't copy|Cannot fetch/.test(line)).length, 0);

    // Offline, with the copies gone from the storage: the next start fetches them from the offline copy.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    });
    await page.evaluate((files) => new Promise((resolve, reject) => {
      const opening = indexedDB.open("/data");
      opening.onerror = () => reject(new Error(String(opening.error)));
      opening.onsuccess = () => {
        const db = opening.result;
        const store = db.transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA");
        for (const file of files) store.delete("/data/html/" + file);
        store.transaction.oncomplete = () => { db.close(); resolve(); };
        store.transaction.onerror = () => reject(new Error(String(store.transaction.error)));
      };
    }), pageFiles);
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: "load" });
      await play.toMenu(page);
      assert.deepEqual(await waitForCopies(page, pageFiles), pageFiles, "the copies, from the offline copy of the site");
      assert.equal((await gameLog(page)).filter((line) => /Couldn't copy|Cannot fetch/.test(line)).length, 0);
    } finally {
      await page.setOfflineMode(false);
    }
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

test("a page the site does not give is skipped with a log line; the others are copied and the menu plays on", { timeout: 120000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page } = await h.openPhonePage(browser, "about:blank");
    await page.setRequestInterception(true);
    page.on("request", (request) => (request.url().endsWith("/assets/html/credits.html") ? request.abort() : request.continue()));
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await play.toMenu(page);
    const others = pageFiles.filter((file) => file !== "credits.html");
    assert.deepEqual(await waitForCopies(page, others), others);
    await page.waitForFunction(() => window.tessarineTest.log.some((line) => line.includes("Couldn't copy: credits.html")), { timeout: 10000 });
    assert.ok((await gameLog(page)).some((line) => /Cannot fetch '.*assets\/html\/credits\.html'/.test(line)), "the log says which fetch failed");
    await openAboutWindow(page);
    await frameSettled(page, "about.html");
  } finally {
    await close();
    server.stop();
  }
});
