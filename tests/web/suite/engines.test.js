// The journeys every player makes, in each of the three engines a phone's browser is built on: Chromium,
// Firefox (ESR) and WebKit (WebKitGTK's MiniBrowser, as every iPhone browser is WebKit). One profile per
// engine, the steps in order as a player's visits go. TESSARINE_ENGINES picks engines (all by default).
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");
const png = require("../support/png");
const { animationFramesAsked, boardPieces, statsLine } = require("../support/play");

const tool = process.env.TESSARINE_TOOL || path.resolve(__dirname, "../../../build/debug/apps/tessarine-tool/tessarine-tool");
const levelPlan = (difficulty, level) => JSON.parse(execFileSync(tool, ["level", difficulty, String(level)], { encoding: "utf8" }));

// Steps that fail in an engine for a fault of the page that is being mended beside this suite: they
// still run and report, without failing the run, until the mend lands.
const knownFaults = {
  all: {},
};
const knownFault = (engine, step) => (knownFaults[engine] && knownFaults[engine][step]) || knownFaults.all[step] || false;

const hasBoard = (record, levelText) => h.showsText(record, levelText) && record.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/"));

async function waitForBoard(page, levelText) {
  await h.waitForRecord(page, (r) => hasBoard(r, levelText), `the board of ${levelText}`, 20000);
  await h.pause(700);  // the board's pieces have come to rest
  return h.waitForRecord(page, () => true, "a frame");
}

async function tapPiece(page, piece) {
  await h.tapPixels(page, piece.left + piece.width / 2, piece.top + piece.height / 2);
  await h.pause(350);  // a quarter turn takes its time; the next tap finds the piece at rest
}

const toMenu = (page) => h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu", 20000);

// From a game screen back to the menu, as the back key does, in the tab the player has in front.
async function backToMenu(page) {
  if (page.bringToFront) await page.bringToFront();
  await page.keyboard.press("Escape");
  return toMenu(page);
}

const settled = (page) => page.evaluate(() => window.tessarineTest.storageSettled());

async function openDifficulty(page, name, levelText) {
  await h.tapText(page, name);
  const first = await h.waitForRecord(page, (r) => h.showsText(r, "1 / 5") || hasBoard(r, levelText), `the tutorial or ${name}`, 20000);
  if (h.showsText(first, "1 / 5")) {
    for (let step = 1; step <= 4; ++step) {
      await h.waitForRecord(page, (r) => h.showsText(r, `${step} / 5`), `tutorial page ${step}`);
      await h.tapSprite(page, "icons/next");
    }
    await h.waitForRecord(page, (r) => h.showsText(r, "5 / 5"), "the last tutorial page");
    await h.tapText(page, "PLAY");
  }
  return waitForBoard(page, levelText);
}

// The loader's bar as it fills: every value it showed until the loader went.
async function watchLoader(page) {
  const shown = [];
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    // The bar's value, and whether the loader has made way for the game (it fades out, then goes).
    const state = await page.evaluate(() => {
      const loader = document.getElementById("loader");
      return loader ? { value: Number(loader.getAttribute("aria-valuenow")), done: loader.classList.contains("done") } : { value: null, done: true };
    }).catch(() => undefined);
    if (state && typeof state.value === "number" && shown[shown.length - 1] !== state.value) shown.push(state.value);
    if (state && state.done) return shown;
    await h.pause(30);
  }
  throw new Error("the loader never went: " + shown.join(", "));
}

// The journeys in one engine, in a browser of their own with a fresh profile. Says whether the browser
// died on the way: a page process that dies ends a WebKit session, and every later step with it.
async function journeys(t, engineName, attempt) {
  const server = await h.startServer();
  const engine = await h.launchEngine(engineName);
  let died = null;
  const stepName = (name) => (attempt > 1 ? `${name} (again, in a new browser)` : name);
  const step = (name, work) => t.test(stepName(name), { todo: knownFault(engineName, name) }, async (inner) => {
    if (died) return inner.skip("the browser died at an earlier step");
    try {
      await work();
    } catch (error) {
      await h.pause(1000);  // a dying browser takes a moment to end its session
      if (attempt === 1 && !(await engine.alive())) {
        died = name;
        inner.todo("the browser died during this step: the journeys run again, from the start, in a new browser");
        for (const line of ["what the browser last wrote:", ...engine.output().split("\n")]) inner.diagnostic(line);
      }
      throw error;
    }
    if (knownFault(engineName, name)) inner.diagnostic("this step passes now: take it off the known faults above");
  });
  try {
    await journeySteps(engine, server, step);
  } finally {
    await engine.close();
    server.stop();
  }
  return died;
}

