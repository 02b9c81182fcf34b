// The browser half of e2e.web_page: serves the unpacked page on 127.0.0.1 on a free port and plays
// it in one browser engine (driver.js).
//
//   node play.js ENGINE PAGE_DIR OUT_DIR
//
// Every engine plays the page the same way: the start-up, a lost WebGL context given back at the
// waiting screen, Enter's first playing frame, W held, the context lost again while playing and
// given back, Enter resuming the same game, and Escape. Chromium also plays a whole game into the
// living trunk, with the sound, waits out a context that is not given back, and plays a bundle
// without Shaders/animation.frag. Writes into OUT_DIR, named after the engine, what the shell half
// compares with the Linux game: the console's log lines where the engine hands them over
// (ENGINE-game.out up to the first frame, ENGINE-restored.out from the World built again in the new
// context, chromium-gameover.out after the game ended on the living trunk, chromium-no-shader.out)
// and canvas pictures (ENGINE-start.png, ENGINE-moved.png, ENGINE-resumed.png, chromium-playing.png,
// chromium-next-game.png), and ENGINE-figures.txt. Checks itself what only the page can tell: its
// states and messages, the frames stopping while the context is lost, the sound's Web Audio
// starting at the first key press, and that no page error was thrown. Exits 1 with the reason on a
// failure.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { launch, serve, sleep } = require("./driver");

const [engine, pageDir, outDir] = process.argv.slice(2);
const out = (name) => path.join(outDir, engine + "-" + name);
const pageErrors = [];
const figures = [];

function fail(message) {
  throw new Error(message);
}

// The bundle's file listing lives in the game's script (skitterfen.HASH.js): a copy of the page whose listing lacks one
// shader is a bundle with that file removed.
function pageWithout(file) {
  const copy = out("no-shader");
  fs.cpSync(pageDir, copy, { recursive: true });
  const script = path.join(copy, fs.readdirSync(copy).find((name) => /^skitterfen\.\w+\.js$/.test(name)));
  const entry = new RegExp('\\{"filename":\\s*"' + file + '",\\s*"start":\\s*\\d+,\\s*"end":\\s*\\d+\\},?');
  const text = fs.readFileSync(script, "utf8");
  if (!entry.test(text)) fail("no entry for " + file + " in the bundle's listing of skitterfen.js");
  fs.writeFileSync(script, text.replace(entry, ""));
  return copy;
}

// Whether condition() came true within ms.
async function until(condition, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await condition()) return true;
  return false;
}

const state = (page) => page.peek("document.body.dataset.state");
const frames = (page) => page.peek("window.frameTimes.length");
const pageText = (page) => page.peek('document.getElementById("message").textContent');
const lines = (page, from = 0) => page.lines.slice(from).map((line) => line + "\n").join("");
// The state of the Web Audio context that SDL2 plays the game's sound on ("suspended", "running"),
// or "none" where the game has opened none.
const audioState = (page) =>
  page.peek('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');

// A page running the game, its first frame shown. The game gets the keyboard by a click on its
// picture, or, with focusOnly, by focus alone, as by the Tab key, which leaves the page without any
// user gesture yet; on a device (puppeteer's name of a phone or tablet to emulate) by neither.
// Waited for with peek: puppeteer's own waits would count as user gestures.
async function open(browser, url, { focusOnly = false, device = null } = {}) {
  console.log(engine + ": opening " + url + (device ? " on " + device : ""));
  const page = await browser.newPage(device ? { device } : { width: 1000, height: 700 }, url);
  if (!(await until(async () => !["loading", "starting"].includes(await state(page)), 120000)))
    fail(url + ": the game did not start; console: " + (page.lines || []).join(" | "));
  if ((await state(page)) !== "running") fail(url + ": the page is " + (await state(page)) + ", not running the game");
  if (!(await until(async () => (await frames(page)) > 0, 60000))) fail(url + ": no frame");
  page.audioBeforeAnyGesture = await audioState(page);
  if (device) return page;
  if (focusOnly) await page.peek('document.getElementById("canvas").focus()');
  else await page.clickCanvas();
  return page;
}

async function close(page) {
  pageErrors.push(...(await page.pageErrors()));
  await page.close();
}

// Holds a key for at least minimum ms and until a frame has started with it down: the game reads
// its keys once a frame, at the frame's start.
async function hold(page, key, minimum = 0) {
  await page.keyDown(key);
  const start = await frames(page);
  const since = Date.now();
  if (!(await until(async () => (await frames(page)) > start, 30000))) fail("no frame while " + key + " was held");
  await sleep(Math.max(0, minimum - (Date.now() - since)));
  await page.keyUp(key);
}

