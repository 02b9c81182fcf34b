// The page as published: installable (Chromium's own check, through CDP), and played with the
// server stopped after one visit (every engine with service workers).
"use strict";
const fs = require("fs");
const path = require("path");
const { run, out, fail, until, state, overThePicture, open, close, hold, firstFrameTime, firstPlayingFrame } = require("./game");
const { serve } = require("./server");

// Waits until the page runs the game again after a reload or a navigation. A page behind another
// tab runs without drawing: wait for a frame (firstFrameTime) where one is read.
async function runningAgain(page, what) {
  if (!(await until(async () => (await state(page)) === "running", 120000)))
    fail(what + ": the page is " + (await state(page)) + ", not running the game");
}

// Chromium's installability check of the page, and of copies whose manifest is broken, each of
// which must report its error: so the check is seen to fail.
const brokenManifests = [
  { name: "broken-display", change: (manifest) => ({ ...manifest, display: "browser" }),
    error: "manifest-display-not-supported" },
  { name: "broken-icons", change: (manifest) => ({ ...manifest, icons: [] }), error: "manifest-missing-suitable-icon" },
];

function withBrokenManifests(roots, pageDir) {
  for (const { name, change } of brokenManifests) {
    const copy = out(name);
    fs.cpSync(pageDir, copy, { recursive: true });
    const file = path.join(copy, "manifest.webmanifest");
    fs.writeFileSync(file, JSON.stringify(change(JSON.parse(fs.readFileSync(file, "utf8")))));
    roots[name] = copy;
  }
}

async function installabilityErrors(page) {
  const cdp = await page.puppeteer.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  return manifest.errors.map((error) => error.message).concat(installabilityErrors.map((error) => error.errorId));
}

async function checkInstallable(browser, base) {
  const page = await open(browser, base + "/game/");
  const errors = await installabilityErrors(page);
  if (errors.length) fail("Chromium finds the page not installable: " + errors.join(", "));
  await close(page);
  for (const { name, error } of brokenManifests) {
    const broken = await browser.newPage({ width: 1000, height: 700 }, base + "/" + name + "/");
    const found = await installabilityErrors(broken);
    if (!found.includes(error)) fail("with " + name + " Chromium reports " + (found.join(", ") || "nothing") + ", not " + error);
    await close(broken);
  }
}

// The service worker of the page's scope has activated.
const workerReady = (page) =>
  until(() => page.peek('navigator.serviceWorker.getRegistration().then((r) => !!r && !!r.active && r.active.state === "activated")'), 60000);

// The game's files that the page loaded, by kind (data, js, wasm), and whether the service worker
// answered for each, as the page's resource timing tells it: Chromium's does; Firefox's and
// WebKit's give every file a workerStart of 0.
const gameFiles = (page) =>
  page.peek(`performance.getEntriesByType("resource")
    .filter((entry) => /\\/skitterfen\\.[0-9a-f]{16}\\.(js|wasm|data)$/.test(entry.name))
    .map((entry) => entry.name.split(".").pop() + (entry.workerStart > 0 ? " from the service worker" : "")).sort()`);

// The page's folder served under "offline", with no-store (see playOffline); its URL.
function offlineFolder(server, pageDir) {
  server.roots.offline = pageDir;
  server.noStore.add("offline");
  return server.base + "/offline/";
}

// After one visit the game plays with the server stopped. The server sends this page's files with
// no-store, so that the HTTP cache holds none of them: a page that the service worker controls can
// only have them from the worker's cache. The navigation to the first frame, on the first visit and
// on this repeat one, goes in the figures. Where the page has no navigator.serviceWorker it skips,
// saying so, unless required.
async function playOffline(browser, server, pageDir, required) {
  const page = await open(browser, offlineFolder(server, pageDir));
  if (!(await page.peek('"serviceWorker" in navigator'))) {
    if (required) fail("the page has no navigator.serviceWorker");
    console.log("SKIP the offline play: " + run.engine + " gives the page on 127.0.0.1 no navigator.serviceWorker");
    await close(page);
    return;
  }
  run.figures.push("first_visit_navigation_to_first_frame_ms " + (await firstFrameTime(page)).toFixed(0));
  await reloadOffline(page, server);
  await close(page);
}

