/*
 * Drives the game's states and owns the replacement of its World. processInput turns latched
 * presses and held directions into state changes and movement, update advances the World and swaps
 * it after a game over, and render draws only while playing. init must have run before any of
 * these, since they use currentWorld unchecked.
 */
#include "app/Game.h"

#include <GLFW/glfw3.h>

#include "app/Controls.h"
#include "audio/Audio.h"
#include "report/Report.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

constexpr float kTurnDegreesPerSecond = 100.0f;
constexpr float kMoveScale = 0.05f;  // times 100: five units per second

}  // namespace

Game game(800, 600);

Game::Game(int width, int height) : state(GameState::Waiting), width(width), height(height) {
    report(stdout, "Game : Debug : Constructor Game() called.");
}

void Game::init() { currentWorld = new World(width, height); }

void Game::processInput(float deltaTime) {
    if (takePress(kKeyMute)) audio.toggleMute();
    switch (state) {
        case GameState::Waiting:
            if (takePress(kKeyStart)) state = GameState::Playing;
            break;
        case GameState::Playing:
            if (takePress(kKeyPause)) state = GameState::Waiting;
            if (keys[kKeyTurnLeft] || padHeld.left) {
                // A frame of 0.02 s turns by 2 degrees; the walk below covers 0.1 units in that
                // time.
                currentWorld->turn(deltaTime * kTurnDegreesPerSecond);
            }
            if (keys[kKeyTurnRight] || padHeld.right) {
                currentWorld->turn(deltaTime * -1.0f * kTurnDegreesPerSecond);
            }
            if (keys[kKeyWalkForward] || padHeld.forward) {
                currentWorld->moveForward(deltaTime * kMoveScale * 100.0f);
            }
            if (keys[kKeyWalkBack] || padHeld.back) {
                currentWorld->moveForward(deltaTime * -kMoveScale * 100.0f);
            }
            break;
        case GameState::GameOver:
            if (takePress(kKeyStart)) {
                audio.halt(Sound::Sting);
                state = GameState::Waiting;
            }
            break;
    }
    // Forgets taps that no state took, so an Enter tapped during play does not act later.
    endStep();
}

void Game::padPress(PadButton button) { tap(keyForPadButton(button, state)); }

void Game::update(float deltaTime) {
    currentWorld->update(deltaTime);
    if (currentWorld->gameOver) {
        state = GameState::GameOver;
        // The sting is the Game's: it outlives the World, whose own sounds stop with it.
        audio.play(Sound::Sting);
        // The old World goes first because it deletes the objects in the shared registry slots.
        delete currentWorld;
        currentWorld = new World(width, height);
    }
    currentWorld->updateSound(state == GameState::Playing);
}

void Game::render() {
    if (state == GameState::Playing) currentWorld->render(screen);
}

void Game::shutdown() {
    delete currentWorld;
    currentWorld = nullptr;
}

void Game::releaseGraphics() {
    // The place is read from the living World, so this comes before shutdown.
    keptPlace = currentPlace();
    shutdown();
}

void Game::rebuildGraphics() {
    init();
    // Needs a place kept by releaseGraphics, which also left currentWorld null for init to fill.
    enterPlace(*keptPlace);
    keptPlace.reset();
    if (state == GameState::Playing) state = GameState::Waiting;
}

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    if (key == kKeyQuit && action == GLFW_PRESS) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        game.keys[kKeyQuit] = true;
        return;
    }
    // GLFW reports unknown keys as -1, which would index outside the key arrays.
    if (!KeyLatch::holds(key)) return;
    // Repeats match neither branch, so a held key is not armed again.
    if (action == GLFW_PRESS) {
        game.press(key);
    } else if (action == GLFW_RELEASE) {
        game.release(key);
    }
}