// The game's next frame as RGB bytes, written to out(name) when given.
async function picture(page, name) {
  const png = await page.framePng();
  if (name) fs.writeFileSync(out(name), png);
  return execFileSync("convert", ["png:-", "-depth", "8", "rgb:-"], { input: png, maxBuffer: 1 << 24 });
}

// Whether the picture is one colour: the waiting screen's grey.
const isOneColour = (rgb) => {
  for (let p = 3; p < rgb.length; p += 3) if (rgb.compare(rgb, p, p + 3, 0, 3) !== 0) return false;
  return true;
};

// The first frame after Enter (or press()) that is not the waiting screen's single grey.
async function firstPlayingFrame(page, name, press = () => hold(page, "Enter", 300)) {
  await press();
  for (let i = 0; i < 100; i++) if (!isOneColour(await picture(page, name))) return;
  fail("Enter showed no playing frame");
}

// Takes the WebGL context away and gives it back: meanwhile the page says so and no frame is
// drawn; then the game runs again on the waiting screen. With waitForTheOffer the context stays
// away until the page offers a reload.
async function loseAndRestore(page, waitForTheOffer = false) {
  await page.peek(`(window.loseContext = document.getElementById("canvas").getContext("webgl2")
    .getExtension("WEBGL_lose_context")).loseContext()`);
  if (!(await until(async () => (await state(page)) === "context-lost", 30000)))
    fail("the page did not tell that the WebGL context was lost");
  const text = await pageText(page);
  if (!/stopped/.test(text) || !/lost/.test(text)) fail("with the context lost the page says: " + text);
  // A frame already asked for may still come; then none.
  await sleep(1000);
  const before = await frames(page);
  await sleep(2000);
  if ((await frames(page)) !== before) fail("the game kept running after the context was lost");
  const offered = () => page.peek('!document.getElementById("action").hidden');
  if (waitForTheOffer) {
    const since = Date.now();
    if (await offered()) fail("the page offered a reload at once, before waiting for the context");
    if (!(await until(offered, 15000))) fail("the context stayed lost, and the page offered no reload");
    figures.push("context_lost_to_reload_offer_ms " + (Date.now() - since + 3000));
  }
  const linesBefore = page.lines && page.lines.length;
  await page.peek("window.loseContext.restoreContext()");
  if (!(await until(async () => (await state(page)) === "running", 30000)))
    fail("the context came back, but the page is " + (await state(page)));
  const restarted = await frames(page);
  if (!(await until(async () => (await frames(page)) > restarted + 2, 30000)))
    fail("the game drew no frame after the context came back");
  if (await offered()) fail("the game runs again, and the page still offers a reload");
  if (!isOneColour(await picture(page, "restored.png"))) fail("after the context came back the game is not on the waiting screen");
  return linesBefore;
}

// Every engine: the start-up, the context lost and given back at the waiting screen and while
// playing; the start view after the first and the same game after the second.
async function playAndRestore(browser, url) {
  const page = await open(browser, url);
  figures.push("navigation_to_first_frame_ms " + (await page.peek("window.frameTimes[0]")).toFixed(0));
  // With a mouse and a keyboard alone, the page is as it was before the touch controls.
  const desktop = await page.peek(`(() => {
    const stage = document.getElementById("stage").getBoundingClientRect();
    const shown = [...document.querySelectorAll("#move, #actions")].some((e) => getComputedStyle(e).display !== "none");
    return stage.width + " x " + stage.height + (shown ? " with touch controls" : "");
  })()`);
  if (desktop !== "800 x 600") fail("on a desktop the picture is " + desktop + ", not 800 x 600 without touch controls");
  if (page.puppeteer) await page.puppeteer.screenshot({ path: out("page.png") });
  if (page.lines) fs.writeFileSync(out("game.out"), lines(page));
  await sleep(1000);

  const linesBefore = await loseAndRestore(page, engine === "chromium");
  if (page.lines) {
    await sleep(1000);
    fs.writeFileSync(out("restored.out"), lines(page, linesBefore));
  }
  await firstPlayingFrame(page, "start.png");
  await page.keyDown("w");
  await sleep(1000);
  await page.keyUp("w");
  await sleep(1000);
  await picture(page, "moved.png");

  // Lost while playing: the same game, paused on the waiting screen until Enter.
  await loseAndRestore(page);
  await firstPlayingFrame(page, "resumed.png");

  // Escape ends the game at once: no frame need follow it.
  await page.keyDown("Escape");
  await sleep(300);
  await page.keyUp("Escape");
  if (!(await until(async () => (await state(page)) === "ended", 30000)))
    fail("after Escape the page did not tell that the game ended");
  const text = await pageText(page);
  if (!/ended/.test(text)) fail("after Escape the page says: " + text);
  if (!(await page.peek('(b => !b.hidden && /play again/i.test(b.textContent))(document.getElementById("action"))')))
    fail("after Escape the page offers no new game");
  await close(page);
}

