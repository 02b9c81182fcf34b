// The browser half of e2e.web_page: serves the unpacked page on 127.0.0.1 on a free port and plays
// it in headless Chromium (WebGL 2 on SwiftShader) through puppeteer-core.
//
//   node play.js PAGE_DIR OUT_DIR
//
// Writes into OUT_DIR what the shell half compares with the Linux game: the console's log lines
// (web-game.out up to the first playing frame, web-gameover.out after the game ended on the living
// trunk, web-no-shader.out from a bundle without Shaders/animation.frag) and canvas pictures
// (web-waiting, web-playing, web-moved, web-next-game .png), and web-figures.txt. Checks itself what
// only the page can tell: its states and messages, the sound's Web Audio starting at the first key
// press, the frames stopping on a lost context, and that no page error was thrown. Exits 1 with the
// reason on a failure.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [pageDir, outDir] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const out = (name) => path.join(outDir, name);
const pageErrors = [];
const figures = [];

function fail(message) {
  throw new Error(message);
}

// A static server of one folder per URL prefix: /game/ the zip's page, /no-shader/ its copy.
function serve(roots) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".txt": "text/plain" };
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const [, prefix, rest] = url.match(/^\/([^/]+)\/(.*)$/) || [];
    const file = roots[prefix] && path.join(roots[prefix], path.normalize("/" + (rest || "index.html")));
    fs.readFile(file || "", (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
      });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The bundle's file listing lives in skitterfen.js: a copy of the page whose listing lacks one
// shader is a bundle with that file removed.
function pageWithout(file) {
  const copy = out("no-shader");
  fs.cpSync(pageDir, copy, { recursive: true });
  const script = path.join(copy, "skitterfen.js");
  const entry = new RegExp('\\{"filename":\\s*"' + file + '",\\s*"start":\\s*\\d+,\\s*"end":\\s*\\d+\\},?');
  const text = fs.readFileSync(script, "utf8");
  if (!entry.test(text)) fail("no entry for " + file + " in the bundle's listing of skitterfen.js");
  fs.writeFileSync(script, text.replace(entry, ""));
  return copy;
}

// The value of expression in the page, read without counting as a user gesture (which puppeteer's
// evaluate does, and which would let the page start its audio).
async function peek(page, expression) {
  const { result } = await page.session.send("Runtime.evaluate", { expression, returnByValue: true });
  return result.value;
}

// Whether condition() came true within ms.
async function until(condition, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await condition()) return true;
  return false;
}

// A page with its console's log lines in page.lines and its error lines (the game's stderr) in
// page.errors; every requestAnimationFrame callback's time (the game's frames: nothing else on the
// page asks for frames) in window.frameTimes. The game gets the keyboard by a click on its picture,
// or, with focusOnly, by focus alone, as by the Tab key, which leaves the page without any user
// gesture yet.
async function open(browser, url, focusOnly = false) {
  console.log("opening " + url);
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  page.lines = [];
  page.errors = [];
  page.on("console", (message) => {
    if (message.type() === "log") page.lines.push(message.text());
    if (message.type() === "error") page.errors.push(message.text());
  });
  page.on("pageerror", (error) => pageErrors.push(url + ": " + error.message));
  await page.evaluateOnNewDocument(() => {
    window.frameTimes = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      request((time) => {
        window.frameTimes.push(performance.now());
        callback(time);
      });
  });
  page.session = await page.createCDPSession();
  await page.goto(url);
  // Waited for with peek: puppeteer's own waits would count as user gestures.
  const loaded = () => peek(page, '!["loading", "starting"].includes(document.body.dataset.state)');
  if (!(await until(loaded, 120000))) fail(url + ": the game did not start; console: " + page.lines.join(" | "));
  const state = await peek(page, "document.body.dataset.state");
  if (state !== "running") fail(url + ": the page is " + state + ", not running the game");
  if (!(await until(() => peek(page, "window.frameTimes.length > 0"), 60000))) fail(url + ": no frame");
  page.audioBeforeAnyGesture = await audioState(page);
  page.canvas = await page.$("#canvas");
  // The game takes the keyboard once its picture is clicked (or has the focus).
  if (focusOnly) await peek(page, 'document.getElementById("canvas").focus()');
  else await page.canvas.click();
  return page;
}

