// Lighthouse's mobile performance audit of the start page, with its own throttled phone profile
// (simulated slow 4G and a four times slower processor), in Debian's headless Chromium on a fresh
// profile: a first visit, as a new player's.
// Usage: node bench/lighthouse.js [runs]   (build the web preset first; TESSARINE_LIGHTHOUSE_REPORT=file.json
// keeps the last run's whole report)
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const h = require("../support/harness");

const runs = Number(process.argv[2] || 3);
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
    const seconds = (name) => (audits[name].numericValue / 1000).toFixed(2) + " s";
    const element = audits["largest-contentful-paint-element"];
    const lcpElement = element && element.details && element.details.items && element.details.items[0] && element.details.items[0].items
      ? element.details.items[0].items[0].node && element.details.items[0].items[0].node.snippet : "";
    return {
      score: result.lhr.categories.performance.score,
      line: `FCP ${seconds("first-contentful-paint")}, LCP ${seconds("largest-contentful-paint")} (${lcpElement || "?"}), ` +
            `speed index ${seconds("speed-index")}, TBT ${audits["total-blocking-time"].numericValue.toFixed(0)} ms, ` +
            `CLS ${audits["cumulative-layout-shift"].numericValue.toFixed(3)}`,
    };
  } finally {
    await chrome.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const server = await h.startServer();
  try {
    const scores = [];
    for (let run = 0; run < runs; ++run) {
      const { score, line } = await audit(server.url);
      scores.push(score);
      console.log(`run ${run + 1}: performance ${score.toFixed(2)}: ${line}`);
    }
    scores.sort((a, b) => a - b);
    console.log(`Lighthouse mobile performance of the start page: median ${scores[Math.floor(scores.length / 2)].toFixed(2)} ` +
                `(lowest ${scores[0].toFixed(2)}, ${runs} runs; aim at least 0.95)`);
  } finally {
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
