// Game controllers through the real SDL path: SDL's virtual joysticks, of the game controller type,
// stand in for pads, and the game reads them as it reads any pad, through its frames. A pad acts only
// while the game's window has the focus, which any window opened on the display takes: these tests
// run alone (their own suite, run serially).
#include <GLFW/glfw3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Game.h"
#include "app/GameFixture.h"
#include "app/Window.h"
#include "audio/Audio.h"
#include "desktop/Gamepads.h"
#include "support/VectorExpect.h"
#include "support/VirtualPad.h"
#include "world/Player.h"
#include "world/Registry.h"

namespace {

// The real game with its pads started, on the real window, at 50 frames a second: A and D turn
// 2 degrees a frame, W walks 0.1 units.
class GamepadFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game.state = GameState::Waiting;
        game.padHeld = PadDirections{};
        gamepads.start();
        ASSERT_TRUE(gamepads.open) << SDL_GetError();
    }
    void TearDown() override {
        focusBack();
        gamepads.stop();
        GameFixture::TearDown();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) runFrame(window, 0.02f, pollGamepads);
    }
    // Another window takes the focus, as a click on it would; false where the focus stays.
    bool focusElsewhere() {
        glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
        other = glfwCreateWindow(64, 64, "other", nullptr, nullptr);
        if (other == nullptr) return false;
        glfwFocusWindow(other);
        return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_FALSE;
    }
    // The other window goes and the game's takes the focus back.
    void focusBack() {
        if (other != nullptr) glfwDestroyWindow(other);
        other = nullptr;
        glfwFocusWindow(window);
    }

    GLFWwindow* other = nullptr;
};

// A whole game with a pad alone, plugged in after the game started: A starts, the stick turns
// towards the living trunk at (4, 0, -6) and walks into it, Start leaves the game over, and A
// starts the next game at the first game's start.
TEST_F(GamepadFixture, PlaysAWholeGameWithThePadAlone) {
    VirtualPad pad;
    frames(1);
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    frames(1);
    ASSERT_EQ(game.state, GameState::Playing);

    pad.stick(kFull, 0);  // right: 38 degrees in 19 frames
    frames(19);
    EXPECT_NEAR(player->yaw, 142.0f, 1e-3f);
    pad.stick(0, -kFull);  // forward
    for (int i = 0; i < 150 && game.state == GameState::Playing; ++i) frames(1);
    ASSERT_EQ(game.state, GameState::GameOver);
    pad.stick(0, 0);

    pad.tap(SDL_CONTROLLER_BUTTON_START);
    frames(1);
    EXPECT_EQ(game.state, GameState::Waiting);
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    frames(1);
    EXPECT_EQ(game.state, GameState::Playing);
    expectNear(player->position, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(player->yaw, 180.0f);
    for (int key = 0; key < Game::kKeyCount; ++key) ASSERT_FALSE(game.keys[key]) << key;
}

// The face buttons go by their place on every pad, as in the browser: a Nintendo pad's south
// button is A, not its east one that SDL would name A by its label. Virtual pads have no labels,
// so the hint that the game runs with is what shows it.
TEST_F(GamepadFixture, FaceButtonsGoByPlaceNotLabel) {
    const char* hint = SDL_GetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS);
    ASSERT_NE(hint, nullptr) << "left at SDL's default, by label";
    EXPECT_STREQ(hint, "0");
}

// A pad plugged in with Start already down (held as it arrived, or pressed before the game's next
// poll) gets no button-down from SDL: it still starts the game, once. Start acts as Enter and then
// as X, so a press read again on a later frame would pause the game.
TEST_F(GamepadFixture, AButtonDownAsThePadArrivesActsOnce) {
    VirtualPad pad;
    pad.hold(SDL_CONTROLLER_BUTTON_START, true);
    frames(1);
    EXPECT_EQ(game.state, GameState::Playing);
    frames(3);
    EXPECT_EQ(game.state, GameState::Playing);
    pad.hold(SDL_CONTROLLER_BUTTON_START, false);
    frames(2);
    EXPECT_EQ(game.state, GameState::Playing);
    // The next press acts as any press does.
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    frames(1);
    EXPECT_EQ(game.state, GameState::Waiting);
}

