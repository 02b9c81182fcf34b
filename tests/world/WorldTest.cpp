/*
 * Checks the rules that tie a World's parts together: the start layout, the end of the game near
 * the animated trunk, and the camera following the player. Building a World fills the global
 * player, camera and animatedTrunk slots, through which the tests read and set state. NewWorld
 * uses a local World that is gone before the WorldTest suite builds its shared one, so the two
 * never compete for the slots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "animation/AnimatedTrunk.h"
#include "support/GlContext.h"
#include "support/VectorExpect.h"
#include "world/Heading.h"
#include "world/OrbitCamera.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

constexpr float kTolerance = 1e-5f;

TEST(NewWorld, StartsFarFromTheAnimatedTrunk) {
    gameWindow();
    const World world(800, 600);
    EXPECT_EQ(world.width, 800);
    EXPECT_EQ(world.height, 600);
    EXPECT_FALSE(world.gameOver);
    EXPECT_EQ(player->position, glm::vec3(0.0f));
    EXPECT_EQ(player->yaw, 180.0f);
    EXPECT_EQ(camera->yaw, 0.0f);
    EXPECT_EQ(camera->target, player->position);
    EXPECT_EQ(animatedTrunk->position, glm::vec3(4.0f, 0.0f, -6.0f));
    // The trunk is 4 units away in x and 6 in z: the square root of 16 + 36, about 7.2.
    EXPECT_NEAR(glm::distance(player->position, animatedTrunk->position), std::sqrt(52.0f), kTolerance);
}

// One World for the suite: building one reads every shader and model file.
class WorldTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        gameWindow();
        world = new World(800, 600);
    }
    static void TearDownTestSuite() {
        delete world;
        world = nullptr;
    }
    // Every test starts from the start pose of a new game.
    void SetUp() override {
        // Cleared by hand, because update() leaves the flag set once the game is over and the
        // World is shared between tests.
        world->gameOver = false;
        player->position = glm::vec3(0.0f);
        player->yaw = 180.0f;
        camera->yaw = 0.0f;
        camera->setTarget(glm::vec3(0.0f));
    }
    static World* world;
};

World* WorldTest::world = nullptr;

TEST_F(WorldTest, EndsTheGameOnlyStrictlyWithinOneUnitInThreeDimensions) {
    struct Case {
        glm::vec3 player;
        bool gameOver;
    };
    // The trunk stands at (4, 0, -6). The nextafter case moves z by a single float step towards
    // it, enough to tell a strict comparison from one that includes 1.0. The case at height 0.8
    // would end the game if only ground distance counted.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, false},
        {{4.0f, 0.0f, -5.0f}, false},                        // exactly 1.0 away
        {{4.0f, 0.0f, std::nextafter(-5.0f, -6.0f)}, true},  // just below 1.0
        {{5.0f, 0.0f, -6.0f}, false},                        // exactly 1.0 along x
        {{4.0f, -1.0f, -6.0f}, false},                       // exactly 1.0 below
        {{4.0f, 0.8f, -5.3f}, false},                        // 0.7 on the ground, 1.06 in space
        {{4.0f, 0.5f, -6.0f}, true},                         //
        {{4.0f, 0.0f, -6.0f}, true},                         // on the trunk
    };
    for (const Case& c : cases) {
        // Without this reset, a case that ends the game would make the following ones read true as
        // well.
        world->gameOver = false;
        player->position = c.player;
        // Zero elapsed time: the distance check has to work even when nothing advances.
        world->update(0.0f);
        EXPECT_EQ(world->gameOver, c.gameOver)
            << "player at (" << c.player.x << ", " << c.player.y << ", " << c.player.z << ")";
    }
}

TEST_F(WorldTest, GameOverIsNeverCleared) {
    player->position = animatedTrunk->position;
    world->update(0.0f);
    ASSERT_TRUE(world->gameOver);
    // Back at the origin, well out of reach, so a flag recomputed on each update would turn false.
    player->position = glm::vec3(0.0f);
    world->update(0.5f);
    EXPECT_TRUE(world->gameOver);
}

TEST_F(WorldTest, MovingRetargetsTheCameraAndTurningRotatesIt) {
    struct Step {
        bool move;  // else turn
        float amount;
    };
    // Player and camera turn by the same amounts: the player's yaw goes from 180 to 210 and then
    // 10, the camera's from 0 to 30 and then -170. They stay half a turn apart.
    const Step steps[] = {{true, 2.0f}, {false, 30.0f}, {true, -3.0f}, {false, -200.0f}, {true, 1.5f}};
    for (const Step& step : steps) {
        const glm::vec3 targetBefore = camera->target;
        const float cameraYawBefore = camera->yaw;
        if (step.move) {
            world->moveForward(step.amount);
            EXPECT_EQ(camera->target, player->position);
            EXPECT_EQ(camera->yaw, cameraYawBefore);
        } else {
            world->turn(step.amount);
            EXPECT_EQ(camera->target, targetBefore);
            // std::fmod keeps the sign of the sum, matching the camera's own wrapping.
            EXPECT_NEAR(camera->yaw, std::fmod(cameraYawBefore + step.amount, 360.0f), 1e-4f);
        }
        EXPECT_NEAR(glm::distance(camera->position, camera->target), 10.0f, kTolerance);
        // The camera stays behind the player: its horizontal offset points against the heading.
        const float yaw = player->yaw * kDegreesToRadians;
        const glm::vec3 heading(std::sin(yaw), 0.0f, std::cos(yaw));
        const glm::vec3 offset = camera->position - camera->target;
        expectNear(glm::normalize(glm::vec3(offset.x, 0.0f, offset.z)), -heading);
    }
    // 2 forward, then 3 back after turning 30 degrees to the left, worked out apart from the Player's code.
    const float turned = 210.0f * kDegreesToRadians;
    // The walk back adds about (1.5, 0, 2.598) and the last step, at a yaw of 10 degrees, about
    // (0.26, 0, 1.477), which ends near (1.76, 0, 2.075).
    expectNear(
        player->position,
        glm::vec3(0.0f, 0.0f, -2.0f) - 3.0f * glm::vec3(std::sin(turned), 0.0f, std::cos(turned)) +
            1.5f * glm::vec3(std::sin(10.0f * kDegreesToRadians), 0.0f, std::cos(10.0f * kDegreesToRadians)));
}

}  // namespace
