// The game's service worker: it keeps one whole version of the game (the page, the game's script,
// wasm and data, and the rest of the zip) in a cache named after that version's hash, and serves
// the game's files from there first, so that after one visit the game plays with no connection.
// A new version is a new worker (this file changes with the hash): it fetches its files whole past
// the HTTP cache into a cache of its own, and takes over when the pages of the old version are gone,
// or when one of them asks it to; then the old caches go. Registered by offline.js.
"use strict";

// Written in when the zip is packed: the hash of all the game's files, and their names.
const build = "@BUILD@";
const files = [@FILES@];

// Several copies of the game, and other games, may share an origin (a portal serves many from
// one): a cache belongs to this game's copy at this scope.
const scope = self.registration.scope;
const ourCache = (name) => name.startsWith("skitterfen ") && name.endsWith(" " + scope);
const cacheName = "skitterfen " + build + " " + scope;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      // Each file into the cache as it comes: a body left unread holds its connection.
      await Promise.all(files.map(async (file) => {
        const response = await fetch(file, { cache: "reload" });
        if (!response.ok) throw new Error(file + ": " + response.status);
        // Files named after another build would be missing; a page of another build (a server
        // half-way through an upload) names another hash. Either fails the install, to be tried
        // again at the next visit.
        if (file === "index.html" && !(await response.clone().text()).includes('const build = "' + build + '";'))
          throw new Error("index.html is not build " + build);
        await cache.put(file, response);
      }));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

// Taking over when asked by a page of the old version (its Restart button).
self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (ourCache(name) && name !== cacheName) await caches.delete(name);
  })());
});

// The game's files from the cache, whatever query a portal adds; a navigation to the scope's
// folder is its index.html. Anything else, or a file the cache has lost, from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(scope)) return;
  const path = new URL(request.url).pathname.slice(new URL(scope).pathname.length);
  const file = request.mode === "navigate" && path === "" ? "index.html" : path;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(file, { ignoreSearch: true })) || fetch(request);
  })());
});
