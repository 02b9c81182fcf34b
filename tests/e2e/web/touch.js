// The browser test on phones and tablets: Chromium's emulation of their screens, real touches
// through CDP. A whole game with taps alone, the controls' holds, slides and pairs on the way, and
// the page fitting each screen, in the browser and installed as an app, which plays offline.
"use strict";
const { run, out, fail, until, frames, overThePicture, open, close, picture, isOneColour, firstFrameTime,
  firstPlayingFrame, walkIntoTheTrunk } = require("./game");
const { launch, sleep } = require("./driver");
const { offlineFolder, reloadOffline } = require("./published");

// The touch controls by their accessible names, and the keys they hold.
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
  run.figures.push(device.replace(/ /g, "_") + "_picture " + Math.round(right - left) + "x" + Math.round(bottom - top) +
    " in " + layout.innerWidth + "x" + layout.innerHeight);
  await page.puppeteer.screenshot({ path: out(device.replace(/ /g, "-") + ".png") });
}

// A whole game with taps alone on a phone, and the controls' holds, slides and pairs on the way.
async function playWithTouch(browser, url) {
  const page = await open(browser, url, { device: "Pixel 5" });
  await saysTapStart(page, "Pixel 5");
  run.figures.push("phone_navigation_to_first_frame_ms " + (await firstFrameTime(page)).toFixed(0));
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

// Over the waiting screen of a touch screen without a mouse, the page says to tap Start.
async function saysTapStart(page, device) {
  await until(async () => (await overThePicture(page)).game === "waiting", 10000);
  const { status } = await overThePicture(page);
  if (status !== "Skitterfen Tap Start to play") fail(device + ": over the waiting screen the page says: " + status);
}

// Installed as an app (Chromium's app window: display-mode standalone) on a phone: the picture and
// its controls alone, fitting the screen, with nothing to scroll; and after this first visit, with
// the server stopped, Start plays the start view from the service worker.
async function installedOnAPhone(server, pageDir) {
  const url = offlineFolder(server, pageDir);
  const browser = await launch("phone", url);
  try {
    const device = "Pixel 5 installed";
    const page = await open(browser, url, { device: "Pixel 5" });
    const shown = await page.peek(`({
      standalone: matchMedia("(display-mode: standalone)").matches,
      others: ["h1", "aside", "footer"].filter((part) => document.querySelector(part).getClientRects().length),
      overflow: document.scrollingElement.scrollHeight - innerHeight,
    })`);
    if (!shown.standalone || shown.others.length || shown.overflow > 0) fail(device + ": " + JSON.stringify(shown));
    await saysTapStart(page, device);
    await fitsTheScreen(page, device);
    await reloadOffline(page, server, () => tap(page, "Start"));
    await close(page);
  } finally {
    await browser.close();
  }
}

module.exports = { playWithTouch, installedOnAPhone };
