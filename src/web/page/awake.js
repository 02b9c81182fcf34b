// The screen stays awake while the game is played, as a video keeps it while it plays: a player
// who steers with a pad alone gives the system no input, and it would dim and lock the screen
// mid-game. The page holds a Screen Wake Lock while the game is playing and running, and lets go
// of it once paused, waiting, over, stopped or ended. The browser itself lets go when the tab is
// hidden: the lock is taken again when the tab is shown while playing. Where the API is missing,
// or the browser refuses (no user gesture lately, a frame that is not allowed it), the page plays
// on without it. Runs after the page's core (page.js), which it hooks into through page.
"use strict";
(() => {
  // The request on its way, then the lock it gave, while one is wanted; else null.
  let lock = null;
  const playing = () => document.body.dataset.state === "running" && document.body.dataset.game === "playing";

  function keepAwake() {
    if (lock || document.hidden || !navigator.wakeLock) return;
    const request = Promise.resolve().then(() => navigator.wakeLock.request("screen"));
    lock = request;
    request.then((sentinel) => {
      // Let go of while it was on its way.
      if (lock !== request) {
        sentinel.release().catch(() => {});
        return;
      }
      lock = sentinel;
      sentinel.addEventListener("release", () => {
        if (lock === sentinel) lock = null;
      });
    }, () => {
      if (lock === request) lock = null;
    });
  }
  function letSleep() {
    const held = lock;
    lock = null;
    if (held && held.release) held.release().catch(() => {});
  }
  function update() {
    if (playing()) keepAwake();
    else letSleep();
  }

  page.changed.push(update);
  document.addEventListener("visibilitychange", update);
})();
