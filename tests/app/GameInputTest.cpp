// The key callback and the input step, driven through the real game object and a real World.
#include <glad/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "GlCensus.h"
#include "app/Game.h"
#include "support/GlContext.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

struct KeyEvent {
    int key;
    int action;
};

struct InputCase {
    std::string name;
    GameState startState;
    std::vector<KeyEvent> events;  // delivered to the key callback before the input step
    float deltaTime;
    GameState expectedState;
    float expectedYaw;             // the player starts at yaw 180
    glm::vec3 expectedPosition;    // the player starts at the origin
    bool expectClose;
};

constexpr int kEsc = GLFW_KEY_ESCAPE, kEnter = GLFW_KEY_ENTER;
constexpr int kPress = GLFW_PRESS, kRelease = GLFW_RELEASE, kRepeat = GLFW_REPEAT;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = gameWindow();
        ASSERT_NE(window, nullptr);
        std::fill(std::begin(game.keys), std::end(game.keys), false);
        std::fill(std::begin(game.handled), std::end(game.handled), false);
        glfwSetWindowShouldClose(window, GLFW_FALSE);
        // Each case starts from a fresh player and camera pose.
        game.shutdown();
        game.init();
    }
    void TearDown() override { glfwSetWindowShouldClose(window, GLFW_FALSE); }

    GLFWwindow* window = nullptr;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class GameInputTable : public GameFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(GameInputTable, KeysThenInputStep) {
    const InputCase& c = GetParam();
    game.state = c.startState;
    for (const KeyEvent& e : c.events) keyCallback(window, e.key, 0, e.action, 0);
    game.processInput(c.deltaTime);

    EXPECT_EQ(game.state, c.expectedState);
    EXPECT_NEAR(player->yaw, c.expectedYaw, 1e-4f);
    EXPECT_NEAR(player->position.x, c.expectedPosition.x, 1e-5f);
    EXPECT_NEAR(player->position.y, c.expectedPosition.y, 1e-5f);
    EXPECT_NEAR(player->position.z, c.expectedPosition.z, 1e-5f);
    EXPECT_EQ(glfwWindowShouldClose(window) == GLFW_TRUE, c.expectClose);
}

const glm::vec3 kOrigin(0.0f);

