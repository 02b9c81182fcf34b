// The browser half of e2e.web_page: serves the unpacked page on 127.0.0.1 on a free port (server.js)
// and plays it in one browser engine (driver.js).
//
//   node play.js ENGINE PAGE_DIR OUT_DIR [NEXT_PAGE_DIR THIRD_PAGE_DIR]
//
// What each engine plays and checks, and which module plays each part, is listed once, in
// docs/developing.md ("The web page's tests"). NEXT_PAGE_DIR and THIRD_PAGE_DIR are the versions
// that "published" updates to.
//
// Writes into OUT_DIR, named after the engine, what the shell half compares with the Linux game:
// the console's log lines where the engine hands them over (ENGINE-game.out up to the first frame,
// ENGINE-restored.out from the World built again in the new context, chromium-gameover.out after
// the game ended on the living trunk, chromium-no-shader.out), the game's frames (ENGINE-start.png,
// ENGINE-moved.png, ENGINE-resumed.png, ENGINE-offline-start.png, chromium-playing.png,
// chromium-next-game.png, chromium-pad-*.png, published-frame-*-start.png, the phone's),
// screenshots of the page to look at, and ENGINE-figures.txt. Checks itself what only the page can
// tell: its states and messages, the frames stopping while the context is lost, the sound, the
// versions, the layouts, and that no page error was thrown. Exits 1 with the reason on a failure.
"use strict";
const fs = require("fs");
const path = require("path");
const { launch, sleep } = require("./driver");
const { serve } = require("./server");
const { run, out, fail, until, state, frames, pageText, lines, audioState, overThePicture, open, close, hold, picture,
  isOneColour, firstFrameTime, firstPlayingFrame, walkIntoTheTrunk } = require("./game");
const { playWithTouch, installedOnAPhone } = require("./touch");
const { withBrokenManifests, checkInstallable, playOffline, noRoomToKeep } = require("./published");
const { updateWithWorker, halfUpload, twoUpdates, updateWithoutWorker, stalePage } = require("./updates");
const { playInFrames } = require("./portal");
const { playWithPads } = require("./pad");
const { noteWakeLocks, wakeLocks, holdsWakeLocks } = require("./wakelock");

const [engine, pageDir, outDir, nextDir, thirdDir] = process.argv.slice(2);
Object.assign(run, { engine, outDir });

// The bundle's file listing lives in the game's script (skitterfen.HASH.js): a copy of the page
// whose listing lacks one shader is a bundle with that file removed.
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
  // The frame already asked for when the loop was paused may still come; then none.
  const before = await frames(page);
  await sleep(3000);
  if ((await frames(page)) > before + 1) fail("the game kept running after the context was lost");
  const offered = () => page.peek('!document.getElementById("action").hidden');
  if (waitForTheOffer) {
    const since = Date.now();
    if (await offered()) fail("the page offered a reload at once, before waiting for the context");
    if (!(await until(offered, 15000))) fail("the context stayed lost, and the page offered no reload");
    run.figures.push("context_lost_to_reload_offer_ms " + (Date.now() - since + 3000));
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
  run.figures.push("navigation_to_first_frame_ms " + (await firstFrameTime(page)).toFixed(0));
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
  // The screen's wake lock, as this engine grants it: none while waiting, one while playing.
  run.figures.push("wake_lock_api " + (await noteWakeLocks(page)));
  await firstPlayingFrame(page, "start.png");
  await holdsWakeLocks(page, 1, "playing");
  await hold(page, "w", 1000);
  await sleep(1000);
  await picture(page, "moved.png");
  // Paused (X), the page lets go of it, and takes it again when Enter resumes.
  await hold(page, "x", 300);
  await holdsWakeLocks(page, 0, "paused");
  if (/hidden/.test((await wakeLocks(page)).log)) fail("the wake lock went with the page hidden: " + (await wakeLocks(page)).log);
  await hold(page, "Enter", 300);
  await holdsWakeLocks(page, 1, "playing again after a pause");

  // Lost while playing: the same game, paused on the waiting screen until Enter.
  await loseAndRestore(page);
  await holdsWakeLocks(page, 0, "paused by a lost context");
  await firstPlayingFrame(page, "resumed.png");
  await holdsWakeLocks(page, 1, "resumed after a lost context");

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
  await holdsWakeLocks(page, 0, "the game ended");
  run.figures.push("wake_locks " + (await wakeLocks(page)).log);
  await close(page);
}

