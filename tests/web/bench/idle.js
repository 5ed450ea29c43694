// What the web build costs while nothing moves, in Debian's headless Chromium on the phone profile
// (390 x 844 at 3x, touch), beside a blank page measured in the same run as the floor:
//   1. the main thread's busy share over ten seconds on an idle Hard board, on the idle menu, on a
//      blank page and on the board's floor, a page that changes only what the idle board shows
//      changing (Chromium's own TaskDuration counter), with the animation-frame callbacks and style
//      recalculations counted meanwhile;
//   2. the animation frames of the menu while the site holds back the information pages the game fetches
//      as it starts (a slow network): the loop sleeps until their answer;
//   3. the time from a tap on a piece of an idle board to the first frame painted after the page has
//      turned its picture (the touch event's own time stamp to the animation frame after the change),
//      the median and the slowest of a number of taps, each after a second at rest.
// Usage: node tests/web/bench/idle.js [--runs N] [--site DIR]   (build the web preset first)
// TESSARINE_SITE or --site measures another build's site (an older commit's, for a before figure).
"use strict";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
if (option("--site")) process.env.TESSARINE_SITE = require("node:path").resolve(option("--site"));
const h = require("../support/harness");

const runs = Number(option("--runs", 1));
const seconds = 10;
const taps = 12;

// Counts the animation-frame callbacks the page asks for, before its own script runs.
const countFrames = () => {
  window.__idle = { frames: 0 };
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => ask((time) => {
    window.__idle.frames += 1;
    callback(time);
  });
};

async function busy(page) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metrics = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const framesNow = () => page.evaluate(() => (window.__idle ? window.__idle.frames : 0));
  const start = await metrics();
  const startFrames = await framesNow();
  const startWall = Date.now();
  await h.pause(seconds * 1000);
  const end = await metrics();
  const wall = (Date.now() - startWall) / 1000;
  const result = {
    share: (end.TaskDuration - start.TaskDuration) / wall,
    frames: (await framesNow()) - startFrames,
    styles: end.RecalcStyleCount - start.RecalcStyleCount,
  };
  await session.detach();
  return result;
}

// A page at rest asks for at most the clock's one animation frame a second. On a loaded machine a
// scene's entrance can still be settling after the first few seconds, and its frames are no idle cost.
async function atRest(page, name) {
  const framesNow = () => page.evaluate(() => window.__idle.frames);
  await h.pause(3000);
  let last = await framesNow();
  let quietSeconds = 0;
  for (let second = 0; quietSeconds < 2; ++second) {
    if (second === 20) {
      console.log(`${name}: not at rest after 23 s; measured as it is`);
      return;
    }
    await h.pause(1000);
    const now = await framesNow();
    quietSeconds = now - last <= 1 ? quietSeconds + 1 : 0;
    last = now;
  }
}

async function open(browser, url) {
  const { page } = await h.openPhonePage(browser, null);
  await page.evaluateOnNewDocument(countFrames);
  await page.goto(url, { waitUntil: "load" });
  return page;
}

async function hardBoard(browser, url) {
  const page = await open(browser, url + "?test=1");
  await h.tapText(page, "Hard");
  const first = await h.waitForRecord(page, (r) => h.showsText(r, "SKIP") || h.showsText(r, "level 1"), "the tutorial or the board", 20000);
  if (h.showsText(first, "SKIP")) await h.tapText(page, "SKIP");
  await h.waitForRecord(page, (r) => h.showsText(r, "Hard") && r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")), "the Hard board");
  await atRest(page, "the Hard board");
  return page;
}

async function menu(browser, url) {
  const page = await open(browser, url + "?test=1");
  await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "the menu", 20000);
  return page;
}

async function idleMenu(browser, url) {
  const page = await menu(browser, url);
  await atRest(page, "the menu");
  return page;
}

async function blankPage(browser) {
  const { page } = await h.openPhonePage(browser, null);
  await page.evaluateOnNewDocument(countFrames);
  await page.setContent("<!DOCTYPE html><body style='margin:0;background:#0d1726'></body>");
  await h.pause(2000);
  return page;
}

