// Where the mixer is told a sound is: a table of listeners, facings and sources with the angle and
// distance worked out by hand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/SoundPlacement.h"

namespace {

struct PlacementCase {
    std::string name;
    glm::vec3 listener;
    glm::vec3 facing;
    glm::vec3 source;
    int angle;
    int distance;
};

// The level is 2.5 / (2.5 + d), and the distance 255 times one minus the level, rounded.
const std::vector<PlacementCase> kCases = {
    {"Ahead", {0, 0, 0}, {0, 0, -1}, {0, 0, -2.5f}, 0, 128},
    {"RightOfAnEarFacingMinusZ", {0, 0, 0}, {0, 0, -1}, {2.5f, 0, 0}, 90, 128},
    {"LeftOfAnEarFacingMinusZ", {0, 0, 0}, {0, 0, -1}, {-2.5f, 0, 0}, 270, 128},
    {"Behind", {0, 0, 0}, {0, 0, -1}, {0, 0, 2.5f}, 180, 128},
    {"RightOfAnEarFacingPlusX", {1, 0, 1}, {3, 0, 0}, {1, 0, 3.5f}, 90, 128},
    {"HeightIgnored", {0, 5, 0}, {0, -7, -1}, {0, 0, -2.5f}, 0, 128},
    {"TheTrunkFromTheStart", {0, 0, 0}, {0, -10, -10}, {4, 0, -6}, 34, 189},
    {"TwoUnitsAway", {0, 0, 0}, {0, 0, -1}, {0, 0, -2}, 0, 113},
    {"AtTheSourceNeverZero", {4, 0, -6}, {0, 0, -1}, {4, 0, -6}, 0, 1},
    {"FarAwayNeverGone", {0, 0, 0}, {0, 0, -1}, {0, 0, -500}, 0, 230},
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SoundPlacementTable : public testing::TestWithParam<PlacementCase> {};

TEST_P(SoundPlacementTable, AngleAndDistance) {
    const PlacementCase& c = GetParam();
    const SoundPlacement placed = placeSound(c.listener, c.facing, c.source);
    EXPECT_EQ(placed.angle, c.angle);
    EXPECT_EQ(placed.distance, c.distance);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundPlacementTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// The level SDL_mixer plays at is (255 - distance) / 255: at least twice as loud at 2 units as at 7.
TEST(SoundPlacement, TwiceAsLoudAtTwoUnitsAsAtSeven) {
    const float atSeven = 255.0f - placeSound({0, 0, 0}, {0, 0, -1}, {0, 0, -7}).distance;
    const float atTwo = 255.0f - placeSound({0, 0, 0}, {0, 0, -1}, {0, 0, -2}).distance;
    EXPECT_GE(atTwo, 2.0f * atSeven);
}

}  // namespace
