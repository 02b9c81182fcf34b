// Game controllers in Chromium, through the Gamepad API as the page sees it: navigator.getGamepads
// is replaced, before the page's scripts run, by one that hands out the pads of window.fakePads as
// the standard mapping lays them out. One pad is connected before the page loads and another
// later: the first's south button starts the game, the later one's stick walks and so does its
// d-pad, and its east button pauses. The engine has no Screen Wake Lock API here, as some have
// none: the page plays on without it.
"use strict";
const { fail, until, frames, open, close, picture, isOneColour, firstPlayingFrame } = require("./game");
const { sleep } = require("./driver");

// A pad: the buttons held, by their index in the standard mapping, and the left stick (x, y; y
// positive down, as the Gamepad API has it).
const fakePads = `
  window.fakePads = [{ held: [], stick: [0, 0] }];
  navigator.getGamepads = () => window.fakePads.map((pad, index) => pad && {
    id: "Test pad", index, connected: true, mapping: "standard", timestamp: performance.now(),
    axes: [...pad.stick, 0, 0],
    buttons: Array.from({ length: 17 }, (_, i) => {
      const held = pad.held.includes(i);
      return { pressed: held, touched: held, value: held ? 1 : 0 };
    }),
  });`;
const resting = { held: [], stick: [0, 0] };

// Pad index in the given state for at least minimum ms and until a frame has started with it (the
// page reads the pads before each frame), then at rest.
async function padHold(page, index, pad, minimum) {
  await page.peek(`window.fakePads[${index}] = ${JSON.stringify(pad)}`);
  const start = await frames(page);
  const since = Date.now();
  if (!(await until(async () => (await frames(page)) > start, 30000))) fail("no frame while pad " + index + " was held");
  await sleep(Math.max(0, minimum - (Date.now() - since)));
  await page.peek(`window.fakePads[${index}] = ${JSON.stringify(resting)}`);
}

const south = 0;
const east = 1;
const dpadUp = 12;

async function playWithPads(browser, url) {
  const page = await open(browser, url, { init: fakePads + "delete Navigator.prototype.wakeLock;" });
  await firstPlayingFrame(page, "pad-start.png", () => padHold(page, 0, { held: [south], stick: [0, 0] }, 300));
  await padHold(page, 1, { held: [], stick: [0, -1] }, 1000);
  await sleep(1000);
  await picture(page, "pad-moved.png");
  await padHold(page, 1, { held: [dpadUp], stick: [0, 0] }, 1000);
  await sleep(1000);
  await picture(page, "pad-dpad.png");
  await padHold(page, 1, { held: [east], stick: [0, 0] }, 300);
  if (!(await until(async () => isOneColour(await picture(page)), 10000))) fail("the east button showed no waiting screen");
  await close(page);
}

module.exports = { playWithPads };
