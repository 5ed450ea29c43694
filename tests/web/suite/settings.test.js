// The Settings page in the browser, on the phone profile: its defaults follow the browser (a reduced-
// motion wish, a phone's vibration), its rows change what they say and outlive the page, and a turn
// vibrates.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const h = require("../support/harness");

// Every navigator.vibrate call, in order, kept for the test; an engine without it keeps none.
const recordVibrations = () => {
  window.tessarineVibrations = [];
  if (typeof navigator.vibrate !== "function") return;
  const vibrate = navigator.vibrate.bind(navigator);
  navigator.vibrate = (pattern) => {
    window.tessarineVibrations.push(pattern);
    return vibrate(pattern);
  };
};

const rowValue = (record, label) => {
  const name = record.ui.find((element) => element.kind === "text" && element.text === label);
  if (!name) return null;
  const value = record.ui.find((element) => element.kind === "text" && element.text !== label && Math.abs(element.top - name.top) < 2 &&
                                             element.left >= name.left && ["On", "Off"].includes(element.text));
  return value ? value.text : null;
};

test("settings follow the browser and a turn vibrates", async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser);
    // An engine that cannot be told the wish is checked against what it says itself.
    const told = await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]).then(() => true, () => false);
    await page.evaluateOnNewDocument(recordVibrations);
    await page.goto(`${server.url}?test=1`, { waitUntil: "load" });
    const wish = told || (await page.evaluate(() => matchMedia("(prefers-reduced-motion: reduce)").matches));
    // Chromium on the phone profile has the motor; an engine without navigator.vibrate has none.
    const motor = await page.evaluate(() => typeof navigator.vibrate === "function" && matchMedia("(pointer: coarse)").matches);
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "the main menu");
    await h.tapSprite(page, "icons/settings");
    const record = await h.waitForRecord(page, (r) => h.showsText(r, "Settings") && h.showsText(r, "Swap turns"), "the Settings page");
    assert.equal(rowValue(record, "Reduce motion"), wish ? "On" : "Off", "the browser's reduced-motion wish is the default");
    assert.equal(rowValue(record, "Vibration"), motor ? "On" : null, "a phone vibrates by default; without a motor there is no row");
    assert.equal(rowValue(record, "Animate turns"), "Off");
    await h.tapText(page, "Left-handed");
    await h.waitForRecord(page, (r) => rowValue(r, "Left-handed") === "On", "left-handed switched on");
    await h.tapText(page, "Back");

    // The tutorial comes first on a fresh profile; a tap on a piece of the board then vibrates briefly.
    await h.tapText(page, "Easy");
    await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5"), "the tutorial");
    await h.tapText(page, "SKIP");
    const board = await h.waitForRecord(page, (r) => r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")), "the board");
    const piece = board.sprites.find((s) => s.sprite && s.sprite.startsWith("tiles/"));
    await h.tapPixels(page, piece.left + piece.width / 2, piece.top + piece.height / 2);
    await h.pause(300);
    const pulses = await page.evaluate(() => window.tessarineVibrations);
    assert.deepEqual(pulses, motor ? [12] : []);

    // The choice outlives the page, in the browser's storage like the progress.
    await page.reload({ waitUntil: "load" });
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "the main menu again");
    await h.tapSprite(page, "icons/settings");
    await h.waitForRecord(page, (r) => rowValue(r, "Left-handed") === "On", "left-handed still on after a reload");
    assert.deepEqual(problems, []);

    // A browser without a touch screen and without the reduced-motion wish: no vibration row, motion on.
    const desk = await browser.newPage();
    await desk.setViewport({ width: 540, height: 960 });
    await desk.goto(`${server.url}?test=1`, { waitUntil: "load" });
    await h.waitForRecord(desk, (r) => h.showsText(r, "Easy"), "the main menu on a desktop browser");
    const gear = (await h.waitForRecord(desk, (r) => h.showsSprite(r, "icons/settings"), "the gear")).ui.find((e) => e.sprite === "icons/settings");
    await desk.mouse.click(gear.left + gear.width / 2, gear.top + gear.height / 2);
    const settings = await h.waitForRecord(desk, (r) => h.showsText(r, "Reduce motion"), "the Settings page on a desktop browser");
    assert.equal(rowValue(settings, "Reduce motion"), "Off");
    assert.equal(h.showsText(settings, "Vibration"), false);
  } finally {
    await close();
    server.stop();
  }
});
