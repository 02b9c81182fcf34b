// The browser tests' one driver: starts and drives each browser engine behind the same small page
// interface, so that a scenario plays alike in all of them.
//
//   chromium  Debian's Chromium, headless, WebGL 2 on SwiftShader, through puppeteer-core (CDP)
//   firefox   Debian's Firefox ESR in a window on the X display (headless it has no WebGL here),
//             WebGL 2 on llvmpipe, through puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser in a window on the X display, WebGL 2 on llvmpipe, through
//             WebKitWebDriver: plain WebDriver over HTTP, which hands over no console
//
// A page: lines and errors (the console's log and error lines, the game's stdout and stderr; null
// where the engine hands no console over), pageErrors() (so far), peek(expression) (its value, a
// promise's once settled, evaluated without counting as a user gesture where the engine tells them
// apart), keyDown and keyUp (keys named as puppeteer names them: "Enter", "Escape", "w"),
// clickCanvas, framePng (the next frame as the game drew it: the page may show words over it, and
// scale it), reload, close; in Chromium and Firefox also click(selector) and puppeteer, the
// puppeteer page; in Chromium also touch(type, points).
// Every requestAnimationFrame callback's time (the game's frames: nothing else on a page asks for
// frames) goes into window.frameTimes.
"use strict";
const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const net = require("net");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const engines = {
  chromium: { binary: "/usr/bin/chromium", launch: launchChromium },
  // Chromium as phones and tablets: their screens, touch and mobile layout.
  phone: { binary: "/usr/bin/chromium", launch: launchChromium },
  // Chromium playing the page as published: installed, offline, updated, in a portal's frames.
  published: { binary: "/usr/bin/chromium", launch: launchChromium },
  firefox: { binary: "/usr/bin/firefox-esr", launch: launchFirefox },
  webkit: { binary: "/usr/bin/WebKitWebDriver", launch: launchWebKit },
};
const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// What an engine needs that is missing here, or null.
function missing(engine) {
  if (!engines[engine]) return "no such engine: " + engine;
  const files = engine === "webkit" ? [engines.webkit.binary, miniBrowser] : [engines[engine].binary];
  const absent = files.filter((file) => !fs.existsSync(file));
  return absent.length ? absent.join(" and ") + " not installed (scripts/setup.sh --tests installs it)" : null;
}

// The frame times, and the page's errors where the engine reports none itself.
// frameGrab set to "next" has the next frame's pixels read back into it, before the page shows
// them: RGBA, bottom row first, in base64.
const frameCounter = `
  window.frameTimes = [];
  window.frameGrab = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      window.frameTimes.push(performance.now());
      callback(time);
      if (window.frameGrab !== "next") return;
      const gl = document.getElementById("canvas").getContext("webgl2");
      const pixels = new Uint8Array(800 * 600 * 4);
      gl.readPixels(0, 0, 800, 600, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let text = "";
      for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
      window.frameGrab = btoa(text);
    });`;
const errorCatcher = `
  window.pageErrors = [];
  window.addEventListener("error", (event) => window.pageErrors.push(event.message));
  window.addEventListener("unhandledrejection", (event) => window.pageErrors.push(String(event.reason)));`;

// Starts engine; resolves to { name, newPage(options, url), close() }. options: the viewport
// ({width, height}) or, in Chromium, a device of puppeteer's to emulate ({device: "Pixel 5"}: its
// screen, scale, touch and mobile layout); in Chromium and Firefox also init, a script that runs
// before the page's own; in Chromium also private (the name of an incognito-like context, shared
// by the pages that name it: an HTTP cache and service workers apart from the others') and frame
// ({width, height, allow, host}: the page shown in an iframe of that size, with that allow
// attribute, on the portal page of the server at host, and driven there; a frame of another site
// gets no device's emulation), and quota ({origin, quotaSize}: that origin's storage quota in bytes,
// set through CDP before the page loads). With app (a URL), Chromium opens that page as an
// installed app's window (display-mode standalone), and the first newPage is that page.
function launch(engine, app) {
  return engines[engine].launch(app);
}

// The private contexts by name (they go with the browser).
const contexts = new Map();

// A page of puppeteer's behind the driver's interface. extrasFor(page) gives the engine's own peek,
// and touch where the engine has it. page, when given, is the page to drive instead of a new one.
async function puppeteerPage(browser, options, url, extrasFor, page) {
  const { KnownDevices } = require("puppeteer-core");
  if (options.private && !contexts.has(options.private)) contexts.set(options.private, await browser.createBrowserContext());
  if (!page) page = await (options.private ? contexts.get(options.private) : browser).newPage();
  if (options.device) await page.emulate(KnownDevices[options.device]);
  else await page.setViewport({ width: options.width, height: options.height });
  const pageErrors = [];
  if (options.init) await page.evaluateOnNewDocument(options.init);
  if (options.quota) await (await page.createCDPSession()).send("Storage.overrideQuotaForOrigin", options.quota);
  await page.evaluateOnNewDocument(frameCounter);
  let target = page.mainFrame();
  const wrapped = {
    puppeteer: page,
    lines: [],
    errors: [],
    pageErrors: async () => pageErrors,
    keyDown: (key) => page.keyboard.down(key),
    keyUp: (key) => page.keyboard.up(key),
    click: async (selector) => (await target.$(selector)).click(),
    clickCanvas: () => wrapped.click("#canvas"),
    framePng: () => framePng(wrapped),
    reload: () => page.reload(),
    close: () => page.close(),
    ...(await extrasFor(page)),
  };
  page.on("console", (message) => {
    if (message.type() === "log") wrapped.lines.push(message.text());
    if (message.type() === "error") wrapped.errors.push(message.text());
  });
  page.on("pageerror", (error) => pageErrors.push(url + ": " + error.message));
  if (!options.frame) {
    await page.goto(url);
    return wrapped;
  }
  const { width, height, allow = "", host } = options.frame;
  await page.goto(host + "/frame?" + new URLSearchParams({ src: url, width, height, allow }));
  for (let i = 0; !(target = page.frames().find((frame) => frame.url() === url)); i++) {
    if (i > 100) throw new Error("no frame showing " + url);
    await sleep(100);
  }
  wrapped.peek = (expression) => target.evaluate(expression);
  return wrapped;
}

