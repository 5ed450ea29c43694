// The site served as a static host serves it: the files of one folder on 127.0.0.1 only, text, scripts,
// pictures and the module compressed with gzip when the browser asks for it, with Last-Modified so that
// a browser can confirm a file it has instead of fetching it again. It keeps a list of what it sent, can
// send chosen files slowly (to watch the loader's progress bar), and can lose the network and find it
// again on the same address.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");

const types = {
  ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".wasm": "application/wasm",
  ".svg": "image/svg+xml", ".png": "image/png", ".woff2": "font/woff2", ".opus": "audio/ogg", ".mp3": "audio/mpeg",
};
// Already compressed formats go as they are.
const compressible = new Set([".html", ".css", ".js", ".json", ".webmanifest", ".wasm", ".svg"]);

function fileFor(directory, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath);
  } catch (error) {
    return null;
  }
  if (name.endsWith("/")) name += "index.html";
  const file = path.resolve(directory, "." + name);
  return file.startsWith(path.resolve(directory) + path.sep) ? file : null;
}

// Options: directory (the site), slow: { "/file": milliseconds the body takes } (the server's `slow`,
// which may change while it runs).
function serveFolder({ directory, slow = {} }) {
  const sent = [];
  const sockets = new Set();
  let offline = false;
  const gzipped = new Map();  // file -> { mtime, bytes }

  const send = (request, response, status, headers, body) => {
    sent.push({ path: request.url.split("?")[0], status, bytes: body ? body.length : 0, at: Date.now() });
    response.writeHead(status, headers);
    const delay = slow[request.url.split("?")[0]];
    if (!body || !delay || request.method === "HEAD") {
      response.end(request.method === "HEAD" ? undefined : body);
      return;
    }
    const pieces = 20;
    const size = Math.ceil(body.length / pieces);
    let piece = 0;
    const next = () => {
      if (response.destroyed) return;
      const chunk = body.subarray(piece * size, (piece + 1) * size);
      if (++piece >= pieces || chunk.length === 0) response.end(chunk);
      else response.write(chunk, () => setTimeout(next, delay / pieces));
    };
    next();
  };

  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") return send(request, response, 405, { Allow: "GET, HEAD" }, null);
    const file = fileFor(directory, new URL(request.url, "http://localhost").pathname);
    let stat = null;
    try {
      stat = file && fs.statSync(file);
    } catch (error) {
      stat = null;
    }
    if (!stat || !stat.isFile()) return send(request, response, 404, { "Content-Type": "text/plain" }, Buffer.from("not found\n"));
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const since = Date.parse(request.headers["if-modified-since"] || "");
    if (!Number.isNaN(since) && since >= modified.getTime()) return send(request, response, 304, { "Last-Modified": modified.toUTCString() }, null);
    const extension = path.extname(file).toLowerCase();
    const headers = { "Content-Type": types[extension] || "application/octet-stream", "Last-Modified": modified.toUTCString() };
    let body = fs.readFileSync(file);
    if (compressible.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      let kept = gzipped.get(file);
      if (!kept || kept.mtime !== stat.mtimeMs) {
        kept = { mtime: stat.mtimeMs, bytes: zlib.gzipSync(body, { level: 9 }) };
        gzipped.set(file, kept);
      }
      body = kept.bytes;
      headers["Content-Encoding"] = "gzip";
      headers.Vary = "Accept-Encoding";
    }
    headers["Content-Length"] = body.length;
    return send(request, response, 200, headers, body);
  });
  server.on("connection", (socket) => {
    if (offline) {
      socket.destroy();
      return;
    }
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  const dropConnections = () => {
    for (const socket of sockets) socket.destroy();
    sockets.clear();
  };

  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        port,
        sent,
        slow,
        // The network is gone: every connection is refused at once, as with no network at all.
        goOffline() {
          offline = true;
          dropConnections();
        },
        goOnline() { offline = false; },
        stop() {
          dropConnections();
          server.close();
        },
      });
    });
  });
}

module.exports = { serveFolder };
