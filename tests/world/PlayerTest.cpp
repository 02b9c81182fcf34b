/*
 * Checks how the player starts, turns, walks and draws. The fixture makes the GL context current
 * before it builds a Player, whose constructor fills the global playerModel slot. Movement tests
 * read the public position and yaw directly; the drawing test goes through ModelMatrixProbe and
 * compares the recorded matrix with where the player then actually walks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "ModelMatrixProbe.h"
#include "support/GlContext.h"
#include "support/VectorExpect.h"
#include "world/Player.h"
#include "world/Registry.h"

namespace {

constexpr float kTolerance = 1e-5f;

// A Player loads its model into the playerModel slot; each test releases it again.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come first: loading the player's model needs a current GL context.
        gameWindow();
        player_ = new Player();
    }
    void TearDown() override {
        delete player_;
        // Deleting the player leaves its model alive, so the model is deleted on its own and the
        // slot cleared, leaving no dangling pointer for the next test.
        delete playerModel;
        playerModel = nullptr;
    }
    Player* player_ = nullptr;
};

TEST_F(PlayerTest, StartsAtTheOriginFacingMinusZ) {
    EXPECT_EQ(player_->pitch, 90.0f);
    EXPECT_EQ(player_->yaw, 180.0f);
    EXPECT_EQ(player_->position, glm::vec3(0.0f));
    EXPECT_NE(playerModel, nullptr);
}

TEST_F(PlayerTest, MovesAlongItsHeading) {
    struct Case {
        float amount;
        glm::vec3 position;
    };
    // At the starting yaw of 180 degrees the heading is (sin 180, 0, cos 180) = (0, 0, -1), so a
    // positive amount lowers z.
    const Case cases[] = {
        {1.0f, {0.0f, 0.0f, -1.0f}}, {-1.0f, {0.0f, 0.0f, 1.0f}}, {7.5f, {0.0f, 0.0f, -7.5f}}};
    for (const Case& c : cases) {
        player_->position = glm::vec3(0.0f);
        player_->moveForward(c.amount);
        expectNear(player_->position, c.position);
    }
    // Forward then back by the same amount returns along the same line.
    player_->position = glm::vec3(2.0f, 0.0f, 3.0f);
    player_->turn(-37.0f);
    player_->moveForward(4.0f);
    player_->moveForward(-4.0f);
    expectNear(player_->position, {2.0f, 0.0f, 3.0f});
}

TEST_F(PlayerTest, TurnsKeepingTheYawsSign) {
    struct Case {
        float amount;
        float yaw;
        glm::vec3 heading;
    };
    // Amounts are added to a yaw of 180: 180 + 200 = 380 wraps to 20, while 180 - 200 = -20 stays
    // negative. The constant 0.34906584 is 20 degrees in radians.
    const Case cases[] = {
        {90.0f, 270.0f, {-1.0f, 0.0f, 0.0f}},
        {200.0f, 20.0f, {std::sin(0.34906584f), 0.0f, std::cos(0.34906584f)}},
        {-200.0f, -20.0f, {-std::sin(0.34906584f), 0.0f, std::cos(0.34906584f)}},
        {-180.0f, 0.0f, {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        player_->yaw = 180.0f;
        player_->position = glm::vec3(0.0f);
        player_->turn(c.amount);
        EXPECT_NEAR(player_->yaw, c.yaw, 1e-4f) << "turn by " << c.amount;
        EXPECT_EQ(std::signbit(player_->yaw), std::signbit(c.yaw)) << "turn by " << c.amount;
        player_->moveForward(1.0f);
        expectNear(player_->position, c.heading);
    }
}

TEST_F(PlayerTest, DrawsTurnedTowardsWhereItWalks) {
    ModelMatrixProbe probe;
    struct Pose {
        float turn;
        float move;
    };
    // The last pose combines a turn to a yaw of 55 degrees with a backward walk, so the model must
    // face its heading and not its direction of travel.
    const Pose poses[] = {{0.0f, 0.0f}, {0.0f, 3.0f}, {90.0f, 2.0f}, {-125.0f, -4.5f}};
    for (const Pose& pose : poses) {
        player_->yaw = 180.0f;
        player_->position = glm::vec3(0.0f);
        player_->turn(pose.turn);
        player_->moveForward(pose.move);
        const std::vector<glm::mat4> drawn =
            probe.recordWith(playerModel, [&] { player_->draw(probe.program); });
        // Stops the test here if nothing was recorded, as drawn[0] would not exist.
        ASSERT_EQ(drawn.size(), 1u);
        const glm::mat4& model = drawn[0];
        // The origin lands on the position, +Z on the heading, +Y stays up, no scale.
        expectNear(glm::vec3(model * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)), player_->position);
        const glm::vec3 before = player_->position;
        // One unit forward yields the heading as a difference of positions; the next pose resets
        // the position.
        player_->moveForward(1.0f);
        // With w = 0 the translation drops out and only the rotation is compared.
        expectNear(glm::vec3(model * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)), player_->position - before);
        expectNear(glm::vec3(model * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)), {0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(glm::length(glm::vec3(model[0])), 1.0f, kTolerance);
        EXPECT_FLOAT_EQ(model[3][3], 1.0f);
    }
}

}  // namespace
