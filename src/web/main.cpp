// The browser's entry point: the page owns the frame loop, so the frame function runs once per
// animation frame, and the game shuts down when the window should close, as the desktop's loop
// does. The functions below are the page's interface to the game: README.md beside this file says
// what each takes and when the page calls it.
#include <GLFW/glfw3.h>
#include <emscripten.h>

#include "app/Controls.h"
#include "app/FrameClock.h"
#include "app/Game.h"
#include "app/Platform.h"

namespace {

// The browser's key callback. The browser owns full screen (F11, or the page's button), so the
// desktop's Alt+Enter does nothing here. Every other key goes to the game's keyCallback.
void webKeyCallback(GLFWwindow* w, int key, int scancode, int action, int mods) {
    if (isAltEnter(key, action, mods)) return;
    keyCallback(w, key, scancode, action, mods);
}

void startWeb(GLFWwindow* w) { glfwSetKeyCallback(w, webKeyCallback); }

// The page hands its pads over itself (skitterfen_pad), and the browser has nothing else to stop.
const Platform web{nullptr, startWeb, nullptr, nullptr};

GLFWwindow* window = nullptr;
FrameClock frameClock;

void frame() {
    if (!glfwWindowShouldClose(window)) {
        runFrame(window, frameClock.tick(glfwGetTime()));
        return;
    }
    emscripten_cancel_main_loop();
    stopGame(web);
    // Ends the program with the desktop's status; the page hears of it through Module.onExit.
    emscripten_force_exit(0);
}

// The buttons of the Gamepad API's standard mapping that the game reads, by their index there,
// which is their bit in skitterfen_pad's buttons.
enum class StandardButton {
    South = 0,
    East = 1,
    Back = 8,
    Start = 9,
    DpadUp = 12,
    DpadDown = 13,
    DpadLeft = 14,
    DpadRight = 15
};

bool isDown(int buttons, StandardButton button) { return (buttons & (1 << static_cast<int>(button))) != 0; }

}  // namespace

// The GL context taken away, and a new one given back.
extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_graphics_lost() { game.releaseGraphics(); }

extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_graphics_restored() {
    setRunWideGlState();
    game.rebuildGraphics();
}

// The page's pads. A button acts on the frame it goes down, as SDL's button events do on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_pad(int buttons, float x, float y) {
    struct ButtonMeaning {
        StandardButton standard;
        PadButton button;
    };
    static constexpr ButtonMeaning kButtons[] = {{StandardButton::South, PadButton::South},
                                                 {StandardButton::East, PadButton::East},
                                                 {StandardButton::Back, PadButton::Back},
                                                 {StandardButton::Start, PadButton::Start}};
    static int lastButtons = 0;
    const int pressed = buttons & ~lastButtons;
    lastButtons = buttons;
    for (const ButtonMeaning& b : kButtons) {
        if (isDown(pressed, b.standard)) game.padPress(b.button);
    }
    game.padHeld = stickDirections(x, y);
    game.padHeld |=
        PadDirections{isDown(buttons, StandardButton::DpadUp), isDown(buttons, StandardButton::DpadDown),
                      isDown(buttons, StandardButton::DpadLeft), isDown(buttons, StandardButton::DpadRight)};
}

// The touch controls' keys, through the keyboard's own callback.
extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_key(int key, int down) {
    keyCallback(window, key, 0, down != 0 ? GLFW_PRESS : GLFW_RELEASE, 0);
}

// The game's state, for what the page says over the picture.
extern "C" EMSCRIPTEN_KEEPALIVE int skitterfen_state() { return static_cast<int>(game.state); }

int main() {
    window = startGame(web);
    if (window == nullptr) return -1;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
