// Lighthouse's mobile performance audit of the start page, with its own throttled phone profile
// (simulated slow 4G and a four times slower processor), in Debian's headless Chromium on a fresh
// profile: a first visit, as a new player's.
// Usage: node bench/lighthouse.js [runs] [site folder...]   (build the web preset first; with folders,
// each of them in turn instead of the build's site, e.g. a copy of the site before a change beside the
// build's; TESSARINE_LIGHTHOUSE_REPORT=file.json keeps the last run's whole report)
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const h = require("../support/harness");

const runs = Number(process.argv[2] || 3);
const sites = process.argv.length > 3 ? process.argv.slice(3).map((folder) => path.resolve(folder)) : [h.siteDir];
const chromium = process.env.TESSARINE_CHROMIUM || "/usr/bin/chromium";

async function audit(url) {
  const { default: lighthouse } = await import("lighthouse");
  const chromeLauncher = await import("chrome-launcher");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-lighthouse-"));
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--mute-audio", `--user-data-dir=${profile}`];
  if (typeof process.getuid === "function" && process.getuid() === 0) flags.push("--no-sandbox");
  const chrome = await chromeLauncher.launch({ chromePath: chromium, chromeFlags: flags, userDataDir: profile });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
    if (process.env.TESSARINE_LIGHTHOUSE_REPORT) fs.writeFileSync(process.env.TESSARINE_LIGHTHOUSE_REPORT, JSON.stringify(result.lhr));
    const audits = result.lhr.audits;
    const value = (name) => audits[name].numericValue;
    const observed = audits.metrics.details.items[0];
    return {
      score: result.lhr.categories.performance.score,
      fcp: value("first-contentful-paint"), lcp: value("largest-contentful-paint"), speedIndex: value("speed-index"),
      tbt: value("total-blocking-time"), cls: value("cumulative-layout-shift"),
      observedLcp: observed.observedLargestContentfulPaint, lcpElement: largestPaintElement(result.artifacts),
    };
  } finally {
    await chrome.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The element of the largest paint, from the trace's last candidate (Lighthouse's own audit of it
// fails with this Chromium's traces).
function largestPaintElement(artifacts) {
  const trace = artifacts.traces && artifacts.traces.defaultPass;
  const candidates = trace ? trace.traceEvents.filter((event) => event.name === "LargestImagePaint::Candidate" || event.name === "LargestTextPaint::Candidate") : [];
  const largest = candidates.reduce((best, event) => (!best || event.args.data.size > best.args.data.size ? event : best), null);
  if (!largest) return "?";
  const data = largest.args.data;
  return data.imageUrl ? data.imageUrl.replace(/^.*\/assets\/sprites\//, "") : data.nodeName;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// The median of a figure over the runs and its spread, lowest to highest.
function summary(results, name, format) {
  const values = results.map((result) => result[name]);
  return `${format(median(values))} (${format(Math.min(...values))}-${format(Math.max(...values))})`;
}
const seconds = (milliseconds) => (milliseconds / 1000).toFixed(2) + " s";
const score = (value) => value.toFixed(2);
const whole = (milliseconds) => milliseconds.toFixed(0) + " ms";

// Several sites are audited in turns, run by run, so that a shared machine's load falls on each alike.
async function main() {
  const servers = await Promise.all(sites.map((directory) => h.startServer({ directory })));
  try {
    const results = sites.map(() => []);
    for (let run = 0; run < runs; ++run) {
      for (const [index, server] of servers.entries()) {
        const result = await audit(server.url);
        results[index].push(result);
        console.log(`${sites.length > 1 ? sites[index] + " " : ""}run ${run + 1}: performance ${score(result.score)}: FCP ${seconds(result.fcp)}, ` +
                    `LCP ${seconds(result.lcp)} (${result.lcpElement}, painted at ${seconds(result.observedLcp)} unthrottled), ` +
                    `speed index ${seconds(result.speedIndex)}, TBT ${whole(result.tbt)}, CLS ${result.cls.toFixed(3)}`);
      }
    }
    for (const [index, site] of sites.entries()) {
      console.log(`Lighthouse mobile performance of the start page${sites.length > 1 ? " of " + site : ""} over ${runs} runs, median (lowest-highest): ` +
                  `${summary(results[index], "score", score)}; LCP ${summary(results[index], "lcp", seconds)}, ` +
                  `speed index ${summary(results[index], "speedIndex", seconds)}, TBT ${summary(results[index], "tbt", whole)} (aim at least 0.95)`);
    }
  } finally {
    for (const server of servers) server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
