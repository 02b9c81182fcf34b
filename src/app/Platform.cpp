/*
 * Starts and ends a run around the shared audio and game objects, calling whichever platform steps
 * are set.
 */
#include "app/Platform.h"

#include <GLFW/glfw3.h>

#include "app/Game.h"
#include "audio/Audio.h"

GLFWwindow* startGame(const Platform& platform) {
    GLFWwindow* window = openGameWindow(platform.hints);
    if (window == nullptr) {
        // Closes the window that may have opened without a usable context.
        glfwTerminate();
        // Sound, platform and game have not started yet, so a null result needs no stopGame.
        return nullptr;
    }
    audio.start();
    if (platform.start != nullptr) platform.start(window);
    game.init();
    return window;
}

void stopGame(const Platform& platform) {
    game.shutdown();
    if (platform.stop != nullptr) platform.stop();
    audio.stop();
    glfwTerminate();
}
