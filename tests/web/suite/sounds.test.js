// The sounds in an engine that cannot decode the site's first format: the page falls back to the next
// one, and the game is heard all the same.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const h = require("../support/harness");

test("an engine without Opus plays the MP3 sounds", { timeout: 60000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, null);
    await page.evaluateOnNewDocument(() => {
      // As an engine that says it may play Ogg Opus and then fails to decode it.
      for (const Context of [window.OfflineAudioContext, window.AudioContext]) {
        const decode = Context.prototype.decodeAudioData;
        Context.prototype.decodeAudioData = function (bytes, ...callbacks) {
          const head = new TextDecoder().decode(new Uint8Array(bytes, 0, 4));
          if (head !== "OggS") return decode.call(this, bytes, ...callbacks);
          const error = new DOMException("Unable to decode audio data", "EncodingError");
          if (callbacks[1]) callbacks[1](error);
          return Promise.reject(error);
        };
      }
    });
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu", 20000);
    await h.tapText(page, "Easy");
    await page.waitForFunction(() => window.tessarineTest.sounds.includes("button-click.wav"), { timeout: 5000 });
    const sent = server.sent.map((request) => request.path).filter((file) => file.startsWith("/assets/sounds/"));
    for (const name of ["button-click", "click", "win"]) assert.ok(sent.includes(`/assets/sounds/${name}.mp3`), `${name}.mp3 was fetched: ${sent}`);
    const log = await page.evaluate(() => window.tessarineTest.log);
    assert.equal(log.filter((line) => /cannot be decoded as \.opus: trying \.mp3/.test(line)).length, 3, log.join("\n"));
    assert.deepEqual(log.filter((line) => /^Warning/.test(line)), []);
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});

// A running audio context mixes silence for as long as the page is open: it rests a second after the
// last sound, and the next touch wakes it for the sound that touch sets off.
test("the audio rests a second after the last sound and wakes for the next", { timeout: 60000 }, async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const { page, problems } = await h.openPhonePage(browser, null);
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu", 20000);
    await h.tapText(page, "Easy");
    await page.waitForFunction(() => window.tessarineTest.sounds.length === 1, { timeout: 5000 });
    await page.waitForFunction(() => window.tessarineTest.audioState() === "running", { timeout: 5000 });
    await page.waitForFunction(() => window.tessarineTest.audioState() === "suspended", { timeout: 5000 });
    await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5"), "the tutorial");
    await h.tapSprite(page, "icons/next");
    await page.waitForFunction(() => window.tessarineTest.sounds.length === 2, { timeout: 5000 });
    await page.waitForFunction(() => window.tessarineTest.audioState() === "running", { timeout: 5000 });
    assert.deepEqual(problems, []);
  } finally {
    await close();
    server.stop();
  }
});
