// The page's core: it downloads and starts the game, says what the page is doing and what the game
// waits for, and keeps a hidden tab quiet. controls.js (keys, touch, pads, full screen), offline.js
// (the service worker) and awake.js (the screen's wake lock) hook into it through page. What the
// page and the game call of each other is written down in src/web/README.md.
"use strict";

// The build's hash, written in when the zip is packed. Every other file that the page loads carries
// it in its name, so no cache can hand back a file of another version. This one keeps its plain
// name, so that a server of another version still has it: the page asks for page.js?HASH (its own
// build, which no cache mixes up with another's), and a page.js of another build than the page's is
// a stale page (below).
const build = "@BUILD@";
const pageBuild = new URL(document.currentScript.src).search.slice(1);
const canvas = document.getElementById("canvas");
const overlay = document.getElementById("overlay");
const message = document.getElementById("message");
const progress = document.getElementById("progress");
const action = document.getElementById("action");

// game: the game's module while it runs, else null. beforeFrame: called before each of the game's
// frames. started, ended: called once the game runs, and once it has ended. changed: called when
// the page's state (body's data-state) or the game's (data-game) has changed.
const page = { game: null, beforeFrame: [], started: [], ended: [], changed: [] };

// state: what the page is doing, for a reader of the page; text: the overlay's message, or none
// while the game is shown; button: the label of a button that reloads the page, if any.
function show(state, text, button) {
  document.body.dataset.state = state;
  overlay.hidden = !text;
  message.textContent = text || "";
  progress.hidden = state !== "loading";
  action.hidden = !button;
  action.textContent = button || "";
  page.changed.forEach((hook) => hook());
}
action.addEventListener("click", () => location.reload());

// A file of this build that the server no longer has, or a page.js of another build, means that the
// browser kept this page after a newer version was put on the server: the page is loaded again (a
// reload asks the server for the page), once a session, so that a server that lost the files is
// not asked forever. Where the session can't keep that (storage is refused in some frames), the
// page says so instead.
let reloading = false;
function stalePage() {
  if (reloading) return;
  try {
    if (sessionStorage.getItem("skitterfen-stale") !== build) {
      sessionStorage.setItem("skitterfen-stale", build);
      reloading = true;
      location.reload();
      return;
    }
  } catch (error) {}
  show("failed", "The game's files could not be loaded: the server has another version of the game now.",
    "Load it");
}
class StaleFile extends Error {}
// A script that fails to load (the page's own, the game's) is such a file.
window.addEventListener("error", (event) => {
  if (event.target instanceof HTMLScriptElement) stalePage();
}, true);

// The game's state after each of its frames (GameState's numbers), said over the picture: how to
// start, and after a game over what happened; nothing while playing. Where the touch controls show
// and there is no mouse (a phone or a tablet alone), there is likely no keyboard either.
const gameStates = ["waiting", "playing", "game-over"];
const keyboard = !matchMedia("(any-pointer: coarse) and (not (any-pointer: fine))").matches;
const statusPanel = document.getElementById("status");
let shownState = -1;
function showGameState(state) {
  if (state === shownState) return;
  shownState = state;
  document.body.dataset.game = gameStates[state];
  statusPanel.hidden = gameStates[state] === "playing";
  const over = gameStates[state] === "game-over";
  document.getElementById("status-title").textContent = over ? "The living trunk caught you." : "Skitterfen";
  document.getElementById("status-action").textContent =
    (keyboard ? "Press Enter" : "Tap Start") + (over ? " to go on" : " to play");
  page.changed.forEach((hook) => hook());
}

// A hidden tab makes no sound: the game's Web Audio is suspended while the tab is hidden, and
// resumed when it is shown, if it was running (a mute stays in the game's mix).
let soundWasRunning = false;
document.addEventListener("visibilitychange", () => {
  const audio = page.game && page.game.SDL2 && page.game.SDL2.audioContext;
  if (!audio) return;
  if (document.hidden) {
    soundWasRunning = audio.state === "running";
    if (soundWasRunning) audio.suspend();
  } else if (soundWasRunning) {
    audio.resume();
  }
});

