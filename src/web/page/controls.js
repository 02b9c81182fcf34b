// The page's controls: the keyboard kept to the game's picture, the touch controls, game
// controllers, and full screen. Runs after the page's core (page.js), which it hooks into through
// page.
"use strict";
(() => {
  const hint = document.getElementById("hint");

  // The game listens to the whole window's keys: they reach it only while its picture has the
  // keyboard, and then none of its keys scrolls or otherwise moves the page. Key releases always
  // pass, so that a key let go elsewhere does not stay down in the game.
  // the game's keys: written by skitterfen-controls from src/app/Controls.h and PadMapping.cpp
  const gameKeys = ["Enter", "Escape", "KeyW", "KeyA", "KeyS", "KeyD", "KeyX", "KeyM"];
  // end of the game's keys
  const keptFromThePage = new Set([...gameKeys, "Space", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
    "PageUp", "PageDown", "Home", "End"]);
  for (const type of ["keydown", "keypress"]) {
    window.addEventListener(type, (event) => {
      if (document.activeElement !== canvas) {
        event.stopImmediatePropagation();
      } else if (keptFromThePage.has(event.code)) {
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

  // Game controllers, through the Gamepad API, polled before each of the game's frames, so that a
  // pad connected before the page loaded acts as one connected later does. The game gets the
  // buttons held on every pad of the standard mapping (bit i for button i) and the left stick that
  // leans furthest, and makes its own dead zone and presses of them. A hidden tab gets no frames:
  // the game hears that nothing is held when it hides. The pads act without the picture having the
  // keyboard: a player with a pad may never touch the mouse. getGamepads is missing in some
  // engines, and throws in a frame that is not allowed pads.
  function pads() {
    try {
      return navigator.getGamepads ? [...navigator.getGamepads()] : [];
    } catch (error) {
      return [];
    }
  }
  function sendPads() {
    let buttons = 0;
    let [x, y] = [0, 0];
    for (const pad of document.hidden ? [] : pads()) {
      if (!pad || !pad.connected || pad.mapping !== "standard") continue;
      pad.buttons.slice(0, 16).forEach((button, i) => { if (button.pressed) buttons |= 1 << i; });
      const [padX = 0, padY = 0] = pad.axes;
      if (Math.hypot(padX, padY) > Math.hypot(x, y)) [x, y] = [padX, padY];
    }
    page.game._skitterfen_pad(buttons, x, y);
  }
  page.beforeFrame.push(sendPads);
  document.addEventListener("visibilitychange", () => { if (page.game) sendPads(); });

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
