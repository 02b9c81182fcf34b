// Offline play and whole updates, where the browser has service workers: sw.js keeps one whole
// version of the game. A new version, once fetched whole in the background, waits for this page
// to go; the page offers it over the waiting screen ("A new version is ready"), and a button
// restarts into it. Elsewhere (no service workers in the engine, or forbidden, as in a private
// window, a sandboxed frame or a page from file:) the page plays online. Runs after the page's
// core (index.html), which it hooks into through page.
"use strict";
(() => {
  let workers = null;
  try {
    workers = navigator.serviceWorker || null;
  } catch (error) {}  // reading it throws where storage is forbidden
  if (!workers) return;
  const offer = document.getElementById("update");
  let waiting = null;
  let restarting = false;
  function offerUpdate(worker) {
    waiting = worker;
    offer.hidden = false;
    document.body.dataset.update = "ready";
  }
  // The new worker takes over this page's origin and scope: other pages of the old version play on
  // with what they hold, and this one loads the new version.
  document.getElementById("restart").addEventListener("click", () => {
    restarting = true;
    waiting.postMessage("take over");
  });
  workers.addEventListener("controllerchange", () => { if (restarting) location.reload(); });

  // Registered once the game runs, so that the worker's own downloads don't slow the game's first.
  page.started.push(async () => {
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