// The idle board's own floor: a page that does what an idle Hard board shows changing and nothing of
// the game. As many pictures of the board's sheet stand at rest as the board shows; a background turns 2
// degrees a second in steps of a page pixel at the screen's corner, handed to the compositor as the game
// hands its own; a line's clock counts its last digit of the seconds on the compositor, as the game's
// page does, and its words are written anew each ten seconds in a timer, as the game's loop wakes and
// draws then. What the Hard board costs above this page is the game's own.
async function boardFloorPage(browser, url) {
  const { page } = await h.openPhonePage(browser, null);
  // The game's own viewport, and a surface that clips its pictures as the game's does.
  await page.setContent(`<!DOCTYPE html><meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
    <base href="${url}"><body style="margin:0;overflow:hidden;background:#0d1726">
    <div id="surface" style="position:fixed;inset:0;overflow:hidden;contain:strict"></div></body>`);
  await page.evaluate(countFrames);
  await page.evaluate(() => {
    const surface = document.getElementById("surface");
    const place = (left, top, degrees) => `translate(${left}px, ${top}px) rotate(${degrees}deg)`;
    const picture = (address, left, top, side) => {
      const image = document.createElement("img");
      image.src = address;
      image.style.cssText = `position:absolute;left:0;top:0;width:${side}px;height:${side}px;transform:${place(left, top, 0)}`;
      return surface.appendChild(image);
    };
    const reach = Math.hypot(innerWidth, innerHeight) / 2;
    const [left, top] = [innerWidth / 2 - reach, innerHeight / 2 - reach];
    picture("assets/sprites-menu.svg#background.game", left, top, 2 * reach).animate(
      [{ transform: place(left, top, 0) }, { transform: place(left, top, 360) }],
      { duration: 180000, iterations: Infinity, easing: `steps(${Math.ceil(2 * Math.PI * reach)})` });
    const pieces = ["ew", "ns", "ne", "se", "sw", "nw", "nes", "nsw", "wne", "swne"];
    for (let i = 0; i < 120; ++i) picture(`assets/sprites-board.svg#tiles.${pieces[i % pieces.length]}`, 20 + (i % 9) * 39, 110 + Math.floor(i / 9) * 39, 39);
    const line = surface.appendChild(document.createElement("div"));
    line.style.cssText = "position:absolute;left:0;top:0;width:390px;height:40px;display:flex;align-items:center;justify-content:center;" +
                         "white-space:pre-wrap;line-height:1.15;contain:size layout;transform:translate(0px, 60px);color:#e8eef6;font:20px sans-serif";
    let second = 0;
    const writeWords = () => {
      const digit = second % 10;
      const count = document.createElement("span");
      count.style.cssText = "position:relative;visibility:hidden";
      count.textContent = String(digit);
      const column = count.appendChild(document.createElement("span")).appendChild(document.createElement("span"));
      column.parentNode.style.cssText = "position:absolute;left:0;right:0;top:0;bottom:0;overflow:hidden;visibility:visible;line-height:normal";
      column.style.cssText = "display:block;white-space:pre";
      column.textContent = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9";
      const words = document.createElement("span");
      words.append(`0 moves · ${Math.floor(second / 60)}:${Math.floor((second % 60) / 10)}`, count, " · par 41");
      line.replaceChildren(words);
      column.animate([{ transform: `translateY(${-digit * 10}%)` }, { transform: "translateY(-90%)" }],
                     { duration: (9 - digit) * 1000, easing: `steps(${9 - digit})`, fill: "both" });
    };
    writeWords();
    setInterval(() => {
      second += 10;
      writeWords();
    }, 10000);
  });
  await h.pause(3000);
  return page;
}

// The information pages' files, held back by the server for longer than the count runs.
const heldBack = Object.fromEntries(["about.html", "credits.html", "style.css", "logo.png", "brackwyn.png"].map((name) => ["/assets/html/" + name, 12000]));
const heldSeconds = 5;

async function menuWhileFetchesAreOut(browser, url) {
  // No wait for rest here: the count must end before the server lets the files go.
  const page = await menu(browser, url);
  await h.pause(3000);
  const before = await page.evaluate(() => window.__idle.frames);
  await h.pause(heldSeconds * 1000);
  const frames = (await page.evaluate(() => window.__idle.frames)) - before;
  await page.close();
  return frames;
}

// A tap on the middle piece of the board; the time from the touch to the first painted frame after the
// piece's picture changed.
async function tapLatency(page) {
  const record = await h.waitForRecord(page, () => true, "a frame");
  const pieces = record.sprites.filter((s) => s.sprite && s.sprite.startsWith("tiles/"));
  const piece = pieces[Math.floor(pieces.length / 2)];
  const samples = [];
  for (let i = 0; i < taps; ++i) {
    await h.pause(1000);
    await page.evaluate(() => {
      const surface = document.getElementById("game");
      window.__tap = new Promise((resolve) => {
        let touched = 0;
        surface.addEventListener("touchstart", (event) => { touched = event.timeStamp; }, { once: true, capture: true });
        const seen = new MutationObserver(() => {
          if (!touched) return;
          seen.disconnect();
          requestAnimationFrame((painted) => resolve(painted - touched));
        });
        seen.observe(surface, { subtree: true, attributes: true, attributeFilter: ["src", "style"] });
      });
    });
    await h.tapPixels(page, piece.left + piece.width / 2, piece.top + piece.height / 2);
    samples.push(await page.evaluate(() => window.__tap));
  }
  samples.sort((a, b) => a - b);
  return { median: samples[Math.floor(samples.length / 2)], slowest: samples[samples.length - 1] };
}

const percent = (value) => (value * 100).toFixed(2) + " %";
const line = (name, m) => console.log(`${name.padEnd(18)} busy ${percent(m.share).padStart(8)}  animation frames ${String(m.frames).padStart(4)}  style recalculations ${String(m.styles).padStart(4)}`);

(async () => {
  const { browser, close } = await h.launchBrowser();
  const server = await h.startServer();
  const slowServer = await h.startServer({ slow: heldBack });
  try {
    console.log(`site: ${h.siteDir}; ${seconds} s idle each, phone profile`);
    for (let run = 1; run <= runs; ++run) {
      if (runs > 1) console.log(`run ${run}`);
      const board = await hardBoard(browser, server.url);
      line("idle Hard board", await busy(board));
      const latency = await tapLatency(board);
      await board.close();
      const menu = await idleMenu(browser, server.url);
      line("idle menu", await busy(menu));
      await menu.close();
      const blank = await blankPage(browser);
      line("blank page (floor)", await busy(blank));
      await blank.close();
      const boardFloor = await boardFloorPage(browser, server.url);
      line("the board's floor", await busy(boardFloor));
      await boardFloor.close();
      const held = await menuWhileFetchesAreOut(browser, slowServer.url);
      console.log(`menu, pages held  animation frames ${String(held).padStart(4)} in ${heldSeconds} s while the information pages' fetches are out`);
      console.log(`tap to picture     median ${latency.median.toFixed(1)} ms, slowest ${latency.slowest.toFixed(1)} ms of ${taps} taps`);
    }
  } finally {
    server.stop();
    slowServer.stop();
    await close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
