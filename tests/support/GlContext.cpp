#include "support/GlContext.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/Window.h"

GLFWwindow* gameWindow() {
    static GLFWwindow* window = openGameWindow();
    EXPECT_NE(window, nullptr) << "no GL window: the GL tests need a display (the test script starts Xvfb)";
    return window;
}

Rgb readPixel(int x, int y) {
    unsigned char pixel[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}
