// Offline play and whole updates, where the browser has service workers: sw.js keeps one whole
// version of the game. A new version, once fetched whole in the background, waits for this page
// to go; the page offers it over the waiting screen ("A new version is ready"), and a button
// restarts into it. Elsewhere (no service workers in the engine, or forbidden, as in a private
// window, a sandboxed frame or a page from file:) the page plays online. Runs after the page's
// core (page.js), which it hooks into through page.
"use strict";
(() => {
  let workers = null;
  try {
    workers = navigator.serviceWorker || null;
  } catch (error) {}  // reading it throws where storage is forbidden
  if (!workers) return;
  const offer = document.getElementById("update");
  let waiting = null;
  function offerUpdate(worker) {
    waiting = worker;
    offer.hidden = false;
    document.body.dataset.update = "ready";
  }
  // The new worker takes over this page's origin and scope, and every page that the old one
  // controlled loads the new version, once: this one and the game's other tabs. A page that no
  // worker controlled (a first visit) plays on.
  document.getElementById("restart").addEventListener("click", () => waiting.postMessage("take over"));
  const controlled = !!workers.controller;
  let reloading = false;
  workers.addEventListener("controllerchange", () => {
    if (!controlled || reloading) return;
    reloading = true;
    location.reload();
  });

  // Where the browser has no room to keep this version (a quota, a full disk), the worker says so:
  // the page says it once, plays online, and doesn't try again for this version, which would
  // download the whole game again at every visit.
  const noRoomKey = "skitterfen-no-room " + new URL(".", location.href).href;
  let noRoom = false;
  try {
    noRoom = localStorage.getItem(noRoomKey) === build;
  } catch (error) {}  // storage refused: tried at every visit
  if (noRoom) document.body.dataset.offline = "unavailable";
  workers.addEventListener("message", (event) => {
    if (!event.data || event.data.noRoom !== build) return;
    document.body.dataset.offline = "unavailable";
    document.getElementById("no-offline").hidden = false;
    try {
      localStorage.setItem(noRoomKey, build);
    } catch (error) {}
  });

  // Registered once the game runs, so that the worker's own downloads don't slow the game's first.
  page.started.push(async () => {
    if (noRoom) return;
    try {
      const registration = await workers.register("sw.js", { updateViaCache: "none" });
      // A worker installed while another is in charge of this page is a new version; with none in
      // charge (a first visit) it takes over at once, and there is nothing to offer.
      const watch = (worker) => {
        if (!worker) return;
        worker.addEventListener("statechange", () => {
          if (worker.state === "installed" && workers.controller) offerUpdate(worker);
        });
      };
      if (registration.waiting && workers.controller) offerUpdate(registration.waiting);
      watch(registration.installing);
      registration.addEventListener("updatefound", () => watch(registration.installing));
    } catch (error) {}  // refused: the page plays online
  });
})();