// Where the living trunk is across the picture (0 to 799), if seen: the centre of its red pixels.
// The player, a red beetle, always stands in the middle of the view, inside the box left out here.
async function redTrunkX(page, name) {
  const rgb = await picture(page, name);
  let count = 0;
  let sum = 0;
  for (let p = 0; p < rgb.length; p += 3) {
    const [x, y] = [(p / 3) % 800, Math.floor(p / 3 / 800)];
    if (Math.abs(x - 400) <= 20 && y >= 272 && y <= 312) continue;
    const [r, g, b] = [rgb[p], rgb[p + 1], rgb[p + 2]];
    if (r > 70 && g < 0.45 * r && b < 0.35 * r) {
      count++;
      sum += x;
    }
  }
  return count > 20 ? sum / count : null;
}

// Steers towards the red trunk and walks into it: turn while it is off the middle, else walk.
// Frames on SwiftShader are slow and uneven, so the game is steered by what it shows, and a turn
// of one frame may be wider than the middle: a turn that carried the trunk across the middle is
// as near as turning gets, so the next step walks. A trunk that went out of sight is turned
// towards where it was last seen; one that was hidden while walking at it (behind another trunk)
// is walked on to for a few steps, then backed away from. The steps are kept for the failure
// message. step(key) holds a key, or its touch control.
async function walkIntoTheTrunk(page, linesBefore, step = (key) => hold(page, key)) {
  const steps = [];
  let seen = null;
  let unseen = 0;
  let last = null;
  for (let i = 0; i < 120; i++) {
    if (page.lines.length > linesBefore) return;
    const x = await redTrunkX(page);
    const turned = last && "ad".includes(last.key) && last.x !== null && x !== null;
    const crossed = turned && (last.x - 400) * (x - 400) <= 0;
    let key;
    unseen = x === null ? unseen + 1 : 0;
    if (x === null) key = seen === null || unseen > 5 ? "s" : seen < 340 ? "a" : seen > 460 ? "d" : "w";
    else if (crossed || Math.abs(x - 400) <= 60) key = "w";
    else key = x < 400 ? "a" : "d";
    await step(key);
    if (x !== null) seen = x;
    last = { x, key };
    steps.push((x === null ? "-" : Math.round(x)) + key);
  }
  await redTrunkX(page, "lost.png");
  fail("walking towards the living trunk did not end the game; trunk x and key by step: " + steps.join(" "));
}

// Chromium: a whole game, from the first key press (which starts the sound) into the living trunk,
// and back to the start view in the World built after it.
async function playIntoTheTrunk(browser, url) {
  const page = await open(browser, url, { focusOnly: true });
  await sleep(2000);
  // Browsers let a page's audio start only after a user gesture: the first key press starts it.
  // (This headless Chromium runs it already before any gesture: kept as a figure.)
  figures.push("audio_before_any_gesture " + page.audioBeforeAnyGesture);
  await firstPlayingFrame(page, "playing.png");
  if (!(await until(async () => (await audioState(page)) === "running", 30000)))
    fail("after the first key press the game's audio is " + (await audioState(page)) + ", not running");
  if (page.errors.length) fail("the game printed on stderr: " + page.errors.join(" | "));

  // Standing still while playing: the frame time of the whole page.
  const [count, since] = await page.peek("[window.frameTimes.length, performance.now()]");
  await sleep(5000);
  const frameMs = await page.peek(`(performance.now() - ${since}) / (window.frameTimes.length - ${count})`);
  figures.push("frame_ms " + frameMs.toFixed(1));

  console.log("walking into the living trunk");
  const linesBefore = page.lines.length;
  await walkIntoTheTrunk(page, linesBefore);
  await sleep(3000);
  fs.writeFileSync(out("gameover.out"), lines(page, linesBefore));
  // Game over: Enter goes back to waiting, and Enter again starts a game in the new World.
  await hold(page, "Enter", 300);
  await sleep(1000);
  await firstPlayingFrame(page, "next-game.png");
  await close(page);
}