const frames = (page) => page.evaluate(() => window.frameTimes.length);
// The state of the Web Audio context that SDL2 plays the game's sound on ("suspended", "running"),
// or "none" where the game has opened none.
const audioState = (page) =>
  peek(page, 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
const pageText = (page) => page.evaluate(() => document.getElementById("message").textContent);

// Holds a key for at least minimum ms and until a frame has started with it down: the game reads
// its keys once a frame, at the frame's start.
async function hold(page, key, minimum = 0) {
  await page.keyboard.down(key);
  const start = await frames(page);
  const since = Date.now();
  await page.waitForFunction((n) => window.frameTimes.length >= n, { timeout: 30000 }, start + 1);
  await sleep(Math.max(0, minimum - (Date.now() - since)));
  await page.keyboard.up(key);
}

// The canvas's picture as RGB bytes, written to name when given.
async function picture(page, name) {
  const png = await page.canvas.screenshot(name ? { path: out(name) } : {});
  return execFileSync("convert", ["png:-", "-depth", "8", "rgb:-"], { input: png, maxBuffer: 1 << 24 });
}

// The first frame after Enter that is not the waiting screen's single grey.
async function firstPlayingFrame(page, name) {
  await hold(page, "Enter", 300);
  for (let i = 0; i < 100; i++) {
    const rgb = await picture(page, name);
    for (let p = 3; p < rgb.length; p += 3) if (rgb.compare(rgb, p, p + 3, 0, 3) !== 0) return;
  }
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
// message.
async function walkIntoTheTrunk(page, linesBefore) {
  const steps = [];
  let seen = null;
  let unseen = 0;
  let last = null;
  for (let step = 0; step < 120; step++) {
    if (page.lines.length > linesBefore) return;
    const x = await redTrunkX(page);
    const turned = last && "ad".includes(last.key) && last.x !== null && x !== null;
    const crossed = turned && (last.x - 400) * (x - 400) <= 0;
    let key;
    unseen = x === null ? unseen + 1 : 0;
    if (x === null) key = seen === null || unseen > 5 ? "s" : seen < 340 ? "a" : seen > 460 ? "d" : "w";
    else if (crossed || Math.abs(x - 400) <= 60) key = "w";
    else key = x < 400 ? "a" : "d";
    await hold(page, key);
    if (x !== null) seen = x;
    last = { x, key };
    steps.push((x === null ? "-" : Math.round(x)) + key);
  }
  await redTrunkX(page, "web-lost.png");
  fail("walking towards the living trunk did not end the game; trunk x and key by step: " + steps.join(" "));
}

async function playTheGame(browser, url) {
  const page = await open(browser, url, true);
  const firstFrame = await page.evaluate(() => window.frameTimes[0]);
  figures.push("navigation_to_first_frame_ms " + firstFrame.toFixed(0));
  await sleep(2000);
  await picture(page, "web-waiting.png");
  // Browsers let a page's audio start only after a user gesture: the first key press starts it.
  // (This headless Chromium runs it already before any gesture: kept as a figure.)
  figures.push("audio_before_any_gesture " + page.audioBeforeAnyGesture);
  await firstPlayingFrame(page, "web-playing.png");
  if (!(await until(async () => (await audioState(page)) === "running", 30000)))
    fail("after the first key press the game's audio is " + (await audioState(page)) + ", not running");
  if (page.errors.length) fail("the game printed on stderr: " + page.errors.join(" | "));
  fs.writeFileSync(out("web-game.out"), page.lines.map((line) => line + "\n").join(""));

  // Standing still while playing: the frame time of the whole page.
  const [count, since] = await page.evaluate(() => [window.frameTimes.length, performance.now()]);
  await sleep(5000);
  const frameMs = await page.evaluate(
    ([n, t]) => (performance.now() - t) / (window.frameTimes.length - n),
    [count, since],
  );
  figures.push("frame_ms " + frameMs.toFixed(1));

  await page.keyboard.down("w");
  await sleep(1000);
  await page.keyboard.up("w");
  await sleep(1000);
  await picture(page, "web-moved.png");

  console.log("walking into the living trunk");
  const linesBefore = page.lines.length;
  await walkIntoTheTrunk(page, linesBefore);
  await sleep(3000);
  fs.writeFileSync(
    out("web-gameover.out"),
    page.lines
      .slice(linesBefore)
      .map((line) => line + "\n")
      .join(""),
  );
  // Game over: Enter goes back to waiting, and Enter again starts a game in the new World.
  await hold(page, "Enter", 300);
  await sleep(1000);
  await firstPlayingFrame(page, "web-next-game.png");

  await hold(page, "Escape", 300);
  await page
    .waitForFunction(() => document.body.dataset.state === "ended", { timeout: 30000 })
    .catch(() => fail("after Escape the page did not tell that the game ended"));
  const text = await pageText(page);
  if (!/ended/.test(text)) fail("after Escape the page says: " + text);
  if (!(await page.$eval("#action", (button) => !button.hidden && /play again/i.test(button.textContent))))
    fail("after Escape the page offers no new game");
  await page.close();
}

async function loseTheContext(browser, url) {
  const page = await open(browser, url);
  await sleep(1000);
  await page.evaluate(() =>
    document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context").loseContext(),
  );
  await page
    .waitForFunction(() => document.body.dataset.state === "context-lost", { timeout: 30000 })
    .catch(() => fail("the page did not tell that the WebGL context was lost"));
  const text = await pageText(page);
  if (!/stopped/.test(text) || !/lost/.test(text)) fail("with the context lost the page says: " + text);
  // A frame already asked for may still come; then none.
  await sleep(1000);
  const before = await frames(page);
  await sleep(2000);
  if ((await frames(page)) !== before) fail("the game kept running after the context was lost");
  await page.close();
}

async function playWithoutAShader(browser, url) {
  const page = await open(browser, url);
  const before = await frames(page);
  await sleep(3000);
  fs.writeFileSync(out("web-no-shader.out"), page.lines.map((line) => line + "\n").join(""));
  if ((await frames(page)) <= before) fail("without a shader the game stopped");
  if ((await page.evaluate(() => document.body.dataset.state)) !== "running") fail("without a shader the page left the game");
  await page.close();
}

async function main() {
  const server = await serve({ game: pageDir, "no-shader": pageWithout("/Shaders/animation.frag") });
  const base = "http://127.0.0.1:" + server.address().port;
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    await playTheGame(browser, base + "/game/");
    await loseTheContext(browser, base + "/game/");
    await playWithoutAShader(browser, base + "/no-shader/");
  } finally {
    await browser.close();
    server.close();
    fs.writeFileSync(out("web-figures.txt"), figures.map((line) => line + "\n").join(""));
  }
  if (pageErrors.length) fail("page errors:\n" + pageErrors.join("\n"));
}

main().catch((error) => {
  console.error("FAIL: " + error.message);
  process.exit(1);
});
