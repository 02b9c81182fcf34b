#include "app/Game.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <iterator>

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
    // Enter, X and M act once per press: the key must be down, or have been pressed since the last
    // step, and its press not yet used.
    auto pressed = [this](int key) { return (keys[key] || pressedSinceStep[key]) && !handled[key]; };
    if (pressed(kKeyMute)) {
        audio.toggleMute();
        handled[kKeyMute] = true;
    }
    switch (state) {
        case GameState::Waiting:
            if (pressed(kKeyStart)) {
                state = GameState::Playing;
                handled[kKeyStart] = true;
            }
            break;
        case GameState::Playing:
            if (pressed(kKeyPause)) {
                state = GameState::Waiting;
                handled[kKeyPause] = true;
            }
            if (keys[kKeyTurnLeft] || padHeld.left) {
                currentWorld->turn(deltaTime * kTurnDegreesPerSecond);
                handled[kKeyTurnLeft] = true;
            }
            if (keys[kKeyTurnRight] || padHeld.right) {
                currentWorld->turn(deltaTime * -1.0f * kTurnDegreesPerSecond);
                handled[kKeyTurnRight] = true;
            }
            if (keys[kKeyWalkForward] || padHeld.forward) {
                currentWorld->moveForward(deltaTime * kMoveScale * 100.0f);
                handled[kKeyWalkForward] = true;
            }
            if (keys[kKeyWalkBack] || padHeld.back) {
                currentWorld->moveForward(deltaTime * -kMoveScale * 100.0f);
                handled[kKeyWalkBack] = true;
            }
            break;
        case GameState::GameOver:
            if (pressed(kKeyStart)) {
                audio.halt(Sound::Sting);
                state = GameState::Waiting;
                handled[kKeyStart] = true;
            }
            break;
    }
    std::fill(std::begin(pressedSinceStep), std::end(pressedSinceStep), false);
}

void Game::padPress(PadButton button) {
    const int key = keyForPadButton(button, state);
    pressedSinceStep[key] = true;
    handled[key] = false;
}

void Game::update(float deltaTime) {
    currentWorld->update(deltaTime);
    if (currentWorld->gameOver) {
        state = GameState::GameOver;
        // The sting is the Game's: it outlives the World, whose own sounds stop with it.
        audio.play(Sound::Sting);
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
    keptPlace = currentPlace();
    shutdown();
}

void Game::rebuildGraphics() {
    init();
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
    // Also drops GLFW_KEY_UNKNOWN (-1), which wraps to a huge unsigned value.
    if (static_cast<unsigned>(key) > 1023u) return;
    if (action == GLFW_PRESS) {
        game.keys[key] = true;
        game.pressedSinceStep[key] = true;
        // A new press, even of a key whose last press was used after its release had come.
        game.handled[key] = false;
    } else if (action == GLFW_RELEASE) {
        game.keys[key] = false;
        game.handled[key] = false;
    }
}