// Each of the pad's four directions, on the stick and on the d-pad, held for five frames of the
// game from its start (at the origin, yaw 180 degrees): W walks 0.1 units a frame towards -z, S back
// towards +z, A turns 2 degrees a frame left, D right. Where the player ends up, not what the pad
// holds: the game itself must take each direction.
struct DirectionCase {
    std::string name;
    SDL_GameControllerButton dpad;  // SDL_CONTROLLER_BUTTON_INVALID: the stick instead
    Sint16 x;
    Sint16 y;
    glm::vec3 position;
    float yaw;
};

void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class DirectionTable : public GamepadFixture, public testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionTable, MovesThePlayerInTheGame) {
    const DirectionCase& c = GetParam();
    game.state = GameState::Playing;
    VirtualPad pad;
    if (c.dpad == SDL_CONTROLLER_BUTTON_INVALID) {
        pad.stick(c.x, c.y);
    } else {
        pad.hold(c.dpad, true);
    }
    frames(5);
    expectNear(player->position, c.position, 1e-4f);
    EXPECT_NEAR(player->yaw, c.yaw, 1e-3f);
}

constexpr SDL_GameControllerButton kStick = SDL_CONTROLLER_BUTTON_INVALID;
constexpr float kWalked = 0.5f;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Directions, DirectionTable,
    testing::Values(
        DirectionCase{"StickForward", kStick, 0, -kFull, {0.0f, 0.0f, -kWalked}, 180.0f},
        DirectionCase{"StickBack", kStick, 0, kFull, {0.0f, 0.0f, kWalked}, 180.0f},
        DirectionCase{"StickLeft", kStick, -kFull, 0, glm::vec3(0.0f), 190.0f},
        DirectionCase{"StickRight", kStick, kFull, 0, glm::vec3(0.0f), 170.0f},
        DirectionCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, {0.0f, 0.0f, -kWalked}, 180.0f},
        DirectionCase{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, {0.0f, 0.0f, kWalked}, 180.0f},
        DirectionCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, glm::vec3(0.0f), 190.0f},
        DirectionCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, glm::vec3(0.0f), 170.0f}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });
// clang-format on

// The left stick's raw positions (SDL's -32768 to 32767, y negative forward) against the movement
// keys they hold: a quarter of the travel on an axis does nothing, a step past it acts.
struct StickCase {
    std::string name;
    Sint16 x;
    Sint16 y;
    PadDirections held;
};

void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickTable : public GamepadFixture, public testing::WithParamInterface<StickCase> {};

TEST_P(StickTable, HoldsTheMovementKeys) {
    const StickCase& c = GetParam();
    VirtualPad pad;
    pad.stick(c.x, c.y);
    gamepads.poll(true);
    EXPECT_EQ(game.padHeld.forward, c.held.forward);
    EXPECT_EQ(game.padHeld.back, c.held.back);
    EXPECT_EQ(game.padHeld.left, c.held.left);
    EXPECT_EQ(game.padHeld.right, c.held.right);
}

constexpr Sint16 kQuarter = 8191;  // 0.24998 of the travel
constexpr Sint16 kPastQuarter = 8193;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Positions, StickTable,
    testing::Values(
        StickCase{"AtRest", 0, 0, {}},
        StickCase{"WornStickResting", 6000, -6000, {}},
        StickCase{"ForwardAtTheDeadZonesEdge", 0, -kQuarter, {}},
        StickCase{"ForwardPastTheEdge", 0, -kPastQuarter, {true, false, false, false}},
        StickCase{"BackAtTheEdge", 0, kQuarter, {}},
        StickCase{"BackPastTheEdge", 0, kPastQuarter, {false, true, false, false}},
        StickCase{"LeftAtTheEdge", -kQuarter, 0, {}},
        StickCase{"LeftPastTheEdge", -kPastQuarter, 0, {false, false, true, false}},
        StickCase{"RightPastTheEdge", kPastQuarter, 0, {false, false, false, true}},
        StickCase{"FullForward", 0, -32768, {true, false, false, false}},
        StickCase{"FullBack", 0, kFull, {false, true, false, false}},
        StickCase{"ForwardALittleOffStraight", 6000, -kFull, {true, false, false, false}},
        StickCase{"ForwardAndRight", 24000, -24000, {true, false, false, true}},
        StickCase{"BackAndLeft", -24000, 24000, {false, true, true, false}}),
    [](const testing::TestParamInfo<StickCase>& info) { return info.param.name; });
