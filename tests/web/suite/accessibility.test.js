// The web build as a screen reader and a keyboard meet it, on the phone profile: real buttons with names
// in the game's focus order, the board as a grid of described cells, the live announcements, axe-core's
// rules on the menu, the tutorial and a Hard board, and a level solved through the accessibility tree
// alone (puppeteer's accessibility queries; no coordinates). With no reader in use the game looks as it
// did: the layer is see-through and lets every touch through.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");
const png = require("../support/png");

const tool = process.env.TESSARINE_TOOL || path.resolve(__dirname, "../../../build/debug/apps/tessarine-tool/tessarine-tool");
const axeSource = require.resolve("axe-core/axe.min.js");

function levelPlan(difficulty, level) {
  return JSON.parse(execFileSync(tool, ["level", difficulty, String(level)], { encoding: "utf8" }));
}

// Each described cell of the board against the piece the game draws at its row and column (row 1 at the
// top): the sides of its box that stand half a pixel or more off the piece's.
async function cellsOverTheirPieces(page) {
  const record = await h.waitForRecord(page, () => true, "a frame");
  const ratio = h.phone.viewport.deviceScaleFactor;
  const pieces = record.sprites.filter((sprite) => sprite.sprite && sprite.sprite.startsWith("tiles/"));
  const distinct = (values) => [...new Set(values.map((value) => Math.round(value)))].sort((a, b) => a - b);
  const [columns, rows] = [distinct(pieces.map((piece) => piece.left)), distinct(pieces.map((piece) => piece.top))];
  const cells = await page.evaluate(() => [...document.querySelectorAll("#game .access [role=gridcell]")].map((cell) => {
    const { left, top, width, height } = cell.getBoundingClientRect();
    return { label: cell.getAttribute("aria-label"), left, top, width, height };
  }));
  assert.equal(cells.length, pieces.length);
  return cells.map((cell) => {
    const [row, column] = /^Row (\d+), column (\d+):/.exec(cell.label).slice(1).map(Number);
    const piece = pieces.find((p) => Math.round(p.left) === columns[column - 1] && Math.round(p.top) === rows[row - 1]);
    const sides = ["left", "top", "width", "height"];
    return { label: cell.label, misplaced: piece ? sides.filter((side) => Math.abs(cell[side] - piece[side] / ratio) >= 0.5) : sides };
  });
}

// ---- the accessibility tree, as a reader gets it -----------------------------------------------------

async function axTree(page) {
  return page.accessibility.snapshot({ interestingOnly: true });
}

function flatten(node, into = []) {
  if (!node) return into;
  into.push(node);
  for (const child of node.children || []) flatten(child, into);
  return into;
}

async function axNodes(page, role) {
  return flatten(await axTree(page)).filter((node) => !role || node.role === role);
}

// Polls the tree until the test holds; returns the nodes it held on.
async function waitForAx(page, holds, what, timeout = 15000) {
  const deadline = Date.now() + timeout;
  let nodes = [];
  while (Date.now() < deadline) {
    nodes = await axNodes(page).catch(() => []);
    if (holds(nodes)) return nodes;
    await h.pause(60);
  }
  throw new Error(`timed out waiting for ${what}; the tree: ${JSON.stringify(nodes.map((node) => `${node.role}:${node.name}`))}`);
}

