// The key callback and the input step, driven through the real game object and a real World.
#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/Game.h"
#include "support/VectorExpect.h"
#include "world/Player.h"
#include "world/Registry.h"

namespace {

struct KeyEvent {
    int key;
    int action;
};

KeyEvent press(int key) { return {key, GLFW_PRESS}; }
KeyEvent release(int key) { return {key, GLFW_RELEASE}; }
KeyEvent repeat(int key) { return {key, GLFW_REPEAT}; }

constexpr int kEscape = GLFW_KEY_ESCAPE;
constexpr int kEnter = GLFW_KEY_ENTER;

// One input step: in a state, some key events, then processInput(deltaTime); what it leaves.
// Built as a sentence, with what it does not say left at the defaults: playing, 0.1 s, and the
// state, the player's pose (yaw 180 at the origin) and the window unchanged. The poses are worked
// out by hand from 100 degrees and 5 units a second, apart from the Player's code.
struct InputCase {
    std::string name;
    GameState start = GameState::Playing;
    std::vector<KeyEvent> events;
    float deltaTime = 0.1f;
    GameState expectedState = GameState::Playing;
    float expectedYaw = 180.0f;
    glm::vec3 expectedPosition = glm::vec3(0.0f);
    bool expectClose = false;

    explicit InputCase(std::string caseName) : name(std::move(caseName)) {}
    InputCase& in(GameState state) {
        start = state;
        expectedState = state;
        return *this;
    }
    InputCase& keys(std::vector<KeyEvent> keyEvents) {
        events = std::move(keyEvents);
        return *this;
    }
    InputCase& over(float seconds) {
        deltaTime = seconds;
        return *this;
    }
    InputCase& endsIn(GameState state) {
        expectedState = state;
        return *this;
    }
    InputCase& turnsTo(float yaw) {
        expectedYaw = yaw;
        return *this;
    }
    InputCase& movesTo(glm::vec3 position) {
        expectedPosition = position;
        return *this;
    }
    InputCase& closesTheWindow() {
        expectClose = true;
        return *this;
    }
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class GameInputTable : public GameFixture, public testing::WithParamInterface<InputCase> {};

TEST_P(GameInputTable, KeysThenInputStep) {
    const InputCase& c = GetParam();
    game.state = c.start;
    for (const KeyEvent& e : c.events) keyCallback(window, e.key, 0, e.action, 0);
    game.processInput(c.deltaTime);

    EXPECT_EQ(game.state, c.expectedState);
    EXPECT_NEAR(player->yaw, c.expectedYaw, 1e-4f);
    expectNear(player->position, c.expectedPosition);
    EXPECT_EQ(glfwWindowShouldClose(window) == GLFW_TRUE, c.expectClose);
}

using S = GameState;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, GameInputTable,
    testing::Values(
        InputCase("EscapeWhileWaiting").in(S::Waiting).keys({press(kEscape)}).closesTheWindow(),
        InputCase("EscapeWhilePlaying").keys({press(kEscape)}).closesTheWindow(),
        InputCase("EscapeAtGameOver").in(S::GameOver).keys({press(kEscape)}).closesTheWindow(),
        InputCase("EscapeReleaseDoesNotClose").keys({release(kEscape)}),
        InputCase("KeyAbove1023Ignored").keys({press(1024), press(5000)}),
        InputCase("UnknownKeyIgnored").keys({press(GLFW_KEY_UNKNOWN)}),
        InputCase("RepeatAloneDoesNothing").keys({repeat('W')}),
        InputCase("RepeatKeepsKeyDown").keys({press('W'), repeat('W')}).movesTo({0, 0, -0.5f}),
        InputCase("ReleasedKeyStops").keys({press('W'), release('W')}),
        InputCase("ATurnsLeft").keys({press('A')}).turnsTo(190),
        InputCase("DTurnsRight").keys({press('D')}).turnsTo(170),
        InputCase("AWithDCancel").keys({press('A'), press('D')}),
        InputCase("WMovesForward").keys({press('W')}).over(0.2f).movesTo({0, 0, -1.0f}),
        InputCase("SMovesBack").keys({press('S')}).over(0.2f).movesTo({0, 0, 1.0f}),
        InputCase("WWithSCancel").keys({press('W'), press('S')}).over(0.2f),
        InputCase("XWithWMovesOnceThenWaits").keys({press('X'), press('W')}).over(0.2f)
            .endsIn(S::Waiting).movesTo({0, 0, -1.0f}),
        InputCase("EnterStartsFromWaiting").in(S::Waiting).keys({press(kEnter)}).endsIn(S::Playing),
        InputCase("EnterLeavesGameOver").in(S::GameOver).keys({press(kEnter)}).endsIn(S::Waiting),
        InputCase("EnterIgnoredWhilePlaying").keys({press(kEnter)}),
        InputCase("MovementIgnoredWhileWaiting").in(S::Waiting).keys({press('W'), press('A')}),
        InputCase("MovementIgnoredAtGameOver").in(S::GameOver).keys({press('S'), press('D')}),
        InputCase("ZeroDeltaTurnsAndMovesNothing").keys({press('A'), press('W')}).over(0.0f)),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });
// clang-format on

