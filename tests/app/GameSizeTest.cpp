// The Game's width and height reach every World it builds.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include "app/Game.h"
#include "render/RenderTarget.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

// Both of a World's scene images have the Game's width and height, in that order: the first World
// and the one built at a game over.
void expectWorldOfSize(int width, int height) {
    ASSERT_NE(currentWorld, nullptr);
    EXPECT_EQ(currentWorld->width, width);
    EXPECT_EQ(currentWorld->height, height);
    for (const RenderTarget* target : {&currentWorld->celTarget, &currentWorld->normalTarget}) {
        glBindTexture(GL_TEXTURE_2D, target->colorTexture);
        EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_HEIGHT), height);
        glBindTexture(GL_TEXTURE_2D, 0);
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
