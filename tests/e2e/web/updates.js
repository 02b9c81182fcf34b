// A second version put on the server in place of the first, in Chromium. Every load is one version
// whole: the page and the game's script, wasm and data of one build. The new version arrives as
// promised: with the service worker, the first plays on (a reload, a new tab) until the player takes
// the page's offer, which restarts every tab into the second; without one, at the next load that
// asks the server for the page (a reload), the HTTP cache notwithstanding. A worker takes over only
// with its whole version in its cache: not from a server half-way through an upload, and not
// robbed of its cache by an older one taking over meanwhile.
"use strict";
const fs = require("fs");
const path = require("path");
const { fail, until, state, open, close } = require("./game");
const { runningAgain, workerReady } = require("./published");

// Which version a page runs: the hash that its core was stamped with, the ink colour of the data
// that the game read (the outline shader, from its file system), and the files that the page
// loaded named after a hash (NAME.HASH.KIND), or asked for with one (page.js?HASH), as
// "NAME.KIND HASH".
const versionOf = (page) =>
  page.peek(`({
    page: build,
    ink: /kInkColor = vec3\\(([0-9.]+)/.exec(FS.readFile("/Shaders/outline.frag", { encoding: "utf8" }))[1],
    files: performance.getEntriesByType("resource").map((entry) => {
      const named = /\\/(\\w+)\\.([0-9a-f]{16})\\.(\\w+)$/.exec(entry.name);
      const asked = /\\/(\\w+)\\.(\\w+)\\?([0-9a-f]{16})$/.exec(entry.name);
      return named ? named[1] + "." + named[3] + " " + named[2] : asked ? asked[1] + "." + asked[2] + " " + asked[3] : null;
    }).filter(Boolean),
  })`);

// Fails unless the page runs one version whole (of versions: [{hash, ink}]), and that one is
// expected, if given; what names the load.
async function oneVersion(page, versions, what, expected = null) {
  const { page: hash, ink, files } = await versionOf(page);
  const version = versions.find((v) => v.hash === hash);
  const names = files.map((file) => file.split(" ")[0]).sort().join(", ");
  if (!version || version.ink !== ink || files.some((file) => !file.endsWith(" " + hash)) ||
      names !== "awake.js, controls.js, layout.js, offline.js, page.js, skitterfen.data, skitterfen.js, skitterfen.wasm")
    fail(what + ": not one version: page " + hash + ", the data's ink " + ink + ", files " + files.join(", "));
  if (expected && hash !== expected.hash) fail(what + ": version " + hash + ", not " + expected.hash);
}

const offered = (page) =>
  until(() => page.peek('document.body.dataset.update === "ready" && !document.getElementById("update").hidden'), 60000);

// The player takes the offer in page: it loads the version expected.
async function restart(page, versions, what, expected) {
  await page.puppeteer.bringToFront();
  await Promise.all([page.puppeteer.waitForNavigation(), page.puppeteer.click("#restart")]);
  await runningAgain(page, what);
  await oneVersion(page, versions, what, expected);
}

// Has the browser look for a new sw.js now, as a visit does; the worker that it finds is
// window.newWorker. installEnded: that worker's state once its install has ended: "redundant" if it
// failed, else "installed" or, with no page to wait for, already "activating" or "activated".
const lookForUpdate = (page) =>
  page.peek(`navigator.serviceWorker.getRegistration().then((registration) => {
    window.newWorker = null;
    registration.addEventListener("updatefound", () => { window.newWorker = registration.installing; }, { once: true });
    registration.update().catch(() => {});
  })`);
async function installEnded(page, what) {
  const ended = 'window.newWorker && !["parsed", "installing"].includes(window.newWorker.state)';
  if (!(await until(() => page.peek(ended), 60000))) fail(what + ": no new worker ended its install");
  return page.peek("window.newWorker.state");
}

// This scope's caches, each as "HASH FILES" (its build, and how many files it holds).
const scopeCaches = (page) =>
  page.peek(`(async () => {
    const ours = (await caches.keys()).filter((name) => name.endsWith(" " + new URL("./", location).href));
    return Promise.all(ours.map(async (name) => name.split(" ")[1] + " " + (await (await caches.open(name)).keys()).length));
  })()`);
// The files that a version's worker keeps: all of its folder's but sw.js.
const keptFiles = (version) =>
  fs.readdirSync(version.dir, { recursive: true, withFileTypes: true }).filter((entry) => entry.isFile()).length - 1;

