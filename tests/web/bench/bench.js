// Measures the web build in Debian's headless Chromium on the phone profile and prints four figures:
//   1. the bytes a first visit is sent, compressed as a static host would (gzip), before the menu is
//      playable and in all, page and service worker;
//   2. the time from navigation to the first drawn frame and to the first drawn menu frame;
//   3. the main thread's busy share while an idle Hard board shows, beside a peer page that turns one
//      large layer with a CSS transform, measured in the same run;
//   4. the JavaScript and WebAssembly heap while 100 levels are played through;
//   5. the time the web build's solver takes to work out the par of a level, in a page (when built:
//      cmake --build --preset web --target par-times).
// Usage: node bench/bench.js [levels]   (build the web preset and the native debug tool first)
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const h = require("../support/harness");

const levels = Number(process.argv[2] || 100);
const tool = process.env.TESSARINE_TOOL || path.resolve(__dirname, "../../../build/debug/apps/tessarine-tool/tessarine-tool");
const kilobytes = (bytes) => (bytes / 1024).toFixed(0) + " KiB";
const parTimes = path.resolve(__dirname, "../../../build/web/bench/web/par-times.js");

// Sizes of what the static server sent: the body as it went (gzip where the host compresses), and the
// file's own size.
const wireBytes = (requests) => requests.reduce((sum, request) => sum + request.bytes, 0);
function fileBytes(requests) {
  return requests.reduce((sum, request) => {
    const file = path.join(h.siteDir, request.path.endsWith("/") ? request.path + "index.html" : request.path);
    return sum + (fs.existsSync(file) ? fs.statSync(file).size : 0);
  }, 0);
}

async function firstVisit(browser) {
  const server = await h.startServer();
  try {
    const { page } = await h.openPhonePage(browser, server.url + "?test=1");
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "the menu", 20000);
    const beforeMenu = wireBytes(server.sent.filter((request) => request.status === 200));
    // The service worker, registered once the menu shows, keeps the rest of the site.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    });
    await h.pause(2000);
    const seen = await page.evaluate(() => window.tessarineTest.firstSeen);
    const bodies = server.sent.filter((request) => request.status === 200);
    const gzip = wireBytes(bodies);
    const raw = fileBytes(bodies);
    const again = server.sent.length - bodies.length;
    await page.close();
    return { beforeMenu, gzip, raw, files: bodies.length, revalidated: again, firstFrame: seen["branding/logo"], menuFrame: seen["Easy"] };
  } finally {
    server.stop();
  }
}

async function repeatVisitFrames(browser, url) {
  const { page } = await h.openPhonePage(browser, url + "?test=1");
  await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "the menu", 20000);
  const seen = await page.evaluate(() => window.tessarineTest.firstSeen);
  await page.close();
  return { firstFrame: seen["branding/logo"], menuFrame: seen["Easy"] };
}

// The main thread's task time over a stretch of wall time, from Chromium's own counters.
async function busyShare(page, seconds) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const taskTime = async () => (await session.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
  const startTask = await taskTime();
  const startWall = Date.now();
  await h.pause(seconds * 1000);
  const share = (await taskTime() - startTask) / ((Date.now() - startWall) / 1000);
  await session.detach();
  return share;
}

