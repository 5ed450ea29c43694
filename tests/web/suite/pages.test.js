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
