#pragma once

#include <GLFW/glfw3.h>

// The game's keys, by GLFW key code: the one table of them. Game.cpp reads them, the desktop's
// full screen (FullScreen.cpp) and the browser's entry point take theirs from here, and what a
// pad's buttons stand for is PadMapping.cpp's keyForPadButton. The documents that list the controls
// (the README, the manual page, the Windows zip's README.txt, the AppStream metainfo, the web page)
// are written from this table and that mapping by tools/controls: change a key here, then run
// build/skitterfen-controls, or the test app.controls_documents names each document left behind.
inline constexpr int kKeyStart = GLFW_KEY_ENTER;  // start, go on after a game over, resume
inline constexpr int kKeyPause = GLFW_KEY_X;
inline constexpr int kKeyTurnLeft = GLFW_KEY_A;
inline constexpr int kKeyTurnRight = GLFW_KEY_D;
inline constexpr int kKeyWalkForward = GLFW_KEY_W;
inline constexpr int kKeyWalkBack = GLFW_KEY_S;
inline constexpr int kKeyMute = GLFW_KEY_M;
inline constexpr int kKeyQuit = GLFW_KEY_ESCAPE;
// Full screen, on the desktop: F11, and Enter with Alt held (which is then never the game's Enter).
inline constexpr int kKeyFullScreen = GLFW_KEY_F11;
inline constexpr int kKeyFullScreenWithAlt = GLFW_KEY_ENTER;

// A press or repeat of Enter with Alt held, which no platform hands to the game: the desktop takes
// it for full screen, and the browser, whose full screen is its own, drops it, so that Alt+Enter
// starts no game anywhere. Its release goes on to the game, as every release does.
inline constexpr bool isAltEnter(int key, int action, int mods) {
    return key == kKeyFullScreenWithAlt && (mods & GLFW_MOD_ALT) != 0 && action != GLFW_RELEASE;
}
