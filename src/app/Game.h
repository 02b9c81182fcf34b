#pragma once

#include <optional>

#include "app/GameState.h"
#include "app/KeyLatch.h"
#include "app/PadMapping.h"
#include "render/Viewport.h"
#include "world/WorldPlace.h"

struct GLFWwindow;

// The single top-level object: the keys (its KeyLatch), the game state, and the framebuffer size
// every World is built for. The current World itself lives in the registry slot currentWorld.
// Enter, X and M take one step per press, so an Enter held at game over lands on the waiting
// screen instead of skipping straight into a new game; the movement keys act on every frame while
// down, so a tap shorter than a frame moves nothing, whatever the frame's length.
class Game : public KeyLatch {
public:
    // The movement keys that game controllers hold this frame, beside the keyboard's keys.
    PadDirections padHeld;
    GameState state;
    int width;
    int height;
    // Where the picture goes on the default framebuffer: all of it in the window (800 x 600 in the
    // desktop's units), the largest 4:3 part of it in full screen. Follows the framebuffer's size.
    Viewport screen{0, 0, 800, 600};
    // Where the game stood when the GL context was taken away, until a new one comes.
    std::optional<WorldPlace> keptPlace;

    Game(int width, int height);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void init();
    void processInput(float deltaTime);
    // A controller's button pressed: the key it stands for in the current state, pressed once
    // through the same latch as a key press, so that a tap is never lost.
    void padPress(PadButton button);
    void update(float deltaTime);
    void render();
    // Releases the current World while the GL context still exists (before glfwTerminate).
    void shutdown();
    // A browser may take the GL context away and later give a new one. While it is lost this frees
    // the World, whose GL calls then go nowhere, and keeps its place.
    void releaseGraphics();
    // With the new context current: a World in the kept place, on the waiting screen as after X.
    void rebuildGraphics();
};

// The process-wide game, constructed during static initialisation with 800 x 600.
extern Game game;

// GLFW key callback: the keyboard's only way into game's keys; Escape closes the window.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
