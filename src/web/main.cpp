// The browser's entry point: the page owns the frame loop, so the frame function runs once per
// animation frame, and the game shuts down when the window should close, as the desktop's loop
// does. The functions below are the page's interface to the game: README.md beside this file says
// what each takes and when the page calls it.
#include <GLFW/glfw3.h>
#include <emscripten.h>

#include "app/Controls.h"
#include "app/FrameClock.h"
#include "app/Game.h"
#include "app/Window.h"
#include "audio/Audio.h"

namespace {

GLFWwindow* window = nullptr;
FrameClock frameClock;

void frame() {
    if (!glfwWindowShouldClose(window)) {
        runFrame(window, frameClock.tick(glfwGetTime()));
        return;
    }
    emscripten_cancel_main_loop();
    game.shutdown();
    audio.stop();
    glfwTerminate();
    // Ends the program with the desktop's status; the page hears of it through Module.onExit.
    emscripten_force_exit(0);
}

// The browser's key callback. The browser owns full screen (F11, or the page's button), so the
// desktop's Alt+Enter does nothing here; and as on the desktop, that Enter is not the game's.
// Every other key goes to the game's keyCallback.
void webKeyCallback(GLFWwindow* w, int key, int scancode, int action, int mods) {
    if (key == kKeyFullScreenWithAlt && (mods & GLFW_MOD_ALT) != 0 && action != GLFW_RELEASE) return;
    keyCallback(w, key, scancode, action, mods);
}

}  // namespace

// The GL context taken away, and a new one given back.
extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_graphics_lost() { game.releaseGraphics(); }

extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_graphics_restored() {
    setRunWideGlState();
    game.rebuildGraphics();
}

// The page's pads. A button acts on the frame it goes down, as SDL's button events do on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_pad(int buttons, float x, float y) {
    struct StandardButton {
        int bit;
        PadButton button;
    };
    static constexpr StandardButton kButtons[] = {
        {0, PadButton::South}, {1, PadButton::East}, {8, PadButton::Back}, {9, PadButton::Start}};
    static int lastButtons = 0;
    const int pressed = buttons & ~lastButtons;
    lastButtons = buttons;
    for (const StandardButton& b : kButtons) {
        if ((pressed & (1 << b.bit)) != 0) game.padPress(b.button);
    }
    auto down = [buttons](int bit) { return (buttons & (1 << bit)) != 0; };
    game.padHeld = stickDirections(x, y);
    game.padHeld |= PadDirections{down(12), down(13), down(14), down(15)};  // the d-pad
}

// The touch controls' keys, through the keyboard's own callback.
extern "C" EMSCRIPTEN_KEEPALIVE void skitterfen_key(int key, int down) {
    keyCallback(window, key, 0, down != 0 ? GLFW_PRESS : GLFW_RELEASE, 0);
}

// The game's state, for what the page says over the picture.
extern "C" EMSCRIPTEN_KEEPALIVE int skitterfen_state() { return static_cast<int>(game.state); }

int main() {
    window = openGameWindow();
    if (window == nullptr) return -1;
    glfwSetKeyCallback(window, webKeyCallback);
    audio.start();
    game.init();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