// Phones and tablets: Chromium's emulation of their screens, real touches through CDP. The touch
// controls by their accessible names, and the keys they hold.
const controls = {
  Start: "Enter",
  Pause: "x",
  "Turn left": "a",
  "Turn right": "d",
  "Walk forward": "w",
  "Walk back": "s",
  Mute: "m",
};
const controlOf = Object.fromEntries(Object.entries(controls).map(([name, key]) => [key, name]));
const glfwKeys = { Enter: 257, x: 88, a: 65, d: 68, w: 87, s: 83, m: 77 };

// The centre of the control named name, in CSS pixels of the viewport.
async function centre(page, name) {
  const button = await page.puppeteer.$(`aria/${name}[role="button"]`);
  if (!button) fail("no control named " + name);
  const { x, y, width, height } = await button.boundingBox();
  return { x: x + width / 2, y: y + height / 2 };
}

// Fingers on the controls named, held for at least minimum ms and until a frame has started.
async function touchHold(page, names, minimum = 0) {
  const points = [];
  for (const [id, name] of names.entries()) points.push({ ...(await centre(page, name)), id });
  await page.touch("touchStart", points);
  const start = await frames(page);
  const since = Date.now();
  if (!(await until(async () => (await frames(page)) > start, 30000))) fail("no frame while " + names + " was held");
  await sleep(Math.max(0, minimum - (Date.now() - since)));
  await page.touch("touchEnd", []);
}
const tap = (page, name) => touchHold(page, [name], 100);

// The keys that the game's callback has received since the last call, as "w down", "w up".
async function keysSent(page) {
  const log = await page.peek("window.keyLog.splice(0)");
  const names = Object.fromEntries(Object.entries(glfwKeys).map(([key, code]) => [code, key]));
  return log.map(([code, down]) => names[code] + (down ? " down" : " up"));
}

// The page on a device's screen: nothing scrolls sideways, the whole picture and every control
// lie inside the viewport, each control large enough for a thumb, and none over the picture's
// centre. A screenshot of the page for the eye.
async function fitsTheScreen(page, device) {
  const layout = await page.peek(`(() => {
    const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return { screenWidth: screen.width, innerWidth, innerHeight, scrollWidth: document.documentElement.scrollWidth,
             stage: rect(document.getElementById("stage")) };
  })()`);
  const where = device + ": ";
  const wide = Math.max(layout.scrollWidth, layout.innerWidth);
  if (wide > layout.screenWidth) fail(where + "the page is " + wide + " pixels wide, on a screen of " + layout.screenWidth);
  const inside = ([left, top, right, bottom]) =>
    left >= 0 && top >= 0 && right <= layout.innerWidth + 0.5 && bottom <= layout.innerHeight + 0.5;
  const [left, top, right, bottom] = layout.stage;
  if (!inside(layout.stage)) fail(where + "the picture " + layout.stage + " is not all inside the viewport");
  const [cx, cy] = [(left + right) / 2, (top + bottom) / 2];
  for (const name of Object.keys(controls)) {
    const button = await page.puppeteer.$(`aria/${name}[role="button"]`);
    const box = button && (await button.boundingBox());
    if (!box) fail(where + "no control named " + name + " is shown");
    const rect = [box.x, box.y, box.x + box.width, box.y + box.height];
    if (!inside(rect)) fail(where + name + " at " + rect.map(Math.round) + " is not all inside the viewport");
    if (box.width < 44 || box.height < 44) fail(where + name + " is " + box.width + " x " + box.height + ", under 44 x 44");
    if (cx >= rect[0] && cx <= rect[2] && cy >= rect[1] && cy <= rect[3]) fail(where + name + " covers the picture's centre");
  }
  figures.push(device.replace(/ /g, "_") + "_picture " + Math.round(right - left) + "x" + Math.round(bottom - top) +
    " in " + layout.innerWidth + "x" + layout.innerHeight);
  await page.puppeteer.screenshot({ path: out(device.replace(/ /g, "-") + ".png") });
}

