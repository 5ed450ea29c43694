// The first thing the page runs: checks that the browser can run the game, shows the logo with a bar
// of the bytes received while the module downloads, starts the game, and once the menu shows links the
// manifest and registers the service worker that keeps the site for offline play. The build writes
// this script and the page's style into index.html itself, with the module's size and the menu's
// pictures on the loader: on a slow network each request beside the module takes its share of the
// bandwidth, so the module's request goes out as the page is read, and nothing the first screen can
// do without is asked for before it.
"use strict";

(() => {
  const loader = document.getElementById("loader");
  const fill = document.getElementById("loader-fill");
  const message = document.getElementById("loader-message");

  function refuse(text) {
    document.getElementById("loader-bar").style.display = "none";
    message.textContent = text;
  }

  // A start that failed (a damaged or cut-off download, a module the browser cannot compile): one
  // sentence and a Retry for the player, the detail in the console. Retry drops the kept copies of the
  // module, which may be the damaged ones, and loads the page again.
  function offerRetry(error) {
    console.error("Tessarine could not start:", error);
    refuse("Tessarine could not start. Check the connection, then try again.");
    const retry = document.createElement("button");
    retry.id = "loader-retry";
    retry.type = "button";
    retry.textContent = "Retry";
    retry.addEventListener("click", async () => {
      retry.disabled = true;
      await forgetModule().catch(() => {});
      location.reload();
    });
    loader.appendChild(retry);
    retry.focus();
  }

  async function forgetModule() {
    if (!window.caches) return;
    for (const name of await caches.keys()) {
      if (!name.startsWith("tessarine-")) continue;
      const cache = await caches.open(name);
      await Promise.all(["tessarine.wasm", "tessarine.js"].map((file) => cache.delete(file, { ignoreSearch: true })));
    }
  }
  function progress(received, total) {
    const share = total > 0 ? Math.min(1, received / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + "%";
    loader.setAttribute("aria-valuenow", String(Math.round(share * 100)));
  }

  function canRun() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      return "This browser cannot run Tessarine: it has no WebAssembly. Please open the game in a current browser.";
    }
    const canvas = document.createElement("canvas");
    if (!canvas.getContext || !canvas.getContext("2d")) {
      return "This browser refuses the drawing surface Tessarine needs. Please open the game in a current browser.";
    }
    if (!window.Promise || !window.fetch) return "This browser is too old for Tessarine. Please open the game in a current browser.";
    return null;
  }

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error("cannot load " + source));
      document.head.appendChild(script);
    });
  }

  // What the build wrote on the loader: the module's size in bytes, and the addresses of the sheets of
  // the pictures of the menu's first frame (separated by spaces).
  const moduleBytes = Number(loader.dataset.moduleBytes) || 0;
  const menuSheets = (loader.dataset.menuSheets || "").split(" ").filter(Boolean);

  // The module's bytes with their progress; the size comes from the build, else from the response.
  async function fetchModule() {
    const response = await fetch("tessarine.wasm");
    if (!response.ok) throw new Error("the game module answered " + response.status);
    // A compressed response's Content-Length counts fewer bytes than the reader hands over.
    const total = moduleBytes || Number(response.headers.get("Content-Length"));
    if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      progress(received, total);
    }
    const bytes = new Uint8Array(received);
    let offset = 0;
    for (const part of parts) {
      bytes.set(part, offset);
      offset += part.length;
    }
    return bytes;
  }

  // The service worker keeps the whole site for offline play. It is registered once the splash has made
  // way for the menu, so that the files the first screen does not need are fetched after it shows.
  const splashSeconds = 2.5;
  function keepForOffline() {
    linkManifest();
    if (!("serviceWorker" in navigator)) {
      console.log("This browser has no service workers: the game plays only while the network is there");
      return;
    }
    if (location.protocol !== "https:" && !["localhost", "127.0.0.1", "[::1]"].includes(location.hostname)) return;
    navigator.serviceWorker.register("service-worker.js").catch((error) => console.log("The game cannot be kept for offline play: " + error));
  }

  // The manifest makes the game installable. A browser reads it, and fetches the icon it names, as soon
  // as the page links it: it is linked once the menu shows, so that neither takes bandwidth from the
  // module on a first visit. Adding the game to the home screen comes later than that.
  function linkManifest() {
    if (document.querySelector('link[rel="manifest"]')) return;
    const link = document.createElement("link");
    link.rel = "manifest";
    link.href = "manifest.webmanifest";
    document.head.appendChild(link);
  }

  // The sheets of the menu's pictures are asked for while the splash shows, so that the menu's first
  // frame finds them loaded instead of waiting for them.
  function preloadMenuPictures() {
    for (const address of menuSheets) new Image().src = address;
  }

  async function run() {
    const refusal = canRun();
    if (refusal) {
      refuse(refusal);
      return;
    }
    try {
      // The game's fonts come while the module does: its first frame waits for them.
      const fonts = document.fonts && document.fonts.load ? [document.fonts.load('16px "Tessarine Sans"'), document.fonts.load('bold 16px "Tessarine Sans"')] : [];
      // The page script (its modules bundled into one by the build) is fetched beside the module.
      const [bytes, page] = await Promise.all([fetchModule(), import("./page/start.js"), loadScript("tessarine.js"),
                                               ...fonts.map((font) => font.catch(() => {}))]);
      progress(1, 1);
      await page.start(window.createTessarine, bytes);
      preloadMenuPictures();
      // The splash fades its own logo in from the same dark: the loader's logo and bar go at once, so
      // that the two logos never show together, and its dark fades away over the splash.
      loader.classList.add("done");
      setTimeout(() => loader.remove(), 400);
      setTimeout(keepForOffline, splashSeconds * 1000);
    } catch (error) {
      offerRetry(error);
    }
  }

  run();
})();
