#include "support/GlContext.h"

#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Window.h"

namespace {

// The game installs no error callback; the tests want GLFW's reason when a window fails.
void printGlfwError(int code, const char* description) {
    std::fprintf(stderr, "GLFW error %d: %s\n", code, description);
}

GLFWwindow* openWithRetry() {
    glfwSetErrorCallback(printGlfwError);
    // A loaded machine running suites in parallel has been seen to refuse one X connection
    // (glfwInit failing); one more try a moment later tells that apart from a missing display.
    GLFWwindow* window = openGameWindow();
    if (window == nullptr) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        window = openGameWindow();
    }
    return window;
}

}  // namespace

GLFWwindow* gameWindow() {
    static GLFWwindow* window = openWithRetry();
    EXPECT_NE(window, nullptr) << "no GL window: the GL tests need a display (the test script starts Xvfb)";
    return window;
}
