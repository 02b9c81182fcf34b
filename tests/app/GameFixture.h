#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/Game.h"
#include "support/GlContext.h"

// The real game object on the real window, with no key down, the window not asked to close, and
// a fresh World: each test starts from the player's and the camera's first pose.
class GameFixture : public testing::Test {
protected:
    void SetUp() override {
        window = gameWindow();
        ASSERT_NE(window, nullptr);
        std::fill(std::begin(game.keys), std::end(game.keys), false);
        std::fill(std::begin(game.handled), std::end(game.handled), false);
        std::fill(std::begin(game.pressedSinceStep), std::end(game.pressedSinceStep), false);
        glfwSetWindowShouldClose(window, GLFW_FALSE);
        game.shutdown();
        game.init();
    }
    void TearDown() override { glfwSetWindowShouldClose(window, GLFW_FALSE); }

    GLFWwindow* window = nullptr;
};
