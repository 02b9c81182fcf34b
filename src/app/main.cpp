#include <GLFW/glfw3.h>

#include "app/Game.h"
#include "app/Window.h"
#include "audio/Audio.h"

int main() {
    GLFWwindow* window = openGameWindow();
    if (window == nullptr) return -1;
    audio.start();
    game.init();
    runFrameLoop(window);
    game.shutdown();
    audio.stop();
    glfwTerminate();
    return 0;
}
