#include "RandomKeys.h"

#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include <cmath>

#include "animation/AnimatedTrunk.h"
#include "app/Game.h"
#include "world/Heading.h"
#include "world/Player.h"
#include "world/Registry.h"

namespace {

enum Slot { kW, kA, kS, kD, kX, kEnter };
constexpr int kKeys[] = {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D, GLFW_KEY_X, GLFW_KEY_ENTER};

// On average one change of keys every kFramesPerChoice frames; out of 100 choices, how many
// tap X and ENTER. Rare taps keep most frames in the waiting and game-over screens, which cost
// little to draw, so that a long play stays quick under a software rasterizer.
constexpr unsigned int kFramesPerChoice = 8;
constexpr unsigned int kXPerHundred = 1;
constexpr unsigned int kEnterPerHundred = 1;

// Within this many degrees of the trunk's bearing, turning towards it means going straight on.
constexpr float kOnCourseDegrees = 10.0f;

// The turn from the player's heading to the trunk's bearing, in degrees within [-180, 180];
// positive is to the left (A, growing yaw).
float turnToTrunk() {
    const glm::vec3 toTrunk = animatedTrunk->position - player->position;
    // The heading at yaw y points along (sin y, cos y) in x and z.
    const float bearing = std::atan2(toTrunk.x, toTrunk.z) / kDegreesToRadians;
    return std::remainder(bearing - player->yaw, 360.0f);
}

}  // namespace

RandomKeys::RandomKeys(unsigned int seed) : engine(seed) {}

void RandomKeys::play(GLFWwindow* window) {
    if (roll(kFramesPerChoice) != 0) return;
    bool wanted[kKeyCount] = {};
    // Walk forward 6 times in 10, back 1 in 10, else stand.
    const unsigned int walk = roll(10);
    wanted[kW] = walk < 6;
    wanted[kS] = walk == 6;
    // Turn towards the trunk 6 times in 10 (unless on course already), away 1 in 10, else keep
    // the heading.
    const unsigned int turn = roll(10);
    const float toTrunk = turnToTrunk();
    if (turn < 6 && std::fabs(toTrunk) > kOnCourseDegrees) {
        wanted[toTrunk > 0.0f ? kA : kD] = true;
    } else if (turn == 6) {
        wanted[toTrunk > 0.0f ? kD : kA] = true;
    }
    const unsigned int tap = roll(100);
    wanted[kX] = tap < kXPerHundred;
    wanted[kEnter] = tap >= kXPerHundred && tap < kXPerHundred + kEnterPerHundred;
    hold(window, wanted);
}

void RandomKeys::releaseAll(GLFWwindow* window) {
    const bool none[kKeyCount] = {};
    hold(window, none);
}

void RandomKeys::hold(GLFWwindow* window, const bool (&wanted)[kKeyCount]) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (wanted[i] == down[i]) continue;
        keyCallback(window, kKeys[i], 0, wanted[i] ? GLFW_PRESS : GLFW_RELEASE, 0);
        down[i] = wanted[i];
    }
}