// A browser may take the WebGL context away (a phone does when the tab goes to the background, any
// browser when the GPU resets) and give a new one back, if the page asks for that by preventing the
// loss's default. The game then frees what it held on the GPU, and builds it again in the new
// context, in the same game, paused on the waiting screen. A context not back within 10 s is
// likely gone for good: the page offers the reload.
const contextWaitMs = 10000;
let running = false;
let lostTimer = null;
canvas.addEventListener("webglcontextlost", (event) => {
  if (!running) return;
  event.preventDefault();
  running = false;
  Module.pauseMainLoop();
  Module._skitterfen_graphics_lost();
  show("context-lost", "The browser has taken the graphics away from the game (the WebGL context " +
    "was lost), so the game has stopped. It goes on when they come back.");
  lostTimer = setTimeout(() => show("context-lost", "The browser has taken the graphics away from " +
    "the game (the WebGL context was lost) and has not given them back, so the game has stopped.",
    "Reload the page"), contextWaitMs);
});
canvas.addEventListener("webglcontextrestored", () => {
  if (lostTimer === null) return;
  clearTimeout(lostTimer);
  lostTimer = null;
  Module._skitterfen_graphics_restored();
  // The game now waits for Enter: said before the page says it runs again.
  showGameState(Module._skitterfen_state());
  running = true;
  Module.resumeMainLoop();
  show("running");
});

// Fetches url, counting its bytes into loaded as they arrive; sizes[url] is its length once known.
const sizes = {};
let loaded = 0;
function reportProgress() {
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const mb = (bytes) => (bytes / 1e6).toFixed(1);
  progress.max = total || 1;
  progress.value = Math.min(loaded, total);
  message.textContent = "Downloading the game: " + mb(loaded) + (total ? " of " + mb(total) : "") + " MB";
}
async function download(url) {
  const response = await fetch(url);
  if (response.status === 404) throw new StaleFile(url);
  if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
  sizes[url] = Number(response.headers.get("Content-Length")) || 0;
  const reader = response.body.getReader();
  const chunks = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    loaded += value.length;
    reportProgress();
  }
  return new Blob(chunks).arrayBuffer();
}

const gameFile = (extension) => "skitterfen." + build + "." + extension;
async function start() {
  show("loading", "Downloading the game…");
  const [wasm, data] = await Promise.all([download(gameFile("wasm")), download(gameFile("data"))]);
  show("starting", "Starting the game…");
  window.Module = {
    canvas,
    wasmBinary: wasm,
    getPreloadedPackage: () => data,
    // The game's output lines, exactly as it prints them on the desktop.
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preMainLoop: () => page.beforeFrame.forEach((hook) => hook()),
    postMainLoop: () => showGameState(Module._skitterfen_state()),
    postRun: [() => {
      page.game = Module;
      running = true;
      show("running");
      page.started.forEach((hook) => hook());
    }],
    onExit: () => {
      page.game = null;
      page.ended.forEach((hook) => hook());
      running = false;
      show("ended", "The game has ended.", "Play again");
    },
  };
  const script = document.createElement("script");
  script.src = gameFile("js");
  document.body.appendChild(script);
}

if (pageBuild !== build) {
  stalePage();
} else if (!document.createElement("canvas").getContext("webgl2")) {
  show("no-webgl2", "This browser cannot show Skitterfen: the game needs WebGL 2, which is missing " +
    "or turned off here. A recent Firefox, Chrome, Edge or Safari has it.");
} else {
  start().catch((error) => {
    if (error instanceof StaleFile) stalePage();
    else show("failed", "The game could not be downloaded (" + error.message + ").", "Try again");
  });
}
