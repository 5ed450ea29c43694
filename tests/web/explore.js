const h = require("./support/harness");
(async () => {
  const server = await h.startServer();
  const { browser, close } = await h.launchBrowser();
  try {
    let { page, problems } = await h.openPhonePage(browser, server.url + "?test=1&banner=1");
    await h.waitForRecord(page, (r) => h.showsText(r, "Easy"), "menu");
    await h.tapText(page, "More");
    await h.tapLastText(page, "About");
    await h.waitForRecord(page, (r) => h.showsText(r, "Credits"), "the about window");
    await h.tapLastText(page, "About");
    await h.pause(1500);
    await page.screenshot({ path: "/tmp/tsr-about.png" });
    await page.keyboard.press("Escape");
    await h.pause(800);
    await page.keyboard.press("Escape");
    await h.pause(800);
    await h.tapText(page, "Hard");
    const first = await h.waitForRecord(page, (r) => h.showsText(r, "SKIP") || h.showsText(r, "level 1"), "x");
    if (h.showsText(first, "SKIP")) await h.tapText(page, "SKIP");
    await h.pause(2500);
    await page.screenshot({ path: "/tmp/tsr-hard.png" });
    console.log(page.consoleLines.join("\n"), problems);
  } finally { await close(); server.stop(); }
})();
