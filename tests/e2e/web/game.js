// What every scenario of the browser test shares: the run's engine, output folder, figures and page
// errors, and the steps that drive the game's page (driver.js) and read its state and frames.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { sleep } = require("./driver");

// engine: the engine's name; outDir: where files are written, named after the engine (out(name));
// figures: the lines of ENGINE-figures.txt; pageErrors: those of the pages closed so far.
const run = { engine: null, outDir: null, figures: [], pageErrors: [] };
const out = (name) => path.join(run.outDir, run.engine + "-" + name);

function fail(message) {
  throw new Error(message);
}

// Whether condition() came true within ms.
async function until(condition, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await condition()) return true;
  return false;
}

const state = (page) => page.peek("document.body.dataset.state");
const frames = (page) => page.peek("window.frameTimes.length");
// The time of the page's first frame, once it has drawn one: a page whose state says "running" may
// not have drawn yet on a busy machine.
async function firstFrameTime(page) {
  if (!(await until(async () => (await frames(page)) > 0, 60000))) fail("no frame was drawn");
  return page.peek("window.frameTimes[0]");
}
const pageText = (page) => page.peek('document.getElementById("message").textContent');
const lines = (page, from = 0) => page.lines.slice(from).map((line) => line + "\n").join("");
// The state of the Web Audio context that SDL2 plays the game's sound on ("suspended", "running"),
// or "none" where the game has opened none.
const audioState = (page) =>
  page.peek('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');

// What the page shows over the picture: the game's state as the page has it, the words of the
// status there, and which of the picture's covers show (status, overlay).
const overThePicture = (page) =>
  page.peek(`({
    game: document.body.dataset.game,
    status: document.getElementById("status").innerText.replace(/\\s+/g, " ").trim(),
    covers: [...document.getElementById("stage").children]
      .filter((part) => part.id !== "canvas" && part.getClientRects().length).map((part) => part.id),
  })`);

// A page running the game, its first frame shown. The game gets the keyboard by a click on its
// picture, or, with focusOnly, by focus alone, as by the Tab key, which leaves the page without any
// user gesture yet; on a device (puppeteer's name of a phone or tablet to emulate) by neither.
// Waited for with peek: puppeteer's own waits would count as user gestures.
// Other options go to the driver's newPage (init, private, frame).
async function open(browser, url, { focusOnly = false, device = null, ...options } = {}) {
  console.log(run.engine + ": opening " + url + (device ? " on " + device : "") +
    (options.frame ? " in a frame of " + options.frame.width + " x " + options.frame.height : ""));
  const page = await browser.newPage({ ...(device ? { device } : { width: 1000, height: 700 }), ...options }, url);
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
  run.pageErrors.push(...(await page.pageErrors()));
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

module.exports = {
  run, out, fail, until, state, frames, firstFrameTime, pageText, lines, audioState, overThePicture, open, close, hold,
  picture, isOneColour, firstPlayingFrame, walkIntoTheTrunk,
};
