// The page's controls beside the keyboard: the keyboard kept to the game's picture, the touch
// controls, and full screen. Runs after the page's core (index.html), which it hooks into through
// page.
"use strict";
(() => {
  const hint = document.getElementById("hint");

  // The game listens to the whole window's keys: they reach it only while its picture has the
  // keyboard, and then none of its keys scrolls or otherwise moves the page. Key releases always
  // pass, so that a key let go elsewhere does not stay down in the game.
  const gameKeys = new Set(["Enter", "Escape", "KeyW", "KeyA", "KeyS", "KeyD", "KeyX", "KeyM", "Space",
    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);
  for (const type of ["keydown", "keypress"]) {
    window.addEventListener(type, (event) => {
      if (document.activeElement !== canvas) {
        event.stopImmediatePropagation();
      } else if (gameKeys.has(event.code)) {
        event.preventDefault();
      }
    }, true);
  }
  canvas.addEventListener("focus", () => { hint.textContent = "The game has the keyboard."; });
  canvas.addEventListener("blur", () => { hint.textContent = "Click the picture to give the game the keyboard."; });
  canvas.addEventListener("mousedown", () => canvas.focus());
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The touch controls reach the game through its key callback, as the keyboard does. A finger
  // holds its control's key until it lifts or slides off; every held control is let go when the
  // touches are cancelled, the page loses the focus, the tab is hidden or the game ends, so that no
  // key stays down.
  const held = new Map();  // control -> the pointer holding it
  function sendKey(button, down) {
    if (page.game) page.game._skitterfen_key(Number(button.dataset.key), down ? 1 : 0);
  }
  function letGo(button) {
    held.delete(button);
    button.classList.remove("held");
    sendKey(button, false);
  }
  function letGoOfAll() {
    for (const button of [...held.keys()]) letGo(button);
  }
  // Browsers let the sound start only on a user gesture, and a touch's start is not one everywhere:
  // its end is.
  function startSound() {
    const audio = page.game && page.game.SDL2 && page.game.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }
  for (const button of document.querySelectorAll("[data-key]")) {
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      // A touch is captured by the element it starts on; let go, so that sliding off leaves it.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
      if (held.has(button)) return;
      held.set(button, event.pointerId);
      button.classList.add("held");
      sendKey(button, true);
      startSound();
    });
    for (const type of ["pointerup", "pointerleave", "pointercancel"]) {
      button.addEventListener(type, (event) => {
        if (held.get(button) === event.pointerId) letGo(button);
        startSound();
      });
    }
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  }
  document.addEventListener("touchcancel", letGoOfAll);
  window.addEventListener("blur", letGoOfAll);
  document.addEventListener("visibilitychange", () => { if (document.hidden) letGoOfAll(); });
  page.ended.push(letGoOfAll);

  // Full screen shows the picture (with its controls on a touch screen), where the browser can: not
  // on iPhones, nor in a frame that doesn't allow it, where a request would be refused, so there the
  // buttons are not shown. Leaving it (Escape, the back gesture) returns to the page. F11 is the
  // browser's own full screen of the whole page.
  const play = document.getElementById("play");
  const buttons = document.querySelectorAll(".fullscreen");
  for (const button of buttons) {
    button.hidden = !(document.fullscreenEnabled && play.requestFullscreen);
    button.addEventListener("click", () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else play.requestFullscreen().catch(() => {});
      canvas.focus();
    });
  }
  document.addEventListener("fullscreenchange", () => {
    for (const button of buttons) button.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
  });
})();
