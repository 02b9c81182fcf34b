#include <GLFW/glfw3.h>

#include "app/Platform.h"
#include "desktop/FullScreen.h"
#include "desktop/Gamepads.h"

namespace {

void startDesktop(GLFWwindow* window) {
    // Full screen is the desktop's: in a browser the browser owns it. A full screen that loses the
    // focus (a click on another monitor, Alt+Tab) stays where it is: GLFW would iconify it.
    glfwSetKeyCallback(window, desktopKeyCallback);
    glfwSetWindowAttrib(window, GLFW_AUTO_ICONIFY, GLFW_FALSE);
    gamepads.start();
}

void stopDesktop() { gamepads.stop(); }

}  // namespace

int main() {
    const Platform desktop{startDesktop, pollGamepads, stopDesktop};
    GLFWwindow* window = startGame(desktop);
    if (window == nullptr) return -1;
    runFrameLoop(window, desktop.input);
    stopGame(desktop);
    return 0;
}