// versions: [first, next, third], each {dir, hash, ink}.
async function updateWithWorker(browser, server, versions) {
  const [first, next] = versions;
  const prefix = "update";
  server.roots[prefix] = first.dir;
  const url = server.base + "/" + prefix + "/";
  const a = await open(browser, url);
  await oneVersion(a, versions, "a first visit", first);
  if (!(await workerReady(a))) fail("no service worker took charge after the first visit");
  // The first worker takes over at once: a first visit offers nothing, and plays on, not loaded again.
  const firstVisit = await a.peek(`({ offer: document.body.dataset.update || "none", shown: !document.getElementById("update").hidden,
    navigation: performance.getEntriesByType("navigation")[0].type })`);
  if (firstVisit.offer !== "none" || firstVisit.shown || firstVisit.navigation !== "navigate")
    fail("a first visit, once its worker took charge: " + JSON.stringify(firstVisit));
  server.roots[prefix] = next.dir;

  await a.reload();
  await runningAgain(a, "a reload after the update");
  await oneVersion(a, versions, "a reload after the update", first);
  if (!(await offered(a))) fail("after a reload the new version was not offered");
  const b = await open(browser, url);
  await oneVersion(b, versions, "a new tab after the update", first);
  if (!(await offered(b))) fail("in a new tab the new version was not offered");

  // One Restart: the other tab, in the background, loads the new version too.
  const otherReloads = b.puppeteer.waitForNavigation({ timeout: 60000 }).then(() => true, () => false);
  await restart(a, versions, "the offer taken up", next);
  if (!(await otherReloads)) fail("after a Restart in one tab the other tab did not load the new version");
  await b.puppeteer.bringToFront();
  await runningAgain(b, "the other tab after a Restart");
  await oneVersion(b, versions, "the other tab after a Restart", next);
  const c = await open(browser, url);
  await oneVersion(c, versions, "a new tab after that", next);
  // The first version's cache is gone, and the caches of other scopes of the origin are kept.
  const caches = await c.peek("caches.keys()");
  const ours = caches.filter((name) => name.endsWith(" " + url));
  if (ours.join() !== "skitterfen " + next.hash + " " + url) fail("this scope's caches: " + ours.join(", "));
  if (caches.length === ours.length) fail("the other scopes' caches are gone: " + caches.join(", "));
  for (const page of [a, b, c]) await close(page);
}

// A server half-way through an upload: the next version's worker and game, and the first's page
// still (made once, in the next version's folder's parent). A page of the first looks for an update:
// the new worker fails its install, nothing is offered, and the first plays on.
function halfUploaded(first, next) {
  const dir = path.join(path.dirname(next.dir), "half-uploaded");
  if (!fs.existsSync(dir)) {
    fs.cpSync(next.dir, dir, { recursive: true });
    fs.copyFileSync(path.join(first.dir, "index.html"), path.join(dir, "index.html"));
  }
  return dir;
}

async function halfUpload(browser, server, versions) {
  const [first, next] = versions;
  const prefix = "half";
  server.roots[prefix] = first.dir;
  const page = await open(browser, server.base + "/" + prefix + "/");
  if (!(await workerReady(page))) fail("no service worker took charge after the first visit");
  server.roots[prefix] = halfUploaded(first, next);
  await lookForUpdate(page);
  const ended = await installEnded(page, "half-way through an upload");
  const offer = await page.peek('document.body.dataset.update || "none"');
  if (ended !== "redundant" || offer !== "none")
    fail("half-way through an upload (the first version's page), the next version's worker is " + ended + ", its offer " + offer);
  await close(page);
}

// A third version arriving while the second takes over: the server holds one of the third's files
// back until the second has taken over, so that the third's worker is still filling its cache
// meanwhile. The third is then offered and taken up, its cache whole, the others gone, and it plays
// with the server stopped (its files sent no-store, so that only the worker's cache has them).
async function twoUpdates(browser, server, versions) {
  const [first, next, third] = versions;
  const prefix = "twice";
  server.roots[prefix] = first.dir;
  server.noStore.add(prefix);
  const page = await open(browser, server.base + "/" + prefix + "/");
  if (!(await workerReady(page))) fail("no service worker took charge after the first visit");
  // Loaded again, the page is the first version's worker's, and the second version comes.
  server.roots[prefix] = next.dir;
  await page.reload();
  await runningAgain(page, "a reload after the second version came");
  if (!(await offered(page))) fail("the second version was not offered");

  server.roots[prefix] = third.dir;
  const held = server.hold("/" + prefix + "/skitterfen." + third.hash + ".data");
  await lookForUpdate(page);
  if (!(await until(() => held.reached, 60000))) fail("the third version's worker did not fetch its files");
  await restart(page, versions, "the second version taken up while the third comes", next);
  if (!(await workerReady(page))) fail("the second version's worker did not take charge");
  held.release();
  if (!(await offered(page))) fail("the third version was not offered");
  await restart(page, versions, "the third version taken up", third);
  const kept = await scopeCaches(page);
  if (kept.join() !== third.hash + " " + keptFiles(third)) fail("after two updates this scope's caches are: " + kept.join(", "));

  await server.stop();
  try {
    await page.reload();
    await runningAgain(page, "the third version offline");
    await oneVersion(page, versions, "the third version offline", third);
  } finally {
    await server.start();
  }
  await close(page);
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
  server.roots[prefix] = halfUploaded(first, next);
  const url = server.base + "/" + prefix + "/";
  const page = await browser.newPage({ width: 1000, height: 700, ...withoutWorkers }, url);
  if (!(await until(async () => (await state(page)) === "failed", 60000)))
    fail("a page older than the server's files is " + (await state(page)));
  const seen = await page.peek(`[performance.getEntriesByType("navigation")[0].type,
    document.getElementById("message").textContent]`);
  if (seen[0] !== "reload" || !/another version/.test(seen[1])) fail("a page older than the server's files: " + seen);
  await close(page);
}

module.exports = { updateWithWorker, halfUpload, twoUpdates, updateWithoutWorker, stalePage };
