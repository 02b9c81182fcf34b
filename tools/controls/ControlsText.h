#pragma once

#include <string>

// The controls as each document writes them, from the game's tables (ControlNames.h): the keys'
// names and the pad's come from there, the words that say what they do are here.

// README.md: the table of keys, with the pad's controls beside each.
std::string markdownControls();
// The manual page: the KEYS section's entries, then the GAMEPAD section's.
std::string manualKeys();
std::string manualPad();
// The Windows zip's README.txt: from below the heading "Keys" to the next section's heading.
std::string plainTextControls();
// The web page: the keys over its waiting screen, and its table of keys. The browser owns the
// full screen, so the page lists no key for it.
std::string webStatusKeys();
std::string webKeys();
// The web page's scripts: the game's keys, which they keep from scrolling the page.
std::string webGameKeys();
// The AppStream metainfo: the keys in one sentence of its description.
std::string metainfoKeys();
