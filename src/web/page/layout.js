// In a portal's frame, or installed as an app, the page is the picture alone (with its touch
// controls on a touch screen): the "app" class of index.html's style. Loaded in the page's head,
// so that it is set before the first paint and nothing else ever shows there.
"use strict";
if (window.self !== window.top || navigator.standalone === true ||
    matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches) {
  document.documentElement.classList.add("app");
}
