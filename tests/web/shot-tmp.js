"use strict";
const h = require("./support/harness");
const play = require("./support/play");
(async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    const [w, hgt, what] = process.argv.slice(2);
    const { page } = await h.openPhonePage(browser, null);
    await page.setViewport({ ...h.phone.viewport, width: Number(w), height: Number(hgt), isLandscape: Number(w) > Number(hgt) });
    await page.goto(server.url + "?test=1", { waitUntil: "load" });
    await play.toMenu(page);
    await h.pause(1500);
    if (what === "about") {
      await h.tapText(page, "More");
      await h.tapLastText(page, "About");
      await h.pause(1500);
    } else if (what === "tutorial") {
      await h.tapText(page, "Easy");
      await h.pause(1200);
    } else if (what === "board") {
      await play.openBoard(page, process.argv[5] || "Hard");
    }
    await page.screenshot({ path: `/tmp/i18shots/${what}-${w}x${hgt}.png` });
  } finally {
    await close();
    server.stop();
  }
})();