async function journeySteps(engine, server, step) {
  const address = server.url + "?test=1";
  let { page } = await engine.openTab(null);
  let level2Turns = null;
  const level1Plan = levelPlan("easy", 1);  // the taps still to make, as the journeys make them

  await step("the loader's bar fills as the module arrives, then the splash shows", async () => {
    server.slow["/tessarine.wasm"] = 2000;  // a slow network, so that the bar can be watched
    try {
      await page.goto(address);
      const shown = await watchLoader(page);
      assert.ok(shown.some((value) => value > 0 && value < 100), `the bar showed a share between: ${shown.join(", ")}`);
      assert.deepEqual(shown, [...shown].sort((a, b) => a - b), "the bar only grows");
      assert.equal(shown[shown.length - 1], 100, `the bar is full as the game starts: ${shown.join(", ")}`);
    } finally {
      delete server.slow["/tessarine.wasm"];
    }
    await h.waitForRecord(page, (r) => h.showsSprite(r, "branding/logo"), "the splash");
  });

  await step("the menu", async () => {
    await toMenu(page);
    await h.pause(1500);  // the buttons have come to rest
    const menu = await toMenu(page);
    for (const text of ["Tessarine", "Easy", "Medium", "Hard", "More"]) assert.ok(h.showsText(menu, text), text);
    const log = await page.evaluate(() => window.tessarineTest.log);
    assert.deepEqual(log.filter((line) => /^Warning/.test(line)), [], "no warnings on the way to the menu");
  });

  await step("the menu looks as it should", async () => {
    const menu = await toMenu(page);
    const shot = png.decode(await page.screenshot({ type: "png" }));
    const scale = shot.width / menu.width;
    const easy = menu.ui.find((element) => element.text === "Easy");
    const plate = menu.ui.find((element) => element.sprite === "ui/button" && Math.abs(element.top + element.height / 2 - (easy.top + easy.height / 2)) < 30);
    // The white plate of the button, beside its label.
    const button = png.pixel(shot, (plate.left + plate.width * 0.15) * scale, (plate.top + plate.height / 2) * scale);
    assert.ok(button.every((channel) => channel > 200), `the Easy button is light: ${button}`);
    // Its ends are round: the dark background shows at the corners of its box.
    const corner = png.pixel(shot, (plate.left + plate.width * 0.98) * scale, (plate.top + plate.height * 0.16) * scale);
    assert.ok(corner[0] < 150, `the background shows at the button's corner: ${corner}`);
    const screenCorner = png.pixel(shot, 5, shot.height - 5);
    assert.ok(screenCorner[0] < 90 && screenCorner[2] < 140, `the background is dark: ${screenCorner}`);
  });

  await step("a board, a tap that turns a piece and plays its click", async () => {
    const plan = level1Plan;
    const board = boardPieces(await openDifficulty(page, "Easy", "level 1"));
    assert.equal(board.columns, plan.columns);
    assert.equal(board.rows, plan.rows);
    const tile = plan.tiles.find((candidate) => candidate.solutionTaps > 0);
    const before = board.at(tile.column, tile.row);
    const sounds = await page.evaluate(() => window.tessarineTest.sounds.length);
    await tapPiece(page, before);
    const after = boardPieces(await h.waitForRecord(page, () => true, "a frame")).at(tile.column, tile.row);
    assert.notEqual(`${after.sprite}:${Math.round(after.degrees || 0)}`, `${before.sprite}:${Math.round(before.degrees || 0)}`, "the piece turned");
    await page.waitForFunction((count) => window.tessarineTest.sounds.length > count, { timeout: 5000 }, sounds);
    tile.solutionTaps -= 1;
    // The engine played the Opus sounds: it fetched no MP3.
    const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map((entry) => entry.name)
      .filter((name) => name.includes("/assets/sounds/")).map((name) => name.slice(name.lastIndexOf("/") + 1)).sort());
    assert.deepEqual(fetched, ["button-click.opus", "click.opus", "win.opus"]);
  });

  await step("every sound decodes in both of the site's formats", async () => {
    const lengths = await page.evaluate(async () => {
      const decoded = {};
      for (const name of ["button-click", "click", "win"]) {
        for (const extension of [".opus", ".mp3"]) {
          const bytes = await (await fetch("assets/sounds/" + name + extension)).arrayBuffer();
          const decoder = new (window.OfflineAudioContext || window.webkitOfflineAudioContext)(1, 1, 44100);
          const buffer = await new Promise((resolve, reject) => {
            const promise = decoder.decodeAudioData(bytes, resolve, reject);
            if (promise && promise.catch) promise.catch(reject);
          }).catch((error) => ({ duration: 0, error: String(error) }));
          decoded[name + extension] = buffer.duration;
        }
      }
      return decoded;
    });
    for (const [file, seconds] of Object.entries(lengths)) assert.ok(seconds > 0.02, `${file} decodes: ${seconds} s`);
    // The two formats of a sound last as long as each other.
    for (const name of ["button-click", "click", "win"]) {
      assert.ok(Math.abs(lengths[name + ".opus"] - lengths[name + ".mp3"]) < 0.08, `${name}: ${lengths[name + ".opus"]} s and ${lengths[name + ".mp3"]} s`);
    }
  });

  await step("an idle board sleeps: its clock moves on, and no animation frame is asked for", async () => {
    await h.pause(2500);  // the turning background is the compositor's by now
    const before = await statsLine(page);
    assert.equal(await animationFramesAsked(page, 2200), 0, "animation frames asked for");
    assert.notEqual(await statsLine(page), before, "the clock's second on the page");
  });

  await step("a solve: the water runs through, Next lights and leads to level 2", async () => {
    const plan = level1Plan;
    const start = await waitForBoard(page, "level 1");
    const board = boardPieces(start);
    for (const tile of plan.tiles) {
      for (let tap = 0; tap < tile.solutionTaps; ++tap) await tapPiece(page, board.at(tile.column, tile.row));
    }
    const nextButton = (record) => record.ui.filter((element) => element.sprite === "ui/button").pop();
    await h.waitForRecord(page, (r) => nextButton(r).filter !== nextButton(start).filter || nextButton(r).opacity !== nextButton(start).opacity,
                          "the Next button lit", 20000);
    await h.tapText(page, "Next");
    await waitForBoard(page, "level 2");
  });

  await step("a reload right after a move keeps level 2 with that move", async () => {
    const plan = levelPlan("easy", 2);
    const board = boardPieces(await waitForBoard(page, "level 2"));
    const turned = plan.tiles.find((tile) => tile.solutionTaps > 1);
    await tapPiece(page, board.at(turned.column, turned.row));
    level2Turns = boardPieces(await h.waitForRecord(page, () => true, "a frame")).turns;
    await page.reload();
    await toMenu(page);
    await h.tapText(page, "Easy");
    assert.deepEqual(boardPieces(await waitForBoard(page, "level 2")).turns, level2Turns);
  });

  await step("two tabs keep each other's progress", async () => {
    // Tab A is on Easy level 2; tab B plays Hard; both go back to the menu.
    const second = await engine.openTab(address);
    const other = second.page;
    try {
      await toMenu(other);
      const hardPlan = levelPlan("hard", 1);
      const hard = boardPieces(await openDifficulty(other, "Hard", "level 1"));
      const tile = hardPlan.tiles.find((candidate) => candidate.solutionTaps > 0);
      await tapPiece(other, hard.at(tile.column, tile.row));
      const hardTurns = boardPieces(await h.waitForRecord(other, () => true, "a frame")).turns;
      await backToMenu(other);
      await settled(other);
      await backToMenu(page);
      await settled(page);
      // A fresh start of tab A finds both difficulties as the two tabs left them.
      await page.reload();
      await toMenu(page);
      await h.tapText(page, "Hard");
      assert.deepEqual(boardPieces(await waitForBoard(page, "level 1")).turns, hardTurns, "tab B's Hard move is kept");
      await backToMenu(page);
      await h.tapText(page, "Easy");
      assert.deepEqual(boardPieces(await waitForBoard(page, "level 2")).turns, level2Turns, "tab A's Easy progress is kept");
    } finally {
      await other.close();
    }
  });

  await step("with the network gone, the game starts from the service worker", async () => {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    });
    server.goOffline();
    try {
      await page.reload();
      await toMenu(page);
      await h.tapText(page, "Easy");
      await waitForBoard(page, "level 2");
    } finally {
      server.goOnline();
    }
  });
}

// A browser that dies mid-journey gets one more try from the start; a second death fails the run, as
// does every step that fails with the browser alive.
for (const engineName of h.enginesToRun()) {
  test(`the core journeys in ${engineName}`, { timeout: 840000 }, async (t) => {
    const died = await journeys(t, engineName, 1);
    if (died) {
      t.diagnostic(`the ${engineName} browser died at "${died}"; the journeys ran again in a new browser`);
      assert.equal(await journeys(t, engineName, 2), null);
    }
  });
}
