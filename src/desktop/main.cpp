#include <GLFW/glfw3.h>

#include "app/Game.h"
#include "app/Window.h"
#include "audio/Audio.h"
#include "desktop/DesktopHooks.h"
#include "desktop/FullScreen.h"
#include "desktop/Gamepads.h"
#include "desktop/ScreenSaver.h"

int main() {
    GLFWwindow* window = openGameWindow(desktopWindowHints);
    if (window == nullptr) return -1;
    // Full screen is the desktop's: in a browser the browser owns it. A full screen that loses the
    // focus (a click on another monitor, Alt+Tab) stays where it is: GLFW would iconify it.
    glfwSetKeyCallback(window, desktopKeyCallback);
    glfwSetWindowAttrib(window, GLFW_AUTO_ICONIFY, GLFW_FALSE);
    audio.start();
    gamepads.start();
    screenSaver.start();
    game.init();
    runFrameLoop(window, desktopFrame);
    game.shutdown();
    screenSaver.stop();
    gamepads.stop();
    audio.stop();
    glfwTerminate();
    return 0;
}