async function idleHardBoard(browser, url) {
  const { page } = await h.openPhonePage(browser, url + "?test=1");
  await h.tapText(page, "Hard");
  const first = await h.waitForRecord(page, (r) => h.showsText(r, "SKIP") || h.showsText(r, "level 1"), "the tutorial or the board", 20000);
  if (h.showsText(first, "SKIP")) await h.tapText(page, "SKIP");
  await h.waitForRecord(page, (r) => h.showsText(r, "Hard") && r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")), "the Hard board");
  await h.pause(2000);
  const share = await busyShare(page, 10);
  await page.close();
  return share;
}

async function peerTurningLayer(browser) {
  const { page } = await h.openPhonePage(browser, null);
  await page.setContent(`<!DOCTYPE html><body style="margin:0;background:#0d1726;overflow:hidden">
    <img src="data:image/svg+xml,${encodeURIComponent(fs.readFileSync(path.resolve(__dirname, "../../../assets/sprites/background/game.svg"), "utf8"))}"
         style="position:absolute;left:-270px;top:-43px;width:930px;height:930px;animation:turn 60s linear infinite">
    <style>@keyframes turn { to { transform: rotate(360deg); } }</style></body>`);
  await h.pause(2000);
  const share = await busyShare(page, 10);
  await page.close();
  return share;
}

// A piece's open sides after some quarter turns clockwise, as a set of the letters n, e, s, w.
function turned(open, taps) {
  const order = ["north", "east", "south", "west"];
  return new Set(open.map((side) => order[(order.indexOf(side) + taps) % 4][0]));
}

// Quick taps may meet a piece still turning; any piece not yet as the solution wants it is tapped again.
async function settleTaps(page, plan, columns, rows, size) {
  for (let round = 0; round < 12; ++round) {
    await h.pause(250);
    const record = await h.waitForRecord(page, () => true, "a frame");
    const pieces = record.sprites.filter((sprite) => sprite.sprite && sprite.sprite.startsWith("tiles/"));
    const wrong = plan.tiles.filter((tile) => {
      const piece = pieces.find((candidate) => Math.round(candidate.left) === columns[tile.column] && Math.round(candidate.top) === rows[tile.row]);
      const shown = new Set(piece.sprite.slice("tiles/".length));
      const wanted = turned(tile.open, tile.solutionTaps);
      return shown.size !== wanted.size || [...wanted].some((side) => !shown.has(side));
    });
    if (wrong.length === 0) return;
    for (const tile of wrong) {
      await h.tapPixels(page, columns[tile.column] + size / 2, rows[tile.row] + size / 2);
      await h.pause(150);
    }
  }
}

async function heapOverLevels(browser, url, count) {
  const { page } = await h.openPhonePage(browser, url + "?test=1");
  const session = await page.createCDPSession();
  const measure = async () => {
    await session.send("HeapProfiler.collectGarbage");
    const js = (await session.send("Runtime.getHeapUsage")).usedSize;
    const wasm = await page.evaluate(() => window.tessarineTest.heapInUse());
    const wasmMemory = await page.evaluate(() => window.tessarineTest.heapSize());
    return { js, wasm, wasmMemory, nodes: await page.evaluate(() => document.getElementsByTagName("*").length) };
  };
  await h.tapText(page, "Easy");
  const first = await h.waitForRecord(page, (r) => h.showsText(r, "SKIP") || h.showsText(r, "level 1"), "the tutorial or the board", 20000);
  if (h.showsText(first, "SKIP")) await h.tapText(page, "SKIP");
  const samples = [];
  for (let level = 1; level <= count; ++level) {
    const record = await h.waitForRecord(page, (r) => h.showsText(r, `level ${level}`) && r.sprites.some((s) => s.sprite && s.sprite.startsWith("tiles/")),
                                         `level ${level}`, 20000);
    await h.pause(500);
    const rested = await h.waitForRecord(page, () => true, "a frame");
    if (level === 1 || level % 25 === 0) samples.push({ level, ...(await measure()) });
    const plan = JSON.parse(execFileSync(tool, ["level", "easy", String(level)], { encoding: "utf8" }));
    const tiles = rested.sprites.filter((sprite) => sprite.sprite && sprite.sprite.startsWith("tiles/"));
    const columns = [...new Set(tiles.map((tile) => Math.round(tile.left)))].sort((a, b) => a - b);
    const rows = [...new Set(tiles.map((tile) => Math.round(tile.top)))].sort((a, b) => b - a);
    const size = tiles[0].width;
    for (const tile of plan.tiles) {
      for (let tap = 0; tap < tile.solutionTaps; ++tap) {
        await h.tapPixels(page, columns[tile.column] + size / 2, rows[tile.row] + size / 2);
        await h.pause(60);
      }
    }
    await settleTaps(page, plan, columns, rows, size);
    const nextButton = (r) => r.ui.filter((element) => element.sprite === "ui/button").pop();
    await h.waitForRecord(page, (r) => nextButton(r).filter !== nextButton(record).filter || nextButton(r).opacity !== nextButton(record).opacity,
                          `level ${level} solved`, 20000);
    await h.tapText(page, "Next");
  }
  await h.waitForRecord(page, (r) => h.showsText(r, `level ${count + 1}`), `level ${count + 1}`, 20000);
  samples.push({ level: count + 1, ...(await measure()) });
  await page.close();
  return samples;
}

// The par timings of the web build's solver (bench/web/ParTimes.cpp), run in a phone page: one line
// for each difficulty. Null when the timing program was not built.
async function parInAPage(browser) {
  if (!fs.existsSync(parTimes)) return null;
  const { page, problems } = await h.openPhonePage(browser, null);
  await page.setContent("<!DOCTYPE html><body></body>");
  await page.addScriptTag({ content: fs.readFileSync(parTimes, "utf8") });
  const lines = () => page.consoleLines.filter((line) => line.startsWith("par of "));
  for (let waited = 0; lines().length < 3 && problems.length === 0 && waited < 120000; waited += 200) await h.pause(200);
  await page.close();
  if (problems.length > 0) throw new Error("the par timings failed: " + problems.join("; "));
  return lines();
}

(async () => {
  const { browser, close } = await h.launchBrowser();
  const server = await h.startServer();
  try {
    const visit = await firstVisit(browser);
    console.log(`first visit, before the menu is playable: ${kilobytes(visit.beforeMenu)} gzip (budget 300 KiB)`);
    console.log(`first visit, whole: ${kilobytes(visit.gzip)} gzip (${kilobytes(visit.raw)} as sent by a server without compression), ` +
                `${visit.files} files, ${visit.revalidated} confirmed unchanged by the service worker (budget 400 KiB)`);
    console.log(`first visit: first frame (the splash) ${visit.firstFrame.toFixed(0)} ms, first menu frame ${visit.menuFrame.toFixed(0)} ms after navigation`);
    const repeat = await repeatVisitFrames(browser, server.url);
    console.log(`repeat visit: first frame ${repeat.firstFrame.toFixed(0)} ms, first menu frame ${repeat.menuFrame.toFixed(0)} ms ` +
                `(the splash shows 2.0 s by design; budget 1.5 s to the first frame)`);
    const game = await idleHardBoard(browser, server.url);
    const peer = await peerTurningLayer(browser);
    console.log(`idle Hard board: main thread busy ${(game * 100).toFixed(1)} % of one core ` +
                `(peer, one large layer turned by a CSS transform: ${(peer * 100).toFixed(1)} %; budget 15 %, aim 5 %)`);
    const par = await parInAPage(browser);
    for (const line of par || ["par: not measured (cmake --build --preset web --target par-times)"]) {
      console.log(line.startsWith("par of Hard") ? `${line} (budget 10 ms)` : line);
    }
    const samples = await heapOverLevels(browser, server.url, levels);
    for (const sample of samples) {
      console.log(`heap at level ${String(sample.level).padStart(3)}: JavaScript ${kilobytes(sample.js)}, WebAssembly in use ${kilobytes(sample.wasm)} ` +
                  `of ${kilobytes(sample.wasmMemory)}, ${sample.nodes} page elements`);
    }
  } finally {
    server.stop();
    await close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
