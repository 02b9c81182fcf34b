// Full screen on the desktop: the keys that toggle it, the window it comes back to, and the picture
// letterboxed on a framebuffer of another shape.
#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameFixture.h"
#include "app/Window.h"
#include "desktop/FullScreen.h"
#include "support/Picture.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

struct KeyEvent {
    int key;
    int action;
    int mods;
};

// Key events through the desktop's key callback, then an input step: whether the window ended in
// full screen, and the game's state.
struct ToggleCase {
    std::string name;
    std::vector<KeyEvent> events;
    bool fullScreen;
    GameState state;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class ToggleTable : public GameFixture, public testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTable, KeysToggleFullScreenOncePerPress) {
    const ToggleCase& c = GetParam();
    game.state = GameState::Waiting;
    int x = 0;
    int y = 0;
    glfwGetWindowPos(window, &x, &y);
    for (const KeyEvent& e : c.events) desktopKeyCallback(window, e.key, 0, e.action, e.mods);
    glfwPollEvents();
    game.processInput(0.02f);
    EXPECT_EQ(glfwGetWindowMonitor(window) != nullptr, c.fullScreen);
    EXPECT_EQ(game.state, c.state);

    if (glfwGetWindowMonitor(window) != nullptr) toggleFullScreen(window);
    // The new framebuffer size arrives with the events of a later frame.
    for (int i = 0; i < 100 && !(game.screen == Viewport{0, 0, kWindowWidth, kWindowHeight}); ++i) {
        glfwWaitEventsTimeout(0.02);
    }
    // The window comes back at its size and place, and the picture fills it again.
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    EXPECT_EQ(width, kWindowWidth);
    EXPECT_EQ(height, kWindowHeight);
    int backX = 0;
    int backY = 0;
    glfwGetWindowPos(window, &backX, &backY);
    EXPECT_EQ(backX, x);
    EXPECT_EQ(backY, y);
    EXPECT_EQ(game.screen, (Viewport{0, 0, kWindowWidth, kWindowHeight}));
}

constexpr int kPress = GLFW_PRESS;
constexpr int kRelease = GLFW_RELEASE;
constexpr int kRepeat = GLFW_REPEAT;
constexpr int kF11 = GLFW_KEY_F11;
constexpr int kEnter = GLFW_KEY_ENTER;
constexpr int kAlt = GLFW_MOD_ALT;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, ToggleTable,
    testing::Values(
        ToggleCase{"F11", {{kF11, kPress, 0}}, true, GameState::Waiting},
        ToggleCase{"F11HeldRepeats", {{kF11, kPress, 0}, {kF11, kRepeat, 0}, {kF11, kRepeat, 0}}, true,
                   GameState::Waiting},
        ToggleCase{"F11Twice", {{kF11, kPress, 0}, {kF11, kRelease, 0}, {kF11, kPress, 0}}, false,
                   GameState::Waiting},
        ToggleCase{"AltEnterDoesNotStart", {{kEnter, kPress, kAlt}, {kEnter, kRepeat, kAlt}}, true,
                   GameState::Waiting},
        ToggleCase{"PlainEnterOnlyStarts", {{kEnter, kPress, 0}}, false, GameState::Playing},
        ToggleCase{"AltAloneNothing", {{GLFW_KEY_LEFT_ALT, kPress, kAlt}}, false, GameState::Waiting}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });
// clang-format on

// A framebuffer of another shape than 4:3 (here 800 x 450 of the window's 800 x 600): the scene
// passes draw the same images as in the window, the picture is those drawn at 600 x 450 between
// black bars, and nothing outside that rectangle is anything but black.
TEST_F(GameFixture, ALetterboxedFrameIsThePictureScaledBetweenBlackBars) {
    game.state = GameState::Playing;
    runFrame(window, 0.0f);
    const Picture windowed = readWindow(800, 600);
    const Picture cel = readTexture(currentWorld->celTarget.colorTexture, 800, 600);

    framebufferSizeCallback(window, 800, 450);
    runFrame(window, 0.0f);
    const Picture boxed = readWindow(800, 600);
    EXPECT_EQ(differingPixels(readTexture(currentWorld->celTarget.colorTexture, 800, 600), cel), 0);
    framebufferSizeCallback(window, kWindowWidth, kWindowHeight);
    ASSERT_EQ(game.screen, (Viewport{0, 0, 800, 600}));

    const unsigned char black[3] = {0, 0, 0};
    int barPixels = 0;
    int litBarPixels = 0;
    long long insideDifference = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (x >= 100 && x < 700 && y < 450) {
                insideDifference += difference(boxed.at(x, y), windowed.at((x - 100) * 4 / 3, y * 4 / 3));
            } else {
                ++barPixels;
                if (difference(boxed.at(x, y), black) != 0) ++litBarPixels;
            }
        }
    }
    EXPECT_EQ(litBarPixels, 0) << "of " << barPixels << " pixels outside the picture";
    // Each pixel against its nearest in the window's picture: only the outlines' and textures'
    // finest detail differ (21 levels of 765 on average here; scene passes that drew into the
    // screen's rectangle of their targets gave 323).
    const double mean = static_cast<double>(insideDifference) / (600.0 * 450.0);
    EXPECT_LT(mean, 40.0);
    std::printf("letterboxed picture: mean difference %.2f per pixel from the window's\n", mean);
}

}  // namespace