// clang-format on

// The d-pad holds the same keys as the stick.
TEST_F(GamepadFixture, TheDpadWalksAndTurns) {
    VirtualPad pad;
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    gamepads.poll(true);
    EXPECT_TRUE(game.padHeld.forward && game.padHeld.left);
    EXPECT_FALSE(game.padHeld.back || game.padHeld.right);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    gamepads.poll(true);
    EXPECT_TRUE(game.padHeld.back && game.padHeld.right);
    EXPECT_FALSE(game.padHeld.forward || game.padHeld.left);
}

// A button tapped between two frames, in each state: what the next input step makes of it.
struct ButtonCase {
    std::string name;
    GameState start;
    SDL_GameControllerButton button;
    GameState expected;
    bool togglesMute = false;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonTable : public GamepadFixture, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTable, ATapActsOnce) {
    const ButtonCase& c = GetParam();
    VirtualPad pad;
    gamepads.poll(true);
    game.state = c.start;
    const bool muted = audio.muted;
    pad.tap(c.button);
    gamepads.poll(true);
    game.processInput(0.02f);
    EXPECT_EQ(game.state, c.expected);
    EXPECT_EQ(audio.muted != muted, c.togglesMute);
    // Once: the next step, with the button up, changes nothing more.
    gamepads.poll(true);
    game.processInput(0.02f);
    EXPECT_EQ(game.state, c.expected);
    if (audio.muted != muted) audio.toggleMute();
}

using S = GameState;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTable,
    testing::Values(
        ButtonCase{"SouthStarts", S::Waiting, SDL_CONTROLLER_BUTTON_A, S::Playing},
        ButtonCase{"SouthLeavesGameOver", S::GameOver, SDL_CONTROLLER_BUTTON_A, S::Waiting},
        ButtonCase{"SouthWhilePlayingDoesNothing", S::Playing, SDL_CONTROLLER_BUTTON_A, S::Playing},
        ButtonCase{"EastPauses", S::Playing, SDL_CONTROLLER_BUTTON_B, S::Waiting},
        ButtonCase{"EastWhileWaitingDoesNothing", S::Waiting, SDL_CONTROLLER_BUTTON_B, S::Waiting},
        ButtonCase{"StartStarts", S::Waiting, SDL_CONTROLLER_BUTTON_START, S::Playing},
        ButtonCase{"StartPauses", S::Playing, SDL_CONTROLLER_BUTTON_START, S::Waiting},
        ButtonCase{"StartLeavesGameOver", S::GameOver, SDL_CONTROLLER_BUTTON_START, S::Waiting},
        ButtonCase{"BackMutes", S::Playing, SDL_CONTROLLER_BUTTON_BACK, S::Playing, true},
        ButtonCase{"BackMutesWhileWaiting", S::Waiting, SDL_CONTROLLER_BUTTON_BACK, S::Waiting, true},
        ButtonCase{"WestDoesNothing", S::Waiting, SDL_CONTROLLER_BUTTON_X, S::Waiting}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });
// clang-format on

