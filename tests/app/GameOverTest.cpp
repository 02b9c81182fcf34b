// What the Game does with the World at a game over: a fresh one at once, and the old one released.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GlCensus.h"
#include "app/Game.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/World.h"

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
