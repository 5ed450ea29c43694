// WebKit for the browser suite: Debian's WebKitWebDriver drives WebKitGTK's MiniBrowser (in the X display
// that Xvfb gives the suite) through plain WebDriver calls over HTTP. A tab here answers the few calls the
// journeys make of a puppeteer page (goto, reload, evaluate, waitForFunction, touchscreen.tap, screenshot,
// close, url), so that the same helpers drive every engine.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");

const driverProgram = process.env.TESSARINE_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
const miniBrowser = process.env.TESSARINE_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const phoneWindow = { width: 390, height: 844 };  // MiniBrowser keeps its toolbar's width at least

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on("error", reject);
  });
}

// The processes a process started (the browser the driver runs), from /proc.
function childrenOf(parent) {
  const children = [];
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      if (Number(fields[1]) === parent) children.push(Number(entry));
    } catch (error) {
      // the process ended while the list was read
    }
  }
  return children;
}

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

class WebDriverError extends Error {}

// The last lines the driver and the browser it started wrote, to tell why a session ended.
class OutputTail {
  constructor(limit = 60) {
    this.limit = limit;
    this.lines = [];
    this.partial = "";
  }

  take(chunk) {
    const lines = (this.partial + chunk.toString("utf8")).split("\n");
    this.partial = lines.pop();
    this.lines.push(...lines.filter((line) => line.trim() !== ""));
    if (this.lines.length > this.limit) this.lines.splice(0, this.lines.length - this.limit);
  }

  text() { return [...this.lines, this.partial].filter((line) => line !== "").join("\n"); }
}

class WebKitSession {
  constructor(port, child) {
    this.base = `http://127.0.0.1:${port}`;
    this.child = child;
    this.output = new OutputTail();
    for (const stream of [child.stdout, child.stderr]) if (stream) stream.on("data", (chunk) => this.output.take(chunk));
    this.id = null;
    this.current = null;  // the window handle commands go to
    this.queue = Promise.resolve();
  }

