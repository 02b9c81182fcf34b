// The game's service worker: it keeps one whole version of the game (the page, the game's script,
// wasm and data, and the rest of the zip) in a cache named after that version's hash, and serves
// the game's files from there first, so that after one visit the game plays with no connection.
// A new version is a new worker (this file changes with the hash): it fetches its files whole past
// the HTTP cache into a cache of its own, and takes over when the pages of the old version are gone,
// or when one of them asks it to; then the old caches go. Registered by offline.js.
"use strict";

// Written in when the zip is packed: the hash of all the game's files, and each file's name with
// the SHA-256 of its content, as this build has it.
const build = "@BUILD@";
const files = {@FILES@};

// Several copies of the game, and other games, may share an origin (a portal serves many from
// one): a cache belongs to this game's copy at this scope.
const scope = self.registration.scope;
const ourCache = (name) => name.startsWith("skitterfen ") && name.endsWith(" " + scope);
const cacheName = "skitterfen " + build + " " + scope;

const hex = (digest) => [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    let full = false;
    try {
      const cache = await caches.open(cacheName);
      await Promise.all(Object.entries(files).map(async ([file, digest]) => {
        const response = await fetch(file, { cache: "reload" });
        if (!response.ok) throw new Error(file + ": " + response.status);
        // A file of another build (a server half-way through an upload) fails the install, to be
        // tried again at the next visit. Each body is read as it comes: one left unread holds its
        // connection.
        const body = await response.arrayBuffer();
        if (hex(await crypto.subtle.digest("SHA-256", body)) !== digest) throw new Error(file + " is not of build " + build);
        await cache.put(file, new Response(body, response)).catch((error) => {
          full = true;
          throw error;
        });
      }));
    } catch (error) {
      await caches.delete(cacheName);
      // No room for the game here (a quota, a full disk): the pages of this version are told, and
      // don't try again.
      if (full) {
        for (const client of await self.clients.matchAll({ type: "window", includeUncontrolled: true }))
          if (client.url.startsWith(scope)) client.postMessage({ noRoom: build });
      }
      throw error;
    }
  })());
});

// Taking over when asked by a page of the old version (its Restart button).
self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

// The older versions' caches go. A worker installing or waiting behind this one is a newer version,
// whose cache may be among them, half-filled: then they are all left to the newest, which deletes
// them when it takes over. Listed before the check, so that a newer cache in the list has its
// worker seen.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const others = (await caches.keys()).filter((name) => ourCache(name) && name !== cacheName);
    if (self.registration.installing || self.registration.waiting) return;
    for (const name of others) await caches.delete(name);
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
