// The frame loop's clock and the callbacks that start-up registers on the game window.
#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "app/FrameClock.h"
#include "app/Game.h"
#include "app/Window.h"
#include "support/GlContext.h"
#include "world/Registry.h"

namespace {

struct ClockCase {
    std::string name;
    std::vector<double> times;  // glfwGetTime at the start of each frame
    std::vector<float> deltas;  // expected exactly
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class FrameClockDeltas : public testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockDeltas, MeasureEachFrameFromThePreviousOne) {
    const ClockCase& c = GetParam();
    FrameClock clock;
    std::vector<float> deltas;
    for (double time : c.times) deltas.push_back(clock.tick(time));
    EXPECT_EQ(deltas, c.deltas);
    EXPECT_EQ(clock.lastFrameTime, static_cast<float>(c.times.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameClockDeltas,
    testing::Values(
        // The first frame counts from 0: the whole start-up, the first World's loading included.
        ClockCase{"FirstFrameCountsFromZero", {2.5}, {2.5f}},
        // Each later frame from the one before: a steady 0.25 s, not the time since the start.
        ClockCase{"LaterFramesCountFromThePrevious", {0.5, 0.75, 1.0, 1.25}, {0.5f, 0.25f, 0.25f, 0.25f}},
        ClockCase{"UnevenFrames", {1.0, 1.125, 3.0}, {1.0f, 0.125f, 1.875f}},
        // Never clamped: no time passing gives 0, a clock going back a negative delta.
        ClockCase{"NoTimeGivesZero", {4.0, 4.0}, {4.0f, 0.0f}},
        ClockCase{"ABackwardClockGivesANegativeDelta", {4.0, 3.0}, {4.0f, -1.0f}},
        // Both times become floats before the difference: floats near 100000 lie 1/128 apart, so
        // 100000.01 and 100000.02 are 100000.0078125 and 100000.0234375, not 0.01 apart.
        ClockCase{"SinglePrecisionTimes", {100000.01, 100000.02}, {100000.0078125f, 0.015625f}}),
    [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

// Start-up registered the game's two callbacks on the window.
TEST(GameWindow, HasTheKeyAndFramebufferSizeCallbacks) {
    GLFWwindow* window = gameWindow();
    ASSERT_NE(window, nullptr);
    const GLFWkeyfun key = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, key);
    EXPECT_EQ(key, &keyCallback);
    const GLFWframebuffersizefun size = glfwSetFramebufferSizeCallback(window, nullptr);
    glfwSetFramebufferSizeCallback(window, size);
    EXPECT_EQ(size, &framebufferSizeCallback);
}

// A new framebuffer size places the picture: game.screen and the viewport become the largest 4:3
// part of it, centred, and nothing else changes: the game keeps building its Worlds at 800 x 600.
TEST(GameWindow, FramebufferSizePlacesThePicture) {
    GLFWwindow* window = gameWindow();
    ASSERT_NE(window, nullptr);
    const GLint depthTest = glIsEnabled(GL_DEPTH_TEST);
    framebufferSizeCallback(window, 1920, 1080);
    GLint viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(240, 0, 1440, 1080));
    EXPECT_EQ(game.screen, (Viewport{240, 0, 1440, 1080}));
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), depthTest);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    EXPECT_EQ(game.width, 800);
    EXPECT_EQ(game.height, 600);
    framebufferSizeCallback(window, kWindowWidth, kWindowHeight);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, 800, 600));
    EXPECT_EQ(game.screen, (Viewport{0, 0, 800, 600}));
}

// The test's own window-size callback: a size change arrives with a frame's event poll, and the
// loop then stops after that frame.
void closeAfterThisFrame(GLFWwindow* window, int, int) { glfwSetWindowShouldClose(window, GLFW_TRUE); }

// Resizes the window and waits for the server to have done it (the size read back is a round trip,
// so the change is then queued for the next event poll). False where a window manager holds the
// change back.
bool resizeBeforeTheNextPoll(GLFWwindow* window, int width, int height) {
    glfwSetWindowSize(window, width, height);
    int actualWidth = 0;
    int actualHeight = 0;
    glfwGetWindowSize(window, &actualWidth, &actualHeight);
    return actualWidth == width && actualHeight == height;
}

// The real frame loop, for one frame that starts 2^30 seconds after GLFW started: a float holds
// that time exactly, and no delay of a busy machine moves it to the next float, 128 s away. The
// frame's update passes the whole time since the start on as its delta (the animator keeps it),
// and a framebuffer-size change of the frame's event poll becomes the viewport.
TEST(FrameLoop, RunsAFrameWithTheTimeSinceTheStartAsItsDelta) {
    GLFWwindow* window = gameWindow();
    ASSERT_NE(window, nullptr);
    game.shutdown();
    game.init();
    game.state = GameState::Waiting;
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    glfwSetWindowSizeCallback(window, closeAfterThisFrame);
    if (resizeBeforeTheNextPoll(window, 640, 480)) {
        glfwSetTime(1073741824.0);
        runFrameLoop(window);
        EXPECT_EQ(animatedTrunkAnimator->deltaTime, 1073741824.0f);
        GLint viewport[4] = {-1, -1, -1, -1};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, 640, 480));
    }
    glfwSetWindowSizeCallback(window, nullptr);
    const bool resized = resizeBeforeTheNextPoll(window, kWindowWidth, kWindowHeight);
    glfwPollEvents();
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    game.shutdown();
    if (!resized) GTEST_SKIP() << "a window manager holds size changes back";
}

}  // namespace