// Every buffer of sound that the game hands to the speakers (SDL2 fills them in a
// ScriptProcessorNode's onaudioprocess), counted: loud (a sample above 0.001) or silent, and with
// the page hidden or shown then.
const soundMeter = `
  window.sound = { shownLoud: 0, hiddenLoud: 0, hidden: 0 };
  const onaudioprocess = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  const create = BaseAudioContext.prototype.createScriptProcessor;
  BaseAudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    Object.defineProperty(node, "onaudioprocess", {
      set(fill) {
        onaudioprocess.set.call(node, (event) => {
          fill.call(node, event);
          const out = event.outputBuffer;
          let loud = false;
          for (let c = 0; c < out.numberOfChannels; c++) loud ||= out.getChannelData(c).some((v) => Math.abs(v) > 0.001);
          if (document.hidden) window.sound.hidden++;
          if (loud) window.sound[document.hidden ? "hiddenLoud" : "shownLoud"]++;
        });
      },
    });
    return node;
  };`;

// Another tab in front hides the page for real: it makes no sound then, and sounds again once
// brought back.
async function quietWhileHidden(page) {
  const loudSoFar = () => page.peek("window.sound.shownLoud");
  if (!(await until(async () => (await loudSoFar()) > 0, 10000))) fail("the game made no sound while playing");
  await holdsWakeLocks(page, 1, "playing, before the page hides");
  const other = await page.puppeteer.browser().newPage();
  await other.bringToFront();
  if (!(await until(() => page.peek('document.visibilityState === "hidden"'), 10000)))
    fail("another tab in front did not hide the page");
  // The browser lets go of the screen's wake lock of a hidden page; the page takes it again once shown.
  await holdsWakeLocks(page, 0, "hidden");
  if (!/released hidden$/.test((await wakeLocks(page)).log)) fail("hidden, the wake lock went otherwise: " + (await wakeLocks(page)).log);
  // A buffer asked for before the page hid may still come: counted from when the audio settles.
  if (!(await until(async () => (await audioState(page)) !== "running", 30000)))
    fail("hidden, the game's audio still runs");
  const before = await page.peek("window.sound");
  await sleep(3000);
  const after = await page.peek("window.sound");
  run.figures.push("sound_buffers_while_hidden_for_3_s " + (after.hidden - before.hidden));
  if (after.hiddenLoud > before.hiddenLoud)
    fail("hidden, the page played " + (after.hiddenLoud - before.hiddenLoud) + " loud buffers of sound in 3 s");
  const loudBefore = await loudSoFar();
  await page.puppeteer.bringToFront();
  await other.close();
  if (!(await until(async () => (await loudSoFar()) > loudBefore, 10000))) fail("shown again, the page stayed silent");
  await holdsWakeLocks(page, 1, "shown again while playing");
}