// The next frame as the game drew it, 800 x 600, as a PNG.
async function framePng(page) {
  await page.peek('window.frameGrab = "next"');
  let grabbed = "next";
  for (let i = 0; i < 300 && grabbed === "next"; i++) {
    await sleep(50);
    grabbed = await page.peek("window.frameGrab");
  }
  if (grabbed === "next") throw new Error("no frame was drawn to read back");
  return execFileSync("convert", ["-size", "800x600", "-depth", "8", "rgba:-", "-alpha", "off", "-flip", "png:-"], {
    input: Buffer.from(grabbed, "base64"),
    maxBuffer: 1 << 24,
  });
}

async function launchChromium(app) {
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({
    executablePath: engines.chromium.binary,
    args: ["--no-sandbox", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      ...(app ? ["--app=" + app] : [])],
  });
  // puppeteer's evaluate counts as a user gesture, which would let a page start its audio; CDP's
  // own Runtime.evaluate does not. Touches go in through CDP too, one to several fingers at once:
  // touch(type, points), type "touchStart", "touchMove" or "touchEnd", points [{x, y, id}] in CSS
  // pixels, every finger still down.
  const extrasFor = async (page) => {
    const cdp = await page.createCDPSession();
    return {
      peek: async (expression) =>
        (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true })).result.value,
      touch: (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points }),
    };
  };
  // The app's window is opened with the browser; set up as any page, then loaded again.
  let appPage = app ? (await browser.pages())[0] : null;
  return {
    name: "chromium",
    newPage: async (options, url) => {
      const page = appPage;
      appPage = null;
      return puppeteerPage(browser, options, url, extrasFor, page);
    },
    close: () => browser.close(),
  };
}

async function launchFirefox() {
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: engines.firefox.binary,
    headless: false,
    extraPrefsFirefox: { "webgl.force-enabled": true },
  });
  return {
    name: "firefox",
    newPage: (options, url) =>
      puppeteerPage(browser, options, url, async (page) => ({ peek: (expression) => page.evaluate(expression) })),
    close: () => browser.close(),
  };
}

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on a free port, and one session of MiniBrowser; a page is that session's window.
async function launchWebKit() {
  const port = await freePort();
  const driver = spawn(engines.webkit.binary, ["--port=" + port], { stdio: "ignore" });
  const base = "http://127.0.0.1:" + port;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error("WebDriver " + method + " " + route + ": " + JSON.stringify(answer.value));
    return answer.value;
  };
  for (let i = 0; ; i++) {
    try {
      if ((await call("GET", "/status")).ready) break;
    } catch (error) {
      if (i > 100) throw new Error("WebKitWebDriver did not answer: " + error.message);
    }
    await sleep(100);
  }
  const { sessionId } = await call("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] },
      },
    },
  });
  const session = (method, route, body) => call(method, "/session/" + sessionId + route, body);
  const execute = (script, args = []) => session("POST", "/execute/sync", { script, args });
  const webdriverKeys = { Enter: "\uE007", Escape: "\uE00C" };
  const keys = (type, key) =>
    session("POST", "/actions", {
      actions: [{ type: "key", id: "keyboard", actions: [{ type, value: webdriverKeys[key] || key }] }],
    });
  const counters = "if (!window.frameTimes) {" + frameCounter + errorCatcher + "}\n";
  const canvas = async () => Object.values(await session("POST", "/element", { using: "css selector", value: "#canvas" }))[0];
  return {
    name: "webkit",
    newPage: async (options, url) => {
      await session("POST", "/url", { url });
      // The window's size with MiniBrowser's toolbar, for a viewport of the size asked for.
      const [width, height] = await execute("return [innerWidth, innerHeight];");
      const rect = await session("GET", "/window/rect");
      await session("POST", "/window/rect", {
        width: rect.width + options.width - width,
        height: rect.height + options.height - height,
      });
      // No script runs before the page's own here: the counters start once it has loaded, and the
      // frames and errors before that go unseen. Every look at the page first starts them in a
      // document that lacks them: a reload, ours or the page's own, leaves a new one without.
      const peek = (expression) => execute(counters + "return (" + expression + ");");
      await peek("true");
      const earlierErrors = [];
      const page = {
        lines: null,
        errors: null,
        pageErrors: async () => earlierErrors.concat((await peek("window.pageErrors")).map((error) => url + ": " + error)),
        peek,
        keyDown: (key) => keys("keyDown", key),
        keyUp: (key) => keys("keyUp", key),
        clickCanvas: async () => session("POST", "/element/" + (await canvas()) + "/click", {}),
        framePng: () => framePng(page),
        reload: async () => {
          earlierErrors.splice(0, Infinity, ...(await page.pageErrors()));
          await session("POST", "/refresh", {});
          await peek("true");
        },
        close: () => session("POST", "/url", { url: "about:blank" }),
      };
      return page;
    },
    close: async () => {
      await session("DELETE", "").catch(() => {});
      driver.kill();
    },
  };
}

module.exports = { engines, missing, launch, sleep };