// A whole game with taps alone on a phone, and the controls' holds, slides and pairs on the way.
async function playWithTouch(browser, url) {
  const page = await open(browser, url, { device: "Pixel 5" });
  figures.push("phone_navigation_to_first_frame_ms " + (await page.peek("window.frameTimes[0]")).toFixed(0));
  await fitsTheScreen(page, "Pixel 5");
  // Every key the controls send is logged on its way to the game. emscripten replaces its export
  // with the wasm function at the first call: the replacement is taken, and the log stays.
  await page.peek(`(() => {
    let send = Module._skitterfen_key;
    window.keyLog = [];
    Object.defineProperty(Module, "_skitterfen_key", {
      get: () => (key, down) => {
        window.keyLog.push([key, down]);
        send(key, down);
      },
      set: (f) => { send = f; },
    });
  })()`);

  await firstPlayingFrame(page, "start.png", () => tap(page, "Start"));
  await touchHold(page, ["Walk forward"], 1000);
  await sleep(1000);
  await picture(page, "moved.png");
  // Two thumbs: both keys down in the game at once.
  await keysSent(page);
  await touchHold(page, ["Walk forward", "Turn left"], 1000);
  const both = await keysSent(page);
  const pairs = [both.slice(0, 2), both.slice(2)].map((pair) => pair.sort().join(", ")).join("; ");
  if (pairs !== "a down, w down; a up, w up") fail("Walk forward and Turn left held together sent: " + both.join(", "));
  await sleep(1000);
  await picture(page, "turned.png");

  // A finger that slides off Walk forward lets go of it, though it stays on the screen; so do
  // cancelled touches and the page losing the focus.
  const forward = await centre(page, "Walk forward");
  const letGo = {
    "a finger slid off": () => page.touch("touchMove", [{ x: forward.x, y: forward.y - 150, id: 0 }]),
    "the touches cancelled": () => page.touch("touchCancel", []),
    "the page losing the focus": () => page.peek('window.dispatchEvent(new Event("blur"))'),
  };
  for (const [what, action] of Object.entries(letGo)) {
    await page.touch("touchStart", [{ ...forward, id: 0 }]);
    await sleep(300);
    await action();
    await sleep(300);
    const sent = (await keysSent(page)).join(", ");
    if (sent !== "w down, w up") fail("Walk forward held, then " + what + ", sent: " + sent);
    if (what === "a finger slid off") {
      await picture(page, "slid.png");
      await sleep(1000);
      await picture(page, "slid-later.png");
    }
    if (what !== "the touches cancelled") await page.touch("touchEnd", []);
  }

  // Full screen shows the picture with the controls, and fits them there too.
  await tap(page, "Full screen");
  if (!(await until(() => page.peek('document.fullscreenElement && document.fullscreenElement.id === "play"'), 5000)))
    fail("Full screen showed no full screen of the picture with its controls");
  await fitsTheScreen(page, "Pixel 5 full screen");
  await tap(page, "Leave full screen");
  if (!(await until(() => page.peek("!document.fullscreenElement"), 5000))) fail("Leave full screen stayed in full screen");

  await tap(page, "Pause");
  if (!(await until(async () => isOneColour(await picture(page)), 10000))) fail("Pause showed no waiting screen");

  console.log("walking into the living trunk with taps");
  await firstPlayingFrame(page, "resumed.png", () => tap(page, "Start"));
  const linesBefore = page.lines.length;
  await walkIntoTheTrunk(page, linesBefore, (key) => touchHold(page, [controlOf[key]]));
  await sleep(3000);
  await tap(page, "Start");
  await sleep(1000);
  await firstPlayingFrame(page, "next-game.png", () => tap(page, "Start"));
  await close(page);

  for (const device of ["Pixel 5 landscape", "iPad Mini"]) {
    const other = await open(browser, url, { device });
    await fitsTheScreen(other, device);
    await close(other);
  }
}

async function playWithoutAShader(browser, url) {
  const page = await open(browser, url);
  const before = await frames(page);
  await sleep(3000);
  fs.writeFileSync(out("no-shader.out"), lines(page));
  if ((await frames(page)) <= before) fail("without a shader the game stopped");
  if ((await state(page)) !== "running") fail("without a shader the page left the game");
  await close(page);
}

async function main() {
  const roots = { game: pageDir };
  if (engine === "chromium") roots["no-shader"] = pageWithout("/Shaders/animation.frag");
  const server = await serve(roots);
  const base = "http://127.0.0.1:" + server.address().port;
  const browser = await launch(engine);
  try {
    if (engine === "phone") await playWithTouch(browser, base + "/game/");
    else await playAndRestore(browser, base + "/game/");
    if (engine === "chromium") {
      await playIntoTheTrunk(browser, base + "/game/");
      await playWithoutAShader(browser, base + "/no-shader/");
    }
  } finally {
    await browser.close();
    server.close();
    fs.writeFileSync(out("figures.txt"), figures.map((line) => line + "\n").join(""));
  }
  if (pageErrors.length) fail("page errors:\n" + pageErrors.join("\n"));
}

main().catch((error) => {
  console.error("FAIL: " + error.message);
  process.exit(1);
});