// A pad pulled out while it walks the player: the walk stops at once, and the keyboard still walks.
TEST_F(GamepadFixture, APadPulledOutStopsItsWalk) {
    game.state = GameState::Playing;
    VirtualPad pad;
    pad.stick(0, -kFull);
    frames(5);
    const float walked = player->position.z;
    EXPECT_LT(walked, -0.39f);
    pad.unplug();
    frames(5);
    EXPECT_EQ(player->position.z, walked);
    keyCallback(window, GLFW_KEY_W, 0, GLFW_PRESS, 0);
    frames(1);
    keyCallback(window, GLFW_KEY_W, 0, GLFW_RELEASE, 0);
    EXPECT_LT(player->position.z, walked);
}

// Every pad acts: a second one plugged in walks while the first rests, and either one's button
// presses.
TEST_F(GamepadFixture, EveryConnectedPadActs) {
    VirtualPad first;
    VirtualPad second;
    frames(1);  // the pads' arrival
    second.tap(SDL_CONTROLLER_BUTTON_A);
    frames(1);
    EXPECT_EQ(game.state, GameState::Playing);
    second.stick(-kFull, 0);
    frames(1);
    EXPECT_TRUE(game.padHeld.left);
    first.tap(SDL_CONTROLLER_BUTTON_B);
    frames(1);
    EXPECT_EQ(game.state, GameState::Waiting);
}

// While another window has the focus, a pad presses nothing and holds nothing; with the focus
// back it plays again.
TEST_F(GamepadFixture, APadActsOnlyWithTheWindowFocused) {
    VirtualPad pad;
    frames(1);
    if (!focusElsewhere()) GTEST_SKIP() << "the focus did not move to another window";
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    frames(1);
    EXPECT_EQ(game.state, GameState::Waiting);
    game.state = GameState::Playing;
    pad.stick(0, -kFull);
    frames(2);
    EXPECT_EQ(player->position, glm::vec3(0.0f));

    focusBack();
    ASSERT_EQ(glfwGetWindowAttrib(window, GLFW_FOCUSED), GLFW_TRUE);
    frames(1);
    EXPECT_LT(player->position.z, 0.0f);
    pad.stick(0, 0);
    pad.tap(SDL_CONTROLLER_BUTTON_B);
    frames(1);
    EXPECT_EQ(game.state, GameState::Waiting);
}

// A pad plugged in behind another window with a button already down (Start, held as it arrives):
// it presses nothing, then or when the focus comes back with the button still held. Its next
// press, in the game's window, starts the game.
TEST_F(GamepadFixture, APadPluggedInWhileUnfocusedWithAButtonHeldPressesNothing) {
    frames(1);
    if (!focusElsewhere()) GTEST_SKIP() << "the focus did not move to another window";
    VirtualPad pad;
    pad.hold(SDL_CONTROLLER_BUTTON_START, true);
    frames(3);
    EXPECT_EQ(game.state, GameState::Waiting);

    focusBack();
    ASSERT_EQ(glfwGetWindowAttrib(window, GLFW_FOCUSED), GLFW_TRUE);
    frames(3);
    EXPECT_EQ(game.state, GameState::Waiting);
    pad.hold(SDL_CONTROLLER_BUTTON_START, false);
    frames(1);
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    frames(1);
    EXPECT_EQ(game.state, GameState::Playing);
}

// A direction held on the pad while the focus goes: the player stops on the frame the focus has
// gone, stands while another window has it, and walks on, the stick still held, once it is back.
TEST_F(GamepadFixture, AHeldDirectionStopsWithTheFocusAndCountsAgainWhenItReturns) {
    game.state = GameState::Playing;
    VirtualPad pad;
    pad.stick(0, -kFull);
    frames(3);
    const float walked = player->position.z;
    ASSERT_LT(walked, -0.19f);
    if (!focusElsewhere()) GTEST_SKIP() << "the focus did not move to another window";
    frames(5);
    EXPECT_EQ(player->position.z, walked);
    EXPECT_FALSE(game.padHeld.forward);

    focusBack();
    ASSERT_EQ(glfwGetWindowAttrib(window, GLFW_FOCUSED), GLFW_TRUE);
    frames(2);
    EXPECT_NEAR(player->position.z, walked - 0.2f, 1e-4f);
}

}  // namespace