// Chromium: a whole game, from the first key press (which starts the sound) into the living trunk,
// and back to the start view in the World built after it; on the way, what the page says over the
// picture in each state, and the sound of a hidden tab.
async function playIntoTheTrunk(browser, url) {
  const page = await open(browser, url, { focusOnly: true, init: soundMeter });
  await sleep(2000);
  const waiting = await overThePicture(page);
  if (waiting.game !== "waiting" || !/^Skitterfen Press Enter to play\b/.test(waiting.status))
    fail("over the waiting screen the page says: " + JSON.stringify(waiting));
  await page.puppeteer.screenshot({ path: out("waiting-page.png") });
  await noteWakeLocks(page);
  // Browsers let a page's audio start only after a user gesture: the first key press starts it.
  // (This headless Chromium runs it already before any gesture: kept as a figure.)
  run.figures.push("audio_before_any_gesture " + page.audioBeforeAnyGesture);
  await firstPlayingFrame(page, "playing.png");
  if (!(await until(async () => (await audioState(page)) === "running", 30000)))
    fail("after the first key press the game's audio is " + (await audioState(page)) + ", not running");
  if (page.errors.length) fail("the game printed on stderr: " + page.errors.join(" | "));
  const playing = await overThePicture(page);
  if (playing.game !== "playing" || playing.covers.length) fail("while playing the page shows " + JSON.stringify(playing));

  // Standing still while playing: the frame time of the whole page.
  const [count, since] = await page.peek("[window.frameTimes.length, performance.now()]");
  await sleep(5000);
  const frameMs = await page.peek(`(performance.now() - ${since}) / (window.frameTimes.length - ${count})`);
  run.figures.push("frame_ms " + frameMs.toFixed(1));
  await quietWhileHidden(page);

  console.log("walking into the living trunk");
  const linesBefore = page.lines.length;
  await walkIntoTheTrunk(page, linesBefore);
  await sleep(3000);
  fs.writeFileSync(out("gameover.out"), lines(page, linesBefore));
  const over = await overThePicture(page);
  if (over.game !== "game-over" || !/^The living trunk caught you\. Press Enter to go on\b/.test(over.status))
    fail("after the game over the page says: " + JSON.stringify(over));
  await holdsWakeLocks(page, 0, "game over");
  await page.puppeteer.screenshot({ path: out("game-over-page.png") });
  // Game over: Enter goes back to waiting, and Enter again starts a game in the new World. Between
  // them Alt+Enter, the desktop's full-screen key, is no Enter in the browser: once a frame has come
  // after it, the game still waits. (Not as the page's first key: a key press of Alt alone is no
  // user gesture, and the game's audio would take it for its first.)
  await hold(page, "Enter", 300);
  await sleep(1000);
  await page.keyDown("Alt");
  await hold(page, "Enter", 300);
  await page.keyUp("Alt");
  const afterAltEnter = await frames(page);
  if (!(await until(async () => (await frames(page)) > afterAltEnter, 30000))) fail("no frame after Alt+Enter");
  const altEnter = await overThePicture(page);
  if (altEnter.game !== "waiting") fail("after Alt+Enter the game is " + altEnter.game + ", not waiting");
  await firstPlayingFrame(page, "next-game.png");
  await close(page);
}

async function playWithoutAShader(browser, url) {
  const page = await open(browser, url);
  const before = await frames(page);
  if (!(await until(async () => (await frames(page)) > before + 2, 30000))) fail("without a shader the game stopped");
  fs.writeFileSync(out("no-shader.out"), lines(page));
  if ((await state(page)) !== "running") fail("without a shader the page left the game");
  await close(page);
}

// A page folder's build hash and the ink colour of its data (see updates.js).
function version(dir, ink) {
  const hash = /const build = "([0-9a-f]{16})";/.exec(fs.readFileSync(path.join(dir, "page.js"), "utf8"))[1];
  return { dir, hash, ink };
}

async function main() {
  const roots = { game: pageDir };
  if (engine === "chromium") roots["no-shader"] = pageWithout("/Shaders/animation.frag");
  if (engine === "published") withBrokenManifests(roots, pageDir);
  const server = await serve(roots);
  const url = server.base + "/game/";
  // The portal is another site: localhost, where the game is on 127.0.0.1.
  const portal = engine === "published" ? await serve({}) : null;
  const browser = await launch(engine);
  try {
    if (engine === "phone") {
      await playWithTouch(browser, url);
    } else if (engine === "published") {
      await checkInstallable(browser, server.base);
      await playOffline(browser, server, pageDir, true);
      const versions = [version(pageDir, "0.07"), version(nextDir, "0.90"), version(thirdDir, "0.90")];
      await updateWithWorker(browser, server, versions);
      await halfUpload(browser, server, versions);
      await twoUpdates(browser, server, versions);
      await noRoomToKeep(browser, pageDir);
      await updateWithoutWorker(browser, server, versions);
      await stalePage(browser, server, versions);
      await playInFrames(browser, url, portal.base.replace("127.0.0.1", "localhost"));
    } else {
      await playAndRestore(browser, url);
    }
    if (engine === "chromium") {
      await playIntoTheTrunk(browser, url);
      await playWithPads(browser, url);
      await playWithoutAShader(browser, server.base + "/no-shader/");
    }
    if (engine === "firefox" || engine === "webkit") await playOffline(browser, server, pageDir, false);
    await browser.close();
    // One browser at a time: the installed app's window is a browser of its own.
    if (engine === "phone") await installedOnAPhone(server, pageDir);
  } finally {
    await browser.close();
    await server.close();
    if (portal) await portal.close();
    fs.writeFileSync(out("figures.txt"), run.figures.map((line) => line + "\n").join(""));
  }
  if (run.pageErrors.length) fail("page errors:\n" + run.pageErrors.join("\n"));
}

main().catch((error) => {
  console.error("FAIL: " + error.message);
  process.exit(1);
});
