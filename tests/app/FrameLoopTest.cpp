// The frame loop's clock and the callbacks that start-up registers on the game window.
#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "app/FrameClock.h"
#include "app/Game.h"
#include "app/Window.h"
#include "support/GlContext.h"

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

// A new framebuffer size becomes the viewport, width first, and nothing else changes: the game
// keeps building its Worlds at 800 x 600.
TEST(GameWindow, FramebufferSizeSetsTheViewportOnly) {
    GLFWwindow* window = gameWindow();
    ASSERT_NE(window, nullptr);
    const GLint depthTest = glIsEnabled(GL_DEPTH_TEST);
    framebufferSizeCallback(window, 640, 360);
    GLint viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, 640, 360));
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), depthTest);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    EXPECT_EQ(game.width, 800);
    EXPECT_EQ(game.height, 600);
    framebufferSizeCallback(window, kWindowWidth, kWindowHeight);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, 800, 600));
}

}  // namespace
