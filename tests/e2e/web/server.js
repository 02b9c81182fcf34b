// The browser tests' web server on 127.0.0.1, a plain static host as a player's would be: one
// folder per URL prefix (/NAME/... serves roots[NAME]/...), each file with its modification time
// as Last-Modified and no other caching header, so that browsers keep files in their HTTP cache by
// their heuristic, as they do from such a host. The test may change the roots while it serves (a
// new version put in place of the old), send a prefix's files with Cache-Control: no-store
// (noStore), which keeps them out of the HTTP cache, and stop the server and start it again on the
// same port (the same origin). /frame?src=URL&width=W&height=H[&allow=ALLOW] is a portal's page
// showing URL in an iframe of that size. Every request's path goes into requests, in order, and
// hold(path) keeps the answers to that path back until released (a slow network).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".txt": "text/plain",
  ".webmanifest": "application/manifest+json", ".png": "image/png" };

function portalPage(query) {
  const allow = query.get("allow") ? ` allow="${query.get("allow")}"` : "";
  return `<!doctype html><html><body style="margin: 0; background: #fff">
<iframe src="${query.get("src")}" width="${query.get("width")}" height="${query.get("height")}"${allow}
  style="display: block; border: 0"></iframe></body></html>`;
}

async function answer({ roots, noStore, requests, held }, request, response) {
  const url = new URL(request.url, "http://127.0.0.1");
  requests.push(url.pathname);
  if (held.has(url.pathname)) {
    const hold = held.get(url.pathname);
    hold.reached = true;
    await hold.released;
  }
  if (url.pathname === "/frame") {
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end(portalPage(url.searchParams));
    return;
  }
  const [, prefix, rest] = decodeURIComponent(url.pathname).match(/^\/([^/]+)\/(.*)$/) || [];
  const file = roots[prefix] && path.join(roots[prefix], path.normalize("/" + (rest || "index.html")));
  fs.readFile(file || "", (error, body) => {
    if (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": body.length,
      "Last-Modified": fs.statSync(file).mtime.toUTCString(),
      ...(noStore.has(prefix) ? { "Cache-Control": "no-store" } : {}),
    });
    response.end(body);
  });
}

// Resolves to { roots, noStore (a Set of prefixes), requests, hold(path), base
// (http://127.0.0.1:PORT), stop(), start(), close() }. hold(path) gives { reached (true once the
// path is asked for), release() }.
async function serve(roots) {
  const state = { roots, noStore: new Set(), requests: [], held: new Map() };
  const hold = (path) => {
    const answers = { reached: false };
    answers.released = new Promise((resolve) => {
      answers.release = () => {
        state.held.delete(path);
        resolve();
      };
    });
    state.held.set(path, answers);
    return answers;
  };
  let server = null;
  let port = 0;
  const start = () =>
    new Promise((resolve) => {
      server = http.createServer((request, response) => answer(state, request, response));
      server.listen(port, "127.0.0.1", () => {
        port = server.address().port;
        resolve();
      });
    });
  // Offline as a player is: no connection is taken, and the open ones are dropped.
  const stop = () =>
    new Promise((resolve) => {
      server.close(() => resolve());
      server.closeAllConnections();
    });
  await start();
  const { noStore, requests } = state;
  return { roots, noStore, requests, hold, base: "http://127.0.0.1:" + port, start, stop, close: stop };
}

module.exports = { serve };