// A page of the offline folder, on its first visit, reloaded with the server stopped, plays the
// start view (ENGINE-offline-start.png), from the service worker; start(page) starts the game.
async function reloadOffline(page, server, start = () => page.clickCanvas().then(() => hold(page, "Enter", 300))) {
  if (!(await workerReady(page))) fail("no service worker took charge after the first visit");
  run.figures.push("cache " + (await page.peek(`(async () => {
    const name = (await caches.keys()).find((key) => key.endsWith(" " + new URL("./", location).href));
    const cache = await caches.open(name);
    const sizes = await Promise.all((await cache.keys()).map(async (key) => (await (await cache.match(key)).blob()).size));
    return sizes.length + " files, " + sizes.reduce((a, b) => a + b, 0) + " bytes";
  })()`)));
  await server.stop();
  try {
    await page.reload();
    await runningAgain(page, "offline");
    run.figures.push("repeat_visit_navigation_to_first_frame_ms " + (await firstFrameTime(page)).toFixed(0));
    await firstPlayingFrame(page, "offline-start.png", start);
    if (!(await page.peek("!!navigator.serviceWorker.controller"))) fail("offline, no service worker controls the page");
    const files = await gameFiles(page);
    const worker = run.engine === "firefox" || run.engine === "webkit" ? "" : " from the service worker";
    if (files.join(", ") !== ["data", "js", "wasm"].map((kind) => kind + worker).join(", "))
      fail("offline, the game's files came: " + files.join(", "));
  } finally {
    await server.start();
  }
}

// Too little room to keep the game: a quota of 500 kB, set through CDP before the page loads, on
// an origin of its own. The page says once, over the waiting screen, that offline play isn't
// available here, and plays online. Its next visit tries no more: it asks the server for neither
// sw.js nor the game's files (the HTTP cache has them), as the server's requests show.
const noRoomWords = "Offline play isn't available here";
const inTheHttpCache = `Promise.all([...new Set(performance.getEntriesByType("resource").map((entry) => entry.name))]
  .filter((name) => /\\/skitterfen\\.[0-9a-f]{16}\\.(js|wasm|data)$/.test(name))
  .map((name) => fetch(name, { cache: "only-if-cached", mode: "same-origin" }).then((answer) => answer.ok)))
  .then((answers) => answers.length === 3 && answers.every(Boolean), () => false)`;
const gameOrWorker = /\/(sw\.js|skitterfen\.[0-9a-f]{16}\.(js|wasm|data))$/;

async function noRoomToKeep(browser, pageDir) {
  const server = await serve({ game: pageDir });
  const url = server.base + "/game/";
  const quota = { origin: server.base, quotaSize: 500000 };
  const unavailable = (page) => until(() => page.peek('document.body.dataset.offline === "unavailable"'), 60000);
  try {
    const first = await open(browser, url, { quota });
    if (!(await unavailable(first))) fail("with no room to keep the game the page says nothing of it");
    const said = await overThePicture(first);
    if (said.game !== "waiting" || !said.covers.includes("status") || said.status.split(noRoomWords).length !== 2)
      fail("with no room to keep the game, over the waiting screen: " + JSON.stringify(said));
    await firstPlayingFrame(first, "no-room-start.png");
    if (await first.peek("navigator.serviceWorker.getRegistration().then((r) => !!r)"))
      fail("with no room to keep the game a service worker is still registered");
    // The browser writes its HTTP cache behind the page, the large files last: a busy machine can
    // still be writing them when the next visit starts. That visit waits until the cache answers
    // for each of the game's files, without asking the server (only-if-cached).
    if (!(await until(() => first.peek(inTheHttpCache), 60000)))
      fail("the browser never kept the game's files in its HTTP cache");
    await close(first);

    const from = server.requests.length;
    const second = await open(browser, url, { quota });
    if (!(await unavailable(second))) fail("on a second visit the page forgot that there is no room to keep the game");
    const asked = server.requests.slice(from);
    run.figures.push("no_room_second_visit_requests " + asked.length + (asked.length ? " (" + asked.join(", ") + ")" : ""));
    if (asked.some((request) => gameOrWorker.test(request)))
      fail("with no room to keep the game, a second visit asked the server again for: " + asked.join(", "));
    if ((await overThePicture(second)).status.includes(noRoomWords)) fail("a second visit says again that there is no room");
    await close(second);
  } finally {
    await server.close();
  }
}

module.exports = {
  withBrokenManifests, checkInstallable, offlineFolder, playOffline, reloadOffline, runningAgain, workerReady, noRoomToKeep,
};
