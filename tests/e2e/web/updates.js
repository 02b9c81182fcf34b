// A second version put on the server in place of the first, in Chromium. Every load is one version
// whole: the page and the game's script, wasm and data of one build. The new version arrives as
// promised: with the service worker, the first plays on (a reload, a new tab) until the player takes
// the page's offer, which restarts into the second; without one, at the next load that asks the
// server for the page (a reload), the HTTP cache notwithstanding.
"use strict";
const fs = require("fs");
const path = require("path");
const { fail, until, state, open, close } = require("./game");
const { runningAgain, workerReady } = require("./published");

// Which version a page runs: the hash that its page was stamped with, the ink colour of the data
// that the game read (the outline shader, from its file system), and the files named after a hash
// that the page loaded, as "NAME.KIND HASH".
const versionOf = (page) =>
  page.peek(`({
    page: build,
    ink: /kInkColor = vec3\\(([0-9.]+)/.exec(FS.readFile("/Shaders/outline.frag", { encoding: "utf8" }))[1],
    files: performance.getEntriesByType("resource")
      .map((entry) => /\\/(\\w+)\\.([0-9a-f]{16})\\.(\\w+)$/.exec(entry.name)).filter(Boolean)
      .map(([, name, hash, kind]) => name + "." + kind + " " + hash),
  })`);

// Fails unless the page runs one version whole (of versions: [{hash, ink}]), and that one is
// expected, if given; what names the load.
async function oneVersion(page, versions, what, expected = null) {
  const { page: hash, ink, files } = await versionOf(page);
  const version = versions.find((v) => v.hash === hash);
  const game = files.filter((file) => file.startsWith("skitterfen.")).map((file) => file.split(" ")[0]).sort();
  if (!version || version.ink !== ink || files.some((file) => !file.endsWith(" " + hash)) ||
      game.join(", ") !== "skitterfen.data, skitterfen.js, skitterfen.wasm")
    fail(what + ": not one version: page " + hash + ", the data's ink " + ink + ", files " + files.join(", "));
  if (expected && hash !== expected.hash) fail(what + ": version " + hash + ", not " + expected.hash);
}

const offered = (page) =>
  until(() => page.peek('document.body.dataset.update === "ready" && !document.getElementById("update").hidden'), 60000);

// versions: [first, next], each {dir, hash, ink}.
async function updateWithWorker(browser, server, versions) {
  const [first, next] = versions;
  const prefix = "update";
  server.roots[prefix] = first.dir;
  const url = server.base + "/" + prefix + "/";
  const a = await open(browser, url);
  await oneVersion(a, versions, "a first visit", first);
  if (!(await workerReady(a))) fail("no service worker took charge after the first visit");
  server.roots[prefix] = next.dir;

  await a.reload();
  await runningAgain(a, "a reload after the update");
  await oneVersion(a, versions, "a reload after the update", first);
  if (!(await offered(a))) fail("after a reload the new version was not offered");
  const b = await open(browser, url);
  await oneVersion(b, versions, "a new tab after the update", first);
  if (!(await offered(b))) fail("in a new tab the new version was not offered");

  await a.puppeteer.bringToFront();
  await Promise.all([a.puppeteer.waitForNavigation(), a.puppeteer.click("#restart")]);
  await runningAgain(a, "Restart");
  await oneVersion(a, versions, "the offer taken up", next);
  const c = await open(browser, url);
  await oneVersion(c, versions, "a new tab after that", next);
  // The first version's cache is gone, and the caches of other scopes of the origin are kept.
  const caches = await c.peek("caches.keys()");
  const ours = caches.filter((name) => name.endsWith(" " + url));
  if (ours.join() !== "skitterfen " + next.hash + " " + url) fail("this scope's caches: " + ours.join(", "));
  if (caches.length === ours.length) fail("the other scopes' caches are gone: " + caches.join(", "));
  for (const page of [a, b, c]) await close(page);
}

// An engine without service workers, as a player's may be; its own HTTP cache.
const withoutWorkers = { private: "without workers", init: "delete Navigator.prototype.serviceWorker;" };

async function updateWithoutWorker(browser, server, versions) {
  const [first, next] = versions;
  const prefix = "plain";
  server.roots[prefix] = first.dir;
  const url = server.base + "/" + prefix + "/";
  const a = await open(browser, url, withoutWorkers);
  if (await a.peek('"serviceWorker" in navigator')) fail("the page has service workers where it should have none");
  await oneVersion(a, versions, "a first visit without a service worker", first);
  server.roots[prefix] = next.dir;

  const b = await open(browser, url, withoutWorkers);
  await oneVersion(b, versions, "a new tab after the update, without a service worker");
  // Behind the new tab the page is hidden, and a hidden page draws no frame to run again with.
  await a.puppeteer.bringToFront();
  await a.reload();
  await runningAgain(a, "a reload after the update, without a service worker");
  await oneVersion(a, versions, "a reload after the update, without a service worker", next);
  for (const page of [a, b]) await close(page);
}

// A page that a browser kept after the next version was put on the server (no service worker):
// its files are gone. It loads the page again once, and then, still old, says so: never the next
// version's files under this page, nor a reload without end.
async function stalePage(browser, server, versions) {
  const [first, next] = versions;
  const prefix = "stale";
  const dir = path.join(path.dirname(next.dir), "stale");
  fs.cpSync(next.dir, dir, { recursive: true });
  fs.copyFileSync(path.join(first.dir, "index.html"), path.join(dir, "index.html"));
  server.roots[prefix] = dir;
  const url = server.base + "/" + prefix + "/";
  const page = await browser.newPage({ width: 1000, height: 700, ...withoutWorkers }, url);
  if (!(await until(async () => (await state(page)) === "failed", 60000)))
    fail("a page older than the server's files is " + (await state(page)));
  const seen = await page.peek(`[performance.getEntriesByType("navigation")[0].type,
    document.getElementById("message").textContent]`);
  if (seen[0] !== "reload" || !/another version/.test(seen[1])) fail("a page older than the server's files: " + seen);
  await close(page);
}

module.exports = { updateWithWorker, updateWithoutWorker, stalePage };
