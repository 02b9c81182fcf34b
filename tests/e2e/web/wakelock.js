// The page's Screen Wake Lock, as the engine itself grants, refuses and releases it: once the page
// has loaded, navigator.wakeLock.request is wrapped to note every lock the page asks for and what
// became of it (by peek, so alike in every engine: WebKit's driver runs no script before the
// page's own, and the page asks for a lock only once playing). A lock that the browser lets go of
// as the page hides is noted as "released hidden".
"use strict";
const { fail, until } = require("./game");

const recorder = `(() => {
  window.wakeLocks = { held: 0, log: [] };
  const wakeLock = navigator.wakeLock;
  if (!wakeLock) return "missing";
  const request = wakeLock.request.bind(wakeLock);
  wakeLock.request = (type) => {
    window.wakeLocks.log.push("request");
    return request(type).then((sentinel) => {
      window.wakeLocks.log.push("granted");
      window.wakeLocks.held++;
      sentinel.addEventListener("release", () => {
        window.wakeLocks.held--;
        window.wakeLocks.log.push(document.hidden ? "released hidden" : "released");
      });
      return sentinel;
    }, (error) => {
      window.wakeLocks.log.push("refused " + error.name);
      throw error;
    });
  };
  return "present";
})()`;

// Starts noting the page's locks; resolves to "present", or "missing" where the engine has no API.
const noteWakeLocks = (page) => page.peek(recorder);
const wakeLocks = (page) => page.peek("({ held: window.wakeLocks.held, log: window.wakeLocks.log.join(', ') })");

// Waits until the page holds exactly held locks (1 or 0), as the engine says; fails naming what,
// with every lock noted so far.
async function holdsWakeLocks(page, held, what) {
  if (!(await until(async () => (await wakeLocks(page)).held === held, 30000))) {
    const now = await wakeLocks(page);
    fail(what + ": the page holds " + now.held + " screen wake locks, not " + held + " (" + now.log + ")");
  }
}

// Waits until the page's latest request for a lock was refused; fails naming what.
async function refusedWakeLock(page, what) {
  const last = async () => (await wakeLocks(page)).log.split(", ").pop();
  if (!(await until(async () => /^refused /.test(await last()), 30000)))
    fail(what + ": the page's wake lock was not refused (" + (await wakeLocks(page)).log + ")");
}

module.exports = { noteWakeLocks, wakeLocks, holdsWakeLocks, refusedWakeLock };