// Enter and X act once per press: a key still held from the step it was used in does not act
// again when the state comes back to one where it would, until it is released and pressed anew.
struct PressStep {
    std::vector<KeyEvent> events;  // before this input step
    GameState state;               // after it
};

struct OncePerPressCase {
    std::string name;
    GameState start;
    std::vector<PressStep> steps;
};

void PrintTo(const OncePerPressCase& c, std::ostream* os) { *os << c.name; }

class OncePerPress : public GameFixture, public testing::WithParamInterface<OncePerPressCase> {};

TEST_P(OncePerPress, HeldKeysTakeOneStep) {
    const OncePerPressCase& c = GetParam();
    game.state = c.start;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        for (const KeyEvent& e : c.steps[i].events) keyCallback(window, e.key, 0, e.action, 0);
        game.processInput(0.01f);
        EXPECT_EQ(game.state, c.steps[i].state) << "after step " << i;
    }
}

// One step a line: the key events, then the state the input step leaves.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, OncePerPress,
    testing::Values(
        // An Enter held at game over lands on the waiting screen instead of starting a game.
        OncePerPressCase{"EnterHeldAtGameOver",
                         S::GameOver,
                         {{{press(kEnter)}, S::Waiting},
                          {{}, S::Waiting},
                          {{release(kEnter), press(kEnter)}, S::Playing}}},
        // The Enter that started the game does not resume it after X.
        OncePerPressCase{"EnterHeldThroughAPause",
                         S::Waiting,
                         {{{press(kEnter)}, S::Playing},
                          {{press('X')}, S::Waiting},
                          {{}, S::Waiting}}},
        // The X that paused the game does not pause it again once Enter resumes it.
        OncePerPressCase{"XHeldThroughAResume",
                         S::Playing,
                         {{{press('X')}, S::Waiting},
                          {{press(kEnter)}, S::Playing},
                          {{}, S::Playing},
                          {{release('X'), press('X')}, S::Waiting}}},
        // A press whose release also came before the step still counts, once; so does a second
        // tap within the same frame, and the next press acts again, held or tapped.
        OncePerPressCase{"EnterTappedWhileWaiting",
                         S::Waiting,
                         {{{press(kEnter), release(kEnter)}, S::Playing},
                          {{press('X'), release('X')}, S::Waiting},
                          {{}, S::Waiting},
                          {{press(kEnter), release(kEnter), press(kEnter), release(kEnter)}, S::Playing}}},
        OncePerPressCase{"EnterTappedAtGameOver",
                         S::GameOver,
                         {{{press(kEnter), release(kEnter)}, S::Waiting},
                          {{}, S::Waiting},
                          {{press(kEnter)}, S::Playing}}},
        OncePerPressCase{"XTappedWhilePlaying",
                         S::Playing,
                         {{{press('X'), release('X')}, S::Waiting},
                          {{press(kEnter)}, S::Playing},
                          {{}, S::Playing},
                          {{press('X'), release('X')}, S::Waiting}}},
        // A press of Enter is not kept for a later state that reads it.
        OncePerPressCase{"EnterTappedWhilePlayingIsGone",
                         S::Playing,
                         {{{press(kEnter), release(kEnter)}, S::Playing},
                          {{press('X'), release('X')}, S::Waiting},
                          {{}, S::Waiting}}}),
    [](const testing::TestParamInfo<OncePerPressCase>& info) { return info.param.name; });
// clang-format on

// Movement keys act on every frame while held.
TEST_F(GameFixture, HeldMovementActsEveryFrame) {
    game.state = GameState::Playing;
    keyCallback(window, 'W', 0, GLFW_PRESS, 0);
    for (int frame = 0; frame < 4; ++frame) game.processInput(0.05f);
    EXPECT_NEAR(player->position.z, -1.0f, 1e-5f);
}

// Keys outside 0..1023 change nothing at all: no key, no handled flag, and nothing that lies
// beside the two tables in the Game (a write one past the end of keys would land in handled, one
// past handled in the state). 1023 is still a key.
TEST_F(GameFixture, KeysOutsideTheTableChangeNothingBesideIt) {
    game.state = GameState::Playing;
    const std::vector<bool> keysBefore(std::begin(game.keys), std::end(game.keys));
    const std::vector<bool> handledBefore(std::begin(game.handled), std::end(game.handled));
    for (int key : {1024, 1025, 2047, 5000, GLFW_KEY_UNKNOWN, -2, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(key);
        for (int action : {GLFW_PRESS, GLFW_REPEAT, GLFW_RELEASE, GLFW_PRESS}) {
            keyCallback(window, key, 0, action, 0);
            EXPECT_EQ(std::vector<bool>(std::begin(game.keys), std::end(game.keys)), keysBefore);
            EXPECT_EQ(std::vector<bool>(std::begin(game.handled), std::end(game.handled)), handledBefore);
            EXPECT_EQ(game.state, GameState::Playing);
            EXPECT_EQ(game.width, 800);
            EXPECT_EQ(game.height, 600);
        }
    }
    keyCallback(window, 1023, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(game.keys[1023]);
    game.handled[1023] = true;
    keyCallback(window, 1023, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(game.keys[1023]);
    EXPECT_FALSE(game.handled[1023]);
}

}  // namespace
