#include "desktop/FullScreen.h"

#include <GLFW/glfw3.h>

#include "app/Controls.h"
#include "app/Game.h"
#include "app/Window.h"

namespace {

// Where the window stood before it went full screen, and its size there: 800 x 600 in the
// desktop's units, which are more pixels than that on a scaled desktop.
int windowedX = 0;
int windowedY = 0;
int windowedWidth = kWindowWidth;
int windowedHeight = kWindowHeight;

// The monitor under the window's centre; the primary one where none is (the window off every
// screen), and null where the platform has no monitor at all.
GLFWmonitor* monitorOf(GLFWwindow* window) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    glfwGetWindowPos(window, &x, &y);
    glfwGetWindowSize(window, &width, &height);
    const int centreX = x + width / 2;
    const int centreY = y + height / 2;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        int left = 0;
        int top = 0;
        glfwGetMonitorPos(monitors[i], &left, &top);
        if (mode != nullptr && centreX >= left && centreX < left + mode->width && centreY >= top &&
            centreY < top + mode->height) {
            return monitors[i];
        }
    }
    return glfwGetPrimaryMonitor();
}

}  // namespace

void toggleFullScreen(GLFWwindow* window) {
    if (glfwGetWindowMonitor(window) != nullptr) {
        glfwSetWindowMonitor(window, nullptr, windowedX, windowedY, windowedWidth, windowedHeight,
                             GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = monitorOf(window);
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) return;
    glfwGetWindowPos(window, &windowedX, &windowedY);
    glfwGetWindowSize(window, &windowedWidth, &windowedHeight);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void desktopKeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if ((key == kKeyFullScreen && action != GLFW_RELEASE) || isAltEnter(key, action, mods)) {
        if (action == GLFW_PRESS) toggleFullScreen(window);
        return;
    }
    keyCallback(window, key, scancode, action, mods);
}
