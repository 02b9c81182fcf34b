#include <GLFW/glfw3.h>

#include "app/Platform.h"
#include "desktop/DesktopHooks.h"
#include "desktop/FullScreen.h"
#include "desktop/Gamepads.h"
#include "desktop/ScreenSaver.h"

namespace {

void startDesktop(GLFWwindow* window) {
    // Full screen is the desktop's: in a browser the browser owns it. A full screen that loses the
    // focus (a click on another monitor, Alt+Tab) stays where it is: GLFW would iconify it.
    glfwSetKeyCallback(window, desktopKeyCallback);
    glfwSetWindowAttrib(window, GLFW_AUTO_ICONIFY, GLFW_FALSE);
    gamepads.start();
    screenSaver.start();
}

void stopDesktop() {
    screenSaver.stop();
    gamepads.stop();
}

}  // namespace

int main() {
    const Platform desktop{desktopWindowHints, startDesktop, desktopFrame, stopDesktop};
    GLFWwindow* window = startGame(desktop);
    if (window == nullptr) return -1;
    runFrameLoop(window, desktop.input);
    stopGame(desktop);
    return 0;
}