const named = (role, name) => (nodes) => nodes.some((node) => node.role === role && node.name === name);
const selectorOf = (role, name) => `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;

// A button found by its name in the tree, pressed from the keyboard: focused, then Return.
async function pressButton(page, name) {
  await waitForAx(page, (nodes) => nodes.some((node) => node.role === "button" && node.name === name && !node.disabled), `the button "${name}"`);
  const button = await page.waitForSelector(selectorOf("button", name), { timeout: 5000 });
  await button.focus();
  await page.keyboard.press("Enter");
}

// What a screen reader's activation does to a cell: a click on the element itself.
async function activateCell(page, name) {
  const cell = await page.waitForSelector(selectorOf("gridcell", name), { timeout: 5000 });
  await cell.evaluate((element) => element.click());
}

// The page keeps what its live region said, for the test to read afterwards.
async function listenToAnnouncements(page) {
  await page.evaluate(() => {
    window.heard = [];
    const region = document.querySelector("[role=status]");
    new MutationObserver(() => window.heard.push(region.textContent.trim())).observe(region, { childList: true, characterData: true, subtree: true });
  });
}
async function waitToHear(page, pattern, what) {
  const deadline = Date.now() + 15000;
  while (Date.now() < deadline) {
    const heard = await page.evaluate(() => window.heard.slice());
    const match = heard.find((sentence) => pattern.test(sentence));
    if (match) return match;
    await h.pause(60);
  }
  throw new Error(`never heard ${what}; heard: ${JSON.stringify(await page.evaluate(() => window.heard))}`);
}

// What a finger exploring the screen meets at each element's middle: the hit test that ignores
// pointer-events, as a screen reader's touch exploration does. Answers each element's label and the label
// of what was met there.
async function exploredByTouch(page, selector) {
  const client = await page.createCDPSession();
  try {
    await client.send("DOM.getDocument", { depth: 0 });
    const middles = await page.evaluate((wanted) => [...document.querySelectorAll(wanted)].map((element) => {
      const box = element.getBoundingClientRect();
      return { label: element.getAttribute("aria-label"), x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
    }), selector);
    const met = [];
    for (const middle of middles) {
      const { backendNodeId } = await client.send("DOM.getNodeForLocation", { x: middle.x, y: middle.y, ignorePointerEventsNone: true });
      const { object } = await client.send("DOM.resolveNode", { backendNodeId });
      const { result } = await client.send("Runtime.callFunctionOn", { objectId: object.objectId, returnByValue: true,
                                                                       functionDeclaration: "function () { return this.getAttribute && this.getAttribute('aria-label'); }" });
      met.push({ label: middle.label, met: result.value });
    }
    return met;
  } finally {
    await client.detach();
  }
}

async function axeViolations(page) {
  await page.addScriptTag({ path: axeSource });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations.map((violation) => ({
    id: violation.id, nodes: violation.nodes.slice(0, 4).map((node) => node.target.join(" ")),
  })));
  return violations;
}

// The picture the player sees, with the page held still, with and without the readers' layer. The
// clock's second is drawn when the loop's timer rings, which holding the animation frames does not
// hold: a pair of pictures between which the game drew a frame is taken again.
async function pictureWithAndWithoutTheLayer(page) {
  for (let attempt = 1; ; ++attempt) {
    const framesBefore = await page.evaluate(() => window.tessarineTest.frames);
    const pictures = await heldPictureWithAndWithoutTheLayer(page);
    if (attempt === 3 || (await page.evaluate(() => window.tessarineTest.frames)) === framesBefore) return pictures;
  }
}

async function heldPictureWithAndWithoutTheLayer(page) {
  await page.evaluate(() => {
    if (document.activeElement) document.activeElement.blur();  // no reader's focus, so no ring of the layer's own
    const held = [];
    window.heldFrames = { original: window.requestAnimationFrame, held };
    window.requestAnimationFrame = (callback) => { held.push(callback); return 0; };
    for (const animation of document.getAnimations()) animation.pause();
  });
  await h.pause(150);
  const withLayer = await page.screenshot({ type: "png" });
  await page.evaluate(() => { document.querySelector("#game > .access").style.display = "none"; });
  const withoutLayer = await page.screenshot({ type: "png" });
  await page.evaluate(() => {
    document.querySelector("#game > .access").style.display = "";
    window.requestAnimationFrame = window.heldFrames.original;
    for (const animation of document.getAnimations()) animation.play();
    for (const callback of window.heldFrames.held.splice(0)) window.requestAnimationFrame(callback);
  });
  return { withLayer, withoutLayer };
}

test("screen readers and the keyboard in the browser", { timeout: 300000 }, async (t) => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  t.after(async () => {
    await close();
    server.stop();
  });
  const { page, problems } = await h.openPhonePage(browser, server.url + "?test=1");
  await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu");
  await listenToAnnouncements(page);

  await t.test("the menu: named buttons in the game's focus order, in a landmark, and axe finds nothing", async () => {
    const nodes = await waitForAx(page, named("button", "Turn Sound Off"), "the menu's buttons");
    assert.deepEqual(nodes.filter((node) => node.role === "button").map((node) => node.name), ["Easy", "Medium", "Hard", "Daily", "Records", "More",
                                                                                                     "Turn Sound Off", "Settings"]);
    assert.ok(nodes.some((node) => node.role === "main"), "the game is the page's main landmark");
    assert.ok(nodes.some((node) => node.name === "Tessarine" && node.role === "StaticText"), "the title is read");
    await h.pause(1200);  // the buttons have come to rest
    assert.deepEqual(await axeViolations(page), []);
  });

  await t.test("the readers' layer is see-through and lets touches through to the game", async () => {
    const { withLayer, withoutLayer } = await pictureWithAndWithoutTheLayer(page);
    assert.ok(withLayer.equals(withoutLayer), "the menu looks different with the layer");
    const through = await page.evaluate(() => {
      const easy = document.querySelector("#game .access button");
      const box = easy.getBoundingClientRect();
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return { easy: easy.getAttribute("aria-label"), hitInLayer: Boolean(hit && hit.closest(".access")) };
    });
    assert.equal(through.easy, "Easy");
    assert.equal(through.hitInLayer, false, "a touch on the Easy button lands in the readers' layer");
    for (const { label, met } of await exploredByTouch(page, "#game .access button")) assert.equal(met, label, "a finger exploring the screen");
  });

  await t.test("Tab walks the buttons with the game's own ring; the arrows move it and the reader's focus goes along", async () => {
    await page.keyboard.press("Tab");
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.getAttribute("aria-label"));
    assert.equal(await focused(), "Easy");
    // The game draws its ring around Easy (a larger plate behind it), and the element draws none.
    const ringed = (record, label) => {
      const text = record.ui.find((element) => element.text === label);
      const middle = text.top + text.height / 2;
      const plates = record.ui.filter((element) => element.sprite === "ui/button" && element.top < middle && element.top + element.height > middle);
      return plates.length > 1;
    };
    await h.waitForRecord(page, (r) => ringed(r, "Easy"), "the ring around Easy");
    assert.equal(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), "none");
    await page.keyboard.press("ArrowDown");
    await h.waitForRecord(page, (r) => ringed(r, "Medium") && !ringed(r, "Easy"), "the ring around Medium");
    await page.waitForFunction(() => document.activeElement.getAttribute("aria-label") === "Medium", { timeout: 5000 });
  });

  await t.test("the tutorial: its picture buttons are named, it pages by the keyboard, and axe finds nothing", async () => {
    await pressButton(page, "Easy");
    let nodes = await waitForAx(page, named("button", "Next page"), "the tutorial");
    const back = nodes.find((node) => node.role === "button" && node.name === "Previous page");
    assert.ok(back && back.disabled, "the first page's back button is there, and off");
    assert.ok(nodes.some((node) => node.name === "1 / 5"));
    assert.deepEqual(await axeViolations(page), []);
    await pressButton(page, "Next page");
    nodes = await waitForAx(page, (all) => all.some((node) => node.name === "2 / 5"), "the tutorial's second page");
    assert.ok(nodes.some((node) => node.name === "Tap to Turn"));
    // The focus stays on the button of the same name on the new page.
    await page.waitForFunction(() => document.activeElement.getAttribute("aria-label") === "Next page", { timeout: 5000 })
      .catch(async (error) => { throw new Error(error.message + "; the focus is on " + await page.evaluate(() => document.activeElement.outerHTML)); });
    for (let page2 = 2; page2 <= 4; ++page2) await pressButton(page, "Next page");
    await pressButton(page, "PLAY");
  });

  await t.test("level 1 solved through the accessibility tree alone, then Next level", async () => {
    await waitToHear(page, /^Easy, level 1/, "the level");
    const plan = levelPlan("easy", 1);
    const cells = await waitForAx(page, (nodes) => nodes.filter((node) => node.role === "gridcell").length === plan.columns * plan.rows, "the board's cells");
    assert.ok(cells.length > 0);
    assert.ok(await page.$(selectorOf("grid", "Board")), "the board is a grid named Board");
    const cellNamed = (nodes, row, column) => nodes.find((node) => node.role === "gridcell" && node.name.startsWith(`Row ${row}, column ${column}: `));
    for (const tile of plan.tiles) {
      const row = plan.rows - tile.row;
      const column = tile.column + 1;
      for (let tap = 0; tap < tile.solutionTaps; ++tap) {
        const before = cellNamed(await axNodes(page), row, column).name;
        await activateCell(page, before);
        await waitForAx(page, (nodes) => { const now = cellNamed(nodes, row, column); return now && now.name !== before; }, `row ${row}, column ${column} turned`);
      }
    }
    // Every piece the tool's taps: all clockwise, so more moves than the level's par.
    const taps = plan.tiles.reduce((sum, tile) => sum + tile.solutionTaps, 0);
    assert.equal(await waitToHear(page, /Solved in \d+ moves/, "the solve"), `Solved in ${taps} moves`);
    const after = await axNodes(page, "gridcell");
    assert.ok(after.every((node) => / full of water/.test(node.name)), JSON.stringify(after.map((node) => node.name)));
    await pressButton(page, "Next level");
    await waitToHear(page, /^Easy, level 2/, "level 2");
  });

  await t.test("the game screen's picture buttons: names, the sound switch's state, a visible ring", async () => {
    let nodes = await waitForAx(page, named("button", "Share"), "the game screen's buttons");
    const buttons = nodes.filter((node) => node.role === "button");
    assert.deepEqual(buttons.map((node) => node.name), ["Menu", "Sound on", "Share", "Next level", "Undo", "Redo", "Restart", "Lock pieces: off",
                                                        "Unlock all"]);
    assert.ok(buttons[3].disabled, "Next level is off until the level is solved: " + JSON.stringify(buttons));
    await pressButton(page, "Sound on");
    nodes = await waitForAx(page, named("button", "Sound off"), "the sound switched off");
    await page.waitForFunction(() => document.activeElement.getAttribute("aria-label") === "Sound off", { timeout: 5000 });
    // The game draws no ring on its bar: the element's own ring shows.
    const ring = await page.evaluate(() => { const style = getComputedStyle(document.activeElement); return `${style.outlineStyle} ${style.outlineWidth}`; });
    assert.equal(ring, "solid 4px");
    await pressButton(page, "Sound off");
    await waitForAx(page, named("button", "Sound on"), "the sound back on");
  });

  await t.test("Return on a cell turns it, and the arrows take the reader's focus along the board", async () => {
    const cells = await axNodes(page, "gridcell");
    const first = await page.waitForSelector(selectorOf("gridcell", cells[0].name), { timeout: 5000 });
    await first.focus();
    await page.keyboard.press("Enter");
    await waitToHear(page, /^1 move$|\. 1 move$/, "one move");
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction(() => /^Row 1, column 2: /.test(document.activeElement.getAttribute("aria-label") || ""), { timeout: 5000 });
  });

  await t.test("a Hard board: 63 described cells, and axe finds nothing", async () => {
    await pressButton(page, "Menu");
    await pressButton(page, "Hard");
    await waitToHear(page, /^Hard, level 1/, "the Hard level");
    const nodes = await waitForAx(page, (all) => all.filter((node) => node.role === "gridcell").length === 63, "the Hard board's cells");
    assert.ok(await page.$(selectorOf("grid", "Board")), "the board is a grid named Board");
    assert.ok(nodes.some((node) => node.role === "gridcell" && /^Row 1, column 4: .*, under the top main pipe$/.test(node.name)));
    assert.ok(nodes.some((node) => node.role === "gridcell" && /^Row 9, column 4: .*, above the bottom main pipe$/.test(node.name)));
    await h.pause(800);  // the board has come to rest
    assert.deepEqual(await axeViolations(page), []);
    const { withLayer, withoutLayer } = await pictureWithAndWithoutTheLayer(page);
    assert.ok(withLayer.equals(withoutLayer), "the board looks different with the layer");
    const explored = await exploredByTouch(page, "#game .access [role=gridcell], #game .access button");
    assert.equal(explored.length, 63 + 9);
    for (const { label, met } of explored) assert.equal(met, label, "a finger exploring the board");
    for (const { label, misplaced } of await cellsOverTheirPieces(page)) assert.deepEqual(misplaced, [], `${label} stands over its piece`);
    const shot = png.decode(withLayer);
    assert.equal(shot.width, 1170);
    assert.deepEqual(problems, []);
  });
});

// Lighthouse's own accessibility and best-practices scores of the three screens, taken as they stand
// (its snapshot mode, driving the suite's own browser page).
test("Lighthouse scores the menu, the tutorial and a Hard board 100 for accessibility and best practices", { timeout: 240000 }, async (t) => {
  const { snapshot } = await import("lighthouse");
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  t.after(async () => {
    await close();
    server.stop();
  });
  const { page } = await h.openPhonePage(browser, server.url + "?test=1");
  const flags = { onlyCategories: ["accessibility", "best-practices"], formFactor: "mobile", screenEmulation: { disabled: true } };
  const scores = async (what) => {
    const { lhr } = await snapshot(page, { flags });
    const failed = Object.values(lhr.audits).filter((audit) => audit.score !== null && audit.score < 1 &&
                                                             !["informative", "notApplicable", "manual"].includes(audit.scoreDisplayMode));
    return { what, accessibility: lhr.categories.accessibility.score, bestPractices: lhr.categories["best-practices"].score,
             failed: failed.map((audit) => audit.id) };
  };
  const perfect = (what) => ({ what, accessibility: 1, bestPractices: 1, failed: [] });

  await h.waitForRecord(page, (r) => h.showsText(r, "Easy") && h.showsText(r, "Hard"), "the main menu");
  await h.pause(1200);
  assert.deepEqual(await scores("menu"), perfect("menu"));
  await pressButton(page, "Easy");
  await waitForAx(page, named("button", "Next page"), "the tutorial");
  assert.deepEqual(await scores("tutorial"), perfect("tutorial"));
  await pressButton(page, "SKIP");
  await pressButton(page, "Menu");
  await pressButton(page, "Hard");
  await waitForAx(page, (all) => all.filter((node) => node.role === "gridcell").length === 63, "the Hard board's cells");
  await h.pause(800);
  assert.deepEqual(await scores("Hard board"), perfect("Hard board"));
});
