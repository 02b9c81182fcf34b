// The zip's page as a game portal shows it, in Chromium: in an iframe of another site, of a
// portal's common sizes, with full screen and pads allowed or not. Nothing scrolls; the picture
// alone, 4:3, fills the frame's height or width, centred; the full-screen button is there only
// where the frame allows it, and works; in a frame denied pads navigator.getGamepads() throws,
// and the page, which reads the pads before every frame, plays on: a click and Enter play, and no
// page error is thrown. (Chromium gives pads to any frame not denied them; the Gamepad API's own
// default gives them only to frames of the portal's origin.) A frame of another site is refused a
// screen wake lock unless allowed it, as these frames are not: the page plays on.
"use strict";
const { run, out, fail, until, open, close, firstPlayingFrame } = require("./game");
const { noteWakeLocks, refusedWakeLock } = require("./wakelock");

const frames = [
  { width: 836, height: 470, allow: "fullscreen; gamepad", fullscreen: true, pads: true },
  { width: 640, height: 360, allow: "gamepad 'none'", fullscreen: false, pads: false },
];

// What the page in the frame shows: the picture's box, what overflows the frame, the page's parts
// shown beside the picture, whether the full-screen button is shown, and the words over the picture.
const layout = (page) =>
  page.peek(`(() => {
    const box = document.getElementById("stage").getBoundingClientRect();
    const root = document.scrollingElement;
    return {
      picture: [box.left, box.top, box.width, box.height],
      overflow: [root.scrollWidth - innerWidth, root.scrollHeight - innerHeight],
      others: ["h1", "aside", "footer"].filter((part) => document.querySelector(part).getClientRects().length),
      fullscreen: document.querySelector("#status .fullscreen").getClientRects().length > 0,
      status: document.getElementById("status").innerText,
    };
  })()`);

async function playInFrames(browser, url, host) {
  for (const frame of frames) {
    const size = frame.width + "x" + frame.height;
    const where = "in a frame of " + size + " allowing " + frame.allow + ": ";
    const page = await open(browser, url, { frame: { ...frame, host } });
    const pads = await page.peek('(() => { try { navigator.getGamepads(); return "given"; } catch (error) { return error.name; } })()');
    if (pads !== (frame.pads ? "given" : "SecurityError")) fail(where + "navigator.getGamepads() gives " + pads);
    const { picture: [left, top, width, height], overflow, others, fullscreen, status } = await layout(page);
    if (overflow.some((extra) => extra > 0)) fail(where + "the page overflows by " + overflow.join(" x "));
    if (others.length) fail(where + "the page shows " + others.join(", ") + " beside the picture");
    const fills = Math.abs(width - frame.width) < 1 || Math.abs(height - frame.height) < 1;
    const inside = width <= frame.width + 0.5 && height <= frame.height + 0.5;
    const centred = Math.abs(2 * left + width - frame.width) < 1 && Math.abs(2 * top + height - frame.height) < 1;
    if (!fills || !inside || !centred || Math.abs(width * 3 - height * 4) > 2)
      fail(where + "the picture is " + width + " x " + height + " at " + left + ", " + top);
    if (!/Press Enter to play/.test(status)) fail(where + "over the waiting screen the page says: " + status);
    if (fullscreen !== frame.fullscreen)
      fail(where + "the full-screen button is " + (fullscreen ? "shown" : "hidden"));
    run.figures.push("frame_" + size + "_picture " + Math.round(width) + "x" + Math.round(height));
    const clip = { x: 0, y: 0, width: frame.width, height: frame.height };
    await page.puppeteer.screenshot({ path: out("frame-" + size + ".png"), clip });
    if (fullscreen) {
      await page.click("#status .fullscreen");
      if (!(await until(() => page.peek('!!document.fullscreenElement && document.fullscreenElement.id === "play"'), 5000)))
        fail(where + "the full-screen button showed no full screen");
      await page.peek("document.exitFullscreen()");
    }
    await page.clickCanvas();
    await noteWakeLocks(page);
    await firstPlayingFrame(page, "frame-" + size + "-start.png");
    await refusedWakeLock(page, where + "playing");
    await page.puppeteer.screenshot({ path: out("frame-" + size + "-playing.png"), clip });
    await close(page);
  }
}

module.exports = { playInFrames };
