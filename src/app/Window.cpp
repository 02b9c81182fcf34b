#include "app/Window.h"

// glad first: its header stops the build if another GL header came before it.
#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <stb/stb_image.h>

#include "app/FrameClock.h"
#include "app/Game.h"
#include "report/Report.h"

GLFWwindow* openGameWindow(WindowHints platformHints) {
    if (!glfwInit()) {
        report(stdout, "GLFW : Error : Failed to initialize.");
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    if (platformHints != nullptr) platformHints();
    GLFWwindow* window = glfwCreateWindow(kWindowWidth, kWindowHeight, kWindowTitle, nullptr, nullptr);
    // A failed window leaves no context current, so the loader fails and reports it.
    glfwMakeContextCurrent(window);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        report(stdout, "Glad : Error : Failed to initialize.");
        return nullptr;
    }
    glfwSetKeyCallback(window, keyCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    // The framebuffer may be larger than the window (a HiDPI screen): the picture follows the
    // framebuffer.
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    game.screen = letterbox(framebufferWidth, framebufferHeight, game.width, game.height);

    setRunWideGlState();

    // Images arrive bottom row first, matching GL's texture origin; texture coordinates stay as authored.
    stbi_set_flip_vertically_on_load(true);
    return window;
}

void setRunWideGlState() {
    glViewport(game.screen.x, game.screen.y, game.screen.width, game.screen.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void framebufferSizeCallback(GLFWwindow* /*window*/, int width, int height) {
    game.screen = letterbox(width, height, game.width, game.height);
    glViewport(game.screen.x, game.screen.y, game.screen.width, game.screen.height);
}

void clearScreen() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    clearInside(game.screen, 0.1f, 0.1f, 0.1f);
}

void runFrame(GLFWwindow* window, float deltaTime, PlatformInput platformInput) {
    glfwPollEvents();
    if (platformInput != nullptr) platformInput(window);
    game.processInput(deltaTime);
    game.update(deltaTime);
    clearScreen();
    game.render();
    glfwSwapBuffers(window);
}

void runFrameLoop(GLFWwindow* window, PlatformInput platformInput) {
    FrameClock clock;
    while (!glfwWindowShouldClose(window)) runFrame(window, clock.tick(glfwGetTime()), platformInput);
}
