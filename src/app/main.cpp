#include <GLFW/glfw3.h>

#include "app/FullScreen.h"
#include "app/Game.h"
#include "app/Gamepads.h"
#include "app/Window.h"
#include "audio/Audio.h"

int main() {
    GLFWwindow* window = openGameWindow();
    if (window == nullptr) return -1;
    // Full screen is the desktop's: in a browser the browser owns it.
    glfwSetKeyCallback(window, desktopKeyCallback);
    audio.start();
    gamepads.start();
    game.init();
    runFrameLoop(window);
    game.shutdown();
    gamepads.stop();
    audio.stop();
    glfwTerminate();
    return 0;
}