INSTANTIATE_TEST_SUITE_P(
    Table, GameInputTable,
    ::testing::Values(
        InputCase{"EscapeWhileWaiting", GameState::Waiting, {{kEsc, kPress}}, 0.1f, GameState::Waiting, 180, kOrigin, true},
        InputCase{"EscapeWhilePlaying", GameState::Playing, {{kEsc, kPress}}, 0.1f, GameState::Playing, 180, kOrigin, true},
        InputCase{"EscapeAtGameOver", GameState::GameOver, {{kEsc, kPress}}, 0.1f, GameState::GameOver, 180, kOrigin, true},
        InputCase{"EscapeReleaseDoesNotClose", GameState::Playing, {{kEsc, kRelease}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"KeyAbove1023Ignored", GameState::Playing, {{1024, kPress}, {5000, kPress}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"UnknownKeyIgnored", GameState::Playing, {{GLFW_KEY_UNKNOWN, kPress}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"RepeatAloneDoesNothing", GameState::Playing, {{'W', kRepeat}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"RepeatKeepsKeyDown", GameState::Playing, {{'W', kPress}, {'W', kRepeat}}, 0.1f, GameState::Playing, 180, {0, 0, -0.5f}, false},
        InputCase{"ReleasedKeyStops", GameState::Playing, {{'W', kPress}, {'W', kRelease}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"ATurnsLeft", GameState::Playing, {{'A', kPress}}, 0.1f, GameState::Playing, 190, kOrigin, false},
        InputCase{"DTurnsRight", GameState::Playing, {{'D', kPress}}, 0.1f, GameState::Playing, 170, kOrigin, false},
        InputCase{"AWithDCancel", GameState::Playing, {{'A', kPress}, {'D', kPress}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"WMovesForward", GameState::Playing, {{'W', kPress}}, 0.2f, GameState::Playing, 180, {0, 0, -1.0f}, false},
        InputCase{"SMovesBack", GameState::Playing, {{'S', kPress}}, 0.2f, GameState::Playing, 180, {0, 0, 1.0f}, false},
        InputCase{"WWithSCancel", GameState::Playing, {{'W', kPress}, {'S', kPress}}, 0.2f, GameState::Playing, 180, kOrigin, false},
        InputCase{"XWithWMovesOnceThenWaits", GameState::Playing, {{'X', kPress}, {'W', kPress}}, 0.2f, GameState::Waiting, 180, {0, 0, -1.0f}, false},
        InputCase{"EnterStartsFromWaiting", GameState::Waiting, {{kEnter, kPress}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"EnterLeavesGameOver", GameState::GameOver, {{kEnter, kPress}}, 0.1f, GameState::Waiting, 180, kOrigin, false},
        InputCase{"EnterIgnoredWhilePlaying", GameState::Playing, {{kEnter, kPress}}, 0.1f, GameState::Playing, 180, kOrigin, false},
        InputCase{"MovementIgnoredWhileWaiting", GameState::Waiting, {{'W', kPress}, {'A', kPress}}, 0.1f, GameState::Waiting, 180, kOrigin, false},
        InputCase{"MovementIgnoredAtGameOver", GameState::GameOver, {{'S', kPress}, {'D', kPress}}, 0.1f, GameState::GameOver, 180, kOrigin, false},
        InputCase{"ZeroDeltaTurnsAndMovesNothing", GameState::Playing, {{'A', kPress}, {'W', kPress}}, 0.0f, GameState::Playing, 180, kOrigin, false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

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

class OncePerPress : public GameFixture, public ::testing::WithParamInterface<OncePerPressCase> {};

TEST_P(OncePerPress, HeldKeysTakeOneStep) {
    const OncePerPressCase& c = GetParam();
    game.state = c.start;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        for (const KeyEvent& e : c.steps[i].events) keyCallback(window, e.key, 0, e.action, 0);
        game.processInput(0.01f);
        EXPECT_EQ(game.state, c.steps[i].state) << "after step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OncePerPress,
    ::testing::Values(
        // An Enter held at game over lands on the waiting screen instead of starting a game.
        OncePerPressCase{"EnterHeldAtGameOver",
                         GameState::GameOver,
                         {{{{kEnter, kPress}}, GameState::Waiting},
                          {{}, GameState::Waiting},
                          {{{kEnter, kRelease}, {kEnter, kPress}}, GameState::Playing}}},
        // The Enter that started the game does not resume it after X.
        OncePerPressCase{"EnterHeldThroughAPause",
                         GameState::Waiting,
                         {{{{kEnter, kPress}}, GameState::Playing},
                          {{{'X', kPress}}, GameState::Waiting},
                          {{}, GameState::Waiting}}},
        // The X that paused the game does not pause it again once Enter resumes it.
        OncePerPressCase{"XHeldThroughAResume",
                         GameState::Playing,
                         {{{{'X', kPress}}, GameState::Waiting},
                          {{{kEnter, kPress}}, GameState::Playing},
                          {{}, GameState::Playing},
                          {{{'X', kRelease}, {'X', kPress}}, GameState::Waiting}}}),
    [](const ::testing::TestParamInfo<OncePerPressCase>& info) { return info.param.name; });

// Movement keys act on every frame while held.
TEST_F(GameFixture, HeldMovementActsEveryFrame) {
    game.state = GameState::Playing;
    keyCallback(window, 'W', 0, kPress, 0);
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
        for (int action : {kPress, kRepeat, kRelease, kPress}) {
            keyCallback(window, key, 0, action, 0);
            EXPECT_EQ(std::vector<bool>(std::begin(game.keys), std::end(game.keys)), keysBefore);
            EXPECT_EQ(std::vector<bool>(std::begin(game.handled), std::end(game.handled)), handledBefore);
            EXPECT_EQ(game.state, GameState::Playing);
            EXPECT_EQ(game.width, 800);
            EXPECT_EQ(game.height, 600);
        }
    }
    keyCallback(window, 1023, 0, kPress, 0);
    EXPECT_TRUE(game.keys[1023]);
    game.handled[1023] = true;
    keyCallback(window, 1023, 0, kRelease, 0);
    EXPECT_FALSE(game.keys[1023]);
    EXPECT_FALSE(game.handled[1023]);
}

}  // namespace

namespace {

// The update step that sees the World's game over releases it and builds a fresh one at once.
TEST_F(GameFixture, GameOverBuildsFreshWorldInTheSameUpdate) {
    game.state = GameState::Playing;
    player->position = glm::vec3(4.0f, 0.0f, -5.5f);  // half a unit from the animated trunk
    game.update(0.01f);
    EXPECT_EQ(game.state, GameState::GameOver);
    ASSERT_NE(currentWorld, nullptr);
    EXPECT_FALSE(currentWorld->gameOver);
    EXPECT_EQ(player->position, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(player->yaw, 180.0f);
}

// The World that ended goes with its GL objects: once the fresh one is released as well, nothing of
// either is left.
TEST_F(GameFixture, GameOverReleasesTheWorldThatEnded) {
    game.shutdown();
    const std::set<std::string> before = liveGlNames();
    game.init();
    game.state = GameState::Playing;
    player->position = glm::vec3(4.0f, 0.0f, -6.0f);  // on the animated trunk
    game.update(0.01f);
    ASSERT_EQ(game.state, GameState::GameOver);
    game.shutdown();
    EXPECT_EQ(namesAdded(before, liveGlNames()), std::vector<std::string>{});
}

}  // namespace

namespace {

GLint textureSize(unsigned int texture, GLenum dimension) {
    GLint value = -1;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, dimension, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// Both of a World's scene images have the Game's width and height, in that order: the first World
// and the one built at a game over.
void expectWorldOfSize(int width, int height) {
    ASSERT_NE(currentWorld, nullptr);
    EXPECT_EQ(currentWorld->width, width);
    EXPECT_EQ(currentWorld->height, height);
    for (const RenderTarget* target : {&currentWorld->celTarget, &currentWorld->normalTarget}) {
        EXPECT_EQ(textureSize(target->colorTexture, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(textureSize(target->colorTexture, GL_TEXTURE_HEIGHT), height);
    }
}

TEST(GameSize, ReachesEveryWorldAsWidthThenHeight) {
    ASSERT_NE(gameWindow(), nullptr);
    game.shutdown();
    testing::internal::CaptureStdout();
    Game wide(1024, 256);
    testing::internal::GetCapturedStdout();
    wide.init();
    {
        SCOPED_TRACE("first World");
        expectWorldOfSize(1024, 256);
    }
    wide.state = GameState::Playing;
    player->position = glm::vec3(4.0f, 0.0f, -6.0f);  // on the animated trunk
    wide.update(0.01f);
    ASSERT_EQ(wide.state, GameState::GameOver);
    {
        SCOPED_TRACE("World after the game over");
        expectWorldOfSize(1024, 256);
    }
    wide.shutdown();
}

}  // namespace
