// An update of the site as a returning player gets it: the service worker keeps every file under its own
// digest, so a new build with one changed file costs that file alone, and the page then gets the new
// file from the offline copy.
"use strict";

const assert = require("node:assert/strict");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const h = require("../support/harness");

const sha256 = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");
const changedFile = "assets/html/credits.html";

// The build's next version with one file changed: the file and its digest in the service worker.
function changeOneFile(site, name, addition) {
  const file = path.join(site, name);
  const before = fs.readFileSync(file);
  const after = Buffer.concat([before, Buffer.from(addition)]);
  fs.writeFileSync(file, after);
  const worker = path.join(site, "service-worker.js");
  const source = fs.readFileSync(worker, "utf8");
  assert.equal(source.split(sha256(before)).length, 2, `${name}'s digest is listed once`);
  fs.writeFileSync(worker, source.replace(sha256(before), sha256(after)));
}

// A copy of the built site that the test may change, served, with Chromium on a fresh profile; all of
// it goes when the test ends.
async function servedCopy(t) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-site-"));
  fs.cpSync(h.siteDir, site, { recursive: true });
  const server = await h.startServer({ directory: site });
  const engine = await h.launchEngine("chromium");
  t.after(async () => {
    await engine.close();
    server.stop();
    fs.rmSync(site, { recursive: true, force: true });
  });
  return { site, server, engine, address: server.url + "?test=1" };
}

// A tab on the menu whose requests the service worker answers.
async function openControlled(engine, address) {
  const { page } = await engine.openTab(address);
  await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "the menu", 20000);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
  });
  return page;
}

const fetchedInPage = (page, file) => page.evaluate((file) => fetch(file).then((response) => response.text()), file);

// The offline copy's entries of a file (one per digest kept).
const keptCopies = (page, file) => page.evaluate(async (file) => (await (await caches.open("tessarine-files")).keys())
  .map((request) => request.url).filter((url) => url.includes("/" + file)), file);

test("an update with one changed file fetches only that file", { timeout: 120000 }, async (t) => {
  const { site, server, engine, address } = await servedCopy(t);
  let page = await openControlled(engine, address);

  changeOneFile(site, changedFile, "<!-- the next build -->\n");
  server.sent.length = 0;
  // The next start looks for a new build, which installs beside the one in use.
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration && registration.waiting);
  }, { timeout: 20000 });
  // The home-screen icons are the browser's own to fetch; no other file was asked for again, not even
  // to be confirmed unchanged.
  const fetched = [...new Set(server.sent.filter((request) => !request.path.startsWith("/icons/")).map((request) => request.path))].sort();
  assert.deepEqual(fetched, ["/" + changedFile, "/service-worker.js"]);

  // Once the old build's last page has gone, the new build serves the changed file from its copy.
  await page.close();
  page = await openControlled(engine, address);
  server.sent.length = 0;
  assert.match(await fetchedInPage(page, changedFile), /the next build/);
  assert.deepEqual(server.sent.filter((request) => request.path === "/" + changedFile), [], "served from the offline copy");
  const kept = await keptCopies(page, changedFile);
  assert.equal(kept.length, 1, `only the new build's credits are kept: ${kept.join(", ")}`);
});

test("a new build whose file the server sends with other bytes is not installed: the old one stays whole", { timeout: 120000 }, async (t) => {
  const { site, engine, address } = await servedCopy(t);
  const page = await openControlled(engine, address);

  // Half a deployment: the worker lists the new credits page, the host still sends bytes of neither build.
  changeOneFile(site, changedFile, "<!-- the next build -->\n");
  fs.appendFileSync(path.join(site, changedFile), "<!-- and a third -->\n");
  await page.reload({ waitUntil: "load" });
  // The loader looks for the new build once the menu shows; wait until that install has ended.
  await page.waitForFunction(async () => {
    const current = await navigator.serviceWorker.getRegistration();
    return performance.now() > 4000 && !current.installing;
  }, { timeout: 20000 });
  const registration = await page.evaluate(async () => {
    const current = await navigator.serviceWorker.getRegistration();
    return { waiting: Boolean(current.waiting), installing: Boolean(current.installing) };
  });
  assert.deepEqual(registration, { waiting: false, installing: false }, "the new build was not installed");
  assert.doesNotMatch(await fetchedInPage(page, changedFile), /the next build|a third/, "the old build's page is served");
  const kept = await keptCopies(page, changedFile);
  assert.equal(kept.length, 1, `only the old build's credits are kept: ${kept.join(", ")}`);
});
