#include <GLFW/glfw3.h>

#include "app/Game.h"
#include "app/Window.h"

int main() {
    GLFWwindow* window = openGameWindow();
    if (window == nullptr) return -1;
    game.init();
    runFrameLoop(window);
    game.shutdown();
    glfwTerminate();
    return 0;
}