  async call(method, route, body) {
    const response = await fetch(this.base + route, {
      method, headers: { "Content-Type": "application/json; charset=utf-8" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json().catch(() => ({ value: null }));
    if (!response.ok || (answer.value && answer.value.error)) {
      const value = answer.value || {};
      const ended = value.error === "invalid session id" ? `; the browser's session ended; driver and browser output:\n${this.output.text()}` : "";
      throw new WebDriverError(`WebDriver ${method} ${route}: ${value.error || response.status}: ${value.message || ""}${ended}`);
    }
    return answer.value;
  }

  // The commands of all tabs go one after another, each to its own window.
  inWindow(handle, work) {
    const run = this.queue.then(async () => {
      if (this.current !== handle) {
        await this.call("POST", `/session/${this.id}/window`, { handle });
        this.current = handle;
      }
      return work(`/session/${this.id}`);
    });
    this.queue = run.catch(() => {});
    return run;
  }
}

async function waitForDriver(session) {
  for (let attempt = 0; attempt < 100; ++attempt) {
    try {
      await session.call("GET", "/status");
      return;
    } catch (error) {
      await pause(100);
    }
  }
  throw new Error("WebKitWebDriver did not start");
}

// The page in a function's source, run in the tab with its arguments; a promise is waited for.
function scriptFor(pageFunction) {
  return `const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
try {
  Promise.resolve((${pageFunction.toString()}).apply(null, args)).then(
    (value) => done({ value: value === undefined ? null : value }),
    (error) => done({ error: String(error && error.stack || error) }));
} catch (error) {
  done({ error: String(error && error.stack || error) });
}`;
}

class WebKitTab {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.pixelRatio = 1;
    this.consoleLines = [];
    const tab = this;
    this.touchscreen = { tap: (x, y) => tab.tap(x, y) };
    this.keyboard = { press: (key) => tab.press(key) };
  }

  command(method, route, body) {
    return this.session.inWindow(this.handle, (prefix) => this.session.call(method, prefix + route, body));
  }

  async goto(url) {
    await this.command("POST", "/url", { url });
    await this.learnRatio();
  }

  async reload() {
    await this.command("POST", "/refresh", {});
    await this.learnRatio();
  }

  async learnRatio() {
    this.pixelRatio = await this.evaluate(() => window.devicePixelRatio || 1).catch(() => 1);
  }

  // The window a command goes to is the one in front.
  async bringToFront() {
    await this.command("GET", "/title");
  }

  async url() { return this.command("GET", "/url"); }

  async evaluate(pageFunction, ...args) {
    const answer = await this.command("POST", "/execute/async", { script: scriptFor(pageFunction), args });
    if (answer && answer.error) throw new Error(answer.error);
    return answer ? answer.value : null;
  }

  async waitForFunction(pageFunction, options = {}, ...args) {
    const deadline = Date.now() + (options.timeout || 30000);
    let last = null;
    while (Date.now() < deadline) {
      try {
        last = await this.evaluate(pageFunction, ...args);
        if (last) return last;
      } catch (error) {
        last = error;
      }
      await pause(50);
    }
    throw new Error(`timed out waiting for ${pageFunction.toString().slice(0, 120)} (${last})`);
  }

  // A finger down and up at a point of the page, in CSS pixels.
  async tap(x, y) {
    const finger = { type: "pointer", id: "finger", parameters: { pointerType: "touch" },
                     actions: [{ type: "pointerMove", duration: 0, x: Math.round(x), y: Math.round(y), origin: "viewport" },
                               { type: "pointerDown", button: 0 }, { type: "pause", duration: 40 }, { type: "pointerUp", button: 0 }] };
    await this.command("POST", "/actions", { actions: [finger] });
    await this.command("DELETE", "/actions");
  }

  async press(key) {
    const codes = { Escape: "\uE00C", Enter: "\uE007" };
    const value = codes[key] || key;
    await this.command("POST", "/actions", { actions: [{ type: "key", id: "keys", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }] });
  }

  async screenshot() {
    return Buffer.from(await this.command("GET", "/screenshot"), "base64");
  }

  async close() {
    await this.command("DELETE", "/window").catch(() => {});
    if (this.session.current === this.handle) this.session.current = null;
  }
}

async function startWebKit() {
  if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) throw new Error("WebKit needs an X display: run the suite under xvfb-run");
  const port = await freePort();
  const child = spawn(driverProgram, [`--port=${port}`, "--host=127.0.0.1"], { stdio: ["ignore", "pipe", "pipe"] });
  const session = new WebKitSession(port, child);
  try {
    await waitForDriver(session);
    const created = await session.call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } } },
    });
    session.id = created.sessionId;
    session.current = await session.call("GET", `/session/${session.id}/window`);
    await session.call("POST", `/session/${session.id}/window/rect`, phoneWindow);
  } catch (error) {
    child.kill();
    throw error;
  }
  let firstTabTaken = false;
  return {
    // The session's own window serves the first tab; each other one is a window of its own, as a tab in
    // the background is hidden and gets no animation frames (and WebDriver cannot bring one to the front).
    async openTab(url) {
      let handle = null;
      if (!firstTabTaken) {
        firstTabTaken = true;
        handle = session.current;
      } else {
        const anchor = session.current || (await session.call("GET", `/session/${session.id}/window/handles`))[0];
        handle = (await session.inWindow(anchor, (prefix) => session.call("POST", prefix + "/window/new", { type: "window" }))).handle;
        await session.inWindow(handle, (prefix) => session.call("POST", prefix + "/window/rect", phoneWindow));
      }
      const tab = new WebKitTab(session, handle);
      if (url) await tab.goto(url);
      return { page: tab, problems: [] };
    },
    // Whether the browser still answers: WebKit ends the session when a page's web process dies.
    async alive() {
      return session.call("GET", `/session/${session.id}/window/handles`).then(() => true, () => false);
    },
    // What the driver and the browser wrote last, for a report of why the session ended.
    output: () => session.output.text(),
    async close() {
      await session.call("DELETE", `/session/${session.id}`).catch(() => {});
      // A browser whose session ended is left running by the driver: end it with the driver.
      const browsers = childrenOf(child.pid);
      child.kill();
      for (const pid of browsers) {
        try {
          process.kill(pid);
        } catch (error) {
          // it has gone already
        }
      }
    },
  };
}

module.exports = { startWebKit };
