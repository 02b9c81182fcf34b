#include "animation/BoneTrack.h"

#include <cctype>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "ChannelBuilder.h"
#include "MatrixExpect.h"

namespace {

glm::quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

constexpr glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Positions:  ticks   0          2            4
//                    (0,0,0)    (2,4,-6)     (2,4,10)
const std::vector<VectorKey> kWalk = {{0.0, {0, 0, 0}}, {2.0, {2, 4, -6}}, {4.0, {2, 4, 10}}};
// Scales:     ticks        1          3
//                         (1,1,1)    (3,5,7)
const std::vector<VectorKey> kGrow = {{1.0, {1, 1, 1}}, {3.0, {3, 5, 7}}};
// Rotations:  ticks   0            4
//                    no turn      90 degrees about z
const std::vector<QuatKey> kTurn = {{0.0, kNoTurn}, {4.0, aboutZ(90.0f)}};
// The same end rotation stored with the opposite sign: their dot product is negative.
const std::vector<QuatKey> kTurnFlipped = {{0.0, kNoTurn}, {4.0, -aboutZ(90.0f)}};

struct TrackCase {
    const char* what;
    ChannelKeys keys;
    float time;
    glm::vec3 position;  // expected exactly
    glm::quat rotation;  // expected up to float rounding
    glm::vec3 scale;     // expected exactly
};

const TrackCase kTrackCases[] = {
    {"no keys of any kind give the identity", {}, 3.0f, {0, 0, 0}, kNoTurn, {1, 1, 1}},
    {"single keys hold before their stamp, the rotation normalised",
     {{{5.0, {1, 2, 3}}}, {{5.0, glm::quat(2, 0, 0, 2)}}, {{5.0, {2, 3, 4}}}},
     -10.0f, {1, 2, 3}, aboutZ(90.0f), {2, 3, 4}},
    {"single keys hold after their stamp",
     {{{5.0, {1, 2, 3}}}, {{5.0, glm::quat(2, 0, 0, 2)}}, {{5.0, {2, 3, 4}}}},
     100.0f, {1, 2, 3}, aboutZ(90.0f), {2, 3, 4}},
    {"a single zero quaternion is no rotation", {{}, {{0.0, glm::quat(0, 0, 0, 0)}}, {}}, 0.0f, {0, 0, 0},
     kNoTurn, {1, 1, 1}},
    {"time at the first stamp", {kWalk, {}, {}}, 0.0f, {0, 0, 0}, kNoTurn, {1, 1, 1}},
    {"midpoint of the first segment", {kWalk, {}, {}}, 1.0f, {1, 2, -3}, kNoTurn, {1, 1, 1}},
    {"time at an inner stamp", {kWalk, {}, {}}, 2.0f, {2, 4, -6}, kNoTurn, {1, 1, 1}},
    {"midpoint of the second segment", {kWalk, {}, {}}, 3.0f, {2, 4, 2}, kNoTurn, {1, 1, 1}},
    {"time at the last stamp holds the last key", {kWalk, {}, {}}, 4.0f, {2, 4, 10}, kNoTurn, {1, 1, 1}},
    // A doubled stamp makes a step: the time at it starts the segment of the later key.
    {"a time at a doubled stamp takes the later key",
     {{{0.0, {0, 0, 0}}, {2.0, {1, 1, 1}}, {2.0, {5, 5, 5}}, {4.0, {9, 9, 9}}}, {}, {}},
     2.0f, {5, 5, 5}, kNoTurn, {1, 1, 1}},
    {"time past the last stamp holds the last key", {kWalk, {}, {}}, 9.0f, {2, 4, 10}, kNoTurn, {1, 1, 1}},
    {"scale midpoint", {{}, {}, kGrow}, 2.0f, {0, 0, 0}, kNoTurn, {2, 3, 4}},
    {"before the first key extrapolates the first segment", {{}, {}, kGrow}, 0.0f, {0, 0, 0}, kNoTurn,
     {0, -1, -2}},
    {"rotation midpoint", {{}, kTurn, {}}, 2.0f, {0, 0, 0}, aboutZ(45.0f), {1, 1, 1}},
    {"rotation before the first key extrapolates", {{}, kTurn, {}}, -2.0f, {0, 0, 0}, aboutZ(-45.0f),
     {1, 1, 1}},
    {"rotation past the last key holds it", {{}, kTurn, {}}, 6.0f, {0, 0, 0}, aboutZ(90.0f), {1, 1, 1}},
    {"opposite signs take the short arc", {{}, kTurnFlipped, {}}, 2.0f, {0, 0, 0}, aboutZ(45.0f), {1, 1, 1}},
    {"an inner non-unit key is normalised at its stamp",
     {{}, {{0.0, kNoTurn}, {2.0, 3.0f * aboutZ(60.0f)}, {4.0, aboutZ(90.0f)}}, {}},
     2.0f, {0, 0, 0}, aboutZ(60.0f), {1, 1, 1}},
    // Dot product 2: acos would give NaN; the per-component blend (1.5, 0, 0, 0) normalises to no turn.
    {"parallel keys above the threshold blend per component",
     {{}, {{0.0, kNoTurn}, {2.0, glm::quat(2, 0, 0, 0)}}, {}}, 1.0f, {0, 0, 0}, kNoTurn, {1, 1, 1}},
    {"equal keys blend without dividing by sin 0", {{}, {{0.0, aboutZ(30.0f)}, {2.0, aboutZ(30.0f)}}, {}},
     1.0f, {0, 0, 0}, aboutZ(30.0f), {1, 1, 1}},
    // 0.7 as float lies below 0.7 as double: the float time 0.7f must meet the stamp exactly.
    {"key times compare as floats", {{{0.0, {0, 0, 0}}, {0.7, {10, 0, 0}}, {1.4, {-50, 0, 0}}}, {}, {}},
     0.7f, {10, 0, 0}, kNoTurn, {1, 1, 1}},
    {"two keys at one stamp, time before them: the first key, not NaN",
     {{{2.0, {1, 2, 3}}, {2.0, {4, 5, 6}}}, {}, {}}, 1.0f, {1, 2, 3}, kNoTurn, {1, 1, 1}},
};

// ctest shows the case by its description rather than by its bytes.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.what; }

class BoneTrackCases : public testing::TestWithParam<TrackCase> {};

TEST_P(BoneTrackCases, InterpolatesEachKind) {
    const TrackCase& c = GetParam();
    const auto channel = makeChannel("Bone", c.keys);
    const BoneTrack track("Bone", 0, channel.get());

    EXPECT_TRUE(matricesNear(track.interpolatePosition(c.time), glm::translate(glm::mat4(1.0f), c.position), 0.0f));
    EXPECT_TRUE(matricesNear(track.interpolateRotation(c.time), glm::mat4_cast(c.rotation), 1e-6f));
    EXPECT_TRUE(matricesNear(track.interpolateScaling(c.time), glm::scale(glm::mat4(1.0f), c.scale), 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Keys, BoneTrackCases, testing::ValuesIn(kTrackCases),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(BoneTrack, CopiesTheChannelAsFloatsAndQuaternionComponentsByName) {
    const auto channel = makeChannel("Branch", {{{0.1, {1, 2, 3}}, {0.7, {4, 5, 6}}},
                                                {{0.3, glm::quat(0.1f, 0.2f, 0.3f, 0.4f)}},
                                                {}});
    const BoneTrack track("Branch", 7, channel.get());

    EXPECT_EQ(track.name, "Branch");
    EXPECT_EQ(track.id, 7);
    EXPECT_EQ(track.numPositions, 2);
    EXPECT_EQ(track.numRotations, 1);
    EXPECT_EQ(track.numScalings, 0);
    ASSERT_EQ(track.positions.size(), 2u);
    ASSERT_EQ(track.rotations.size(), 1u);
    EXPECT_TRUE(track.scales.empty());
    EXPECT_EQ(track.positions[0].timeStamp, 0.1f);
    EXPECT_EQ(track.positions[1].timeStamp, 0.7f);
    EXPECT_EQ(track.positions[1].position, glm::vec3(4, 5, 6));
    const glm::quat& q = track.rotations[0].orientation;  // stored as read, not normalised
    EXPECT_EQ(q.w, 0.1f);
    EXPECT_EQ(q.x, 0.2f);
    EXPECT_EQ(q.y, 0.3f);
    EXPECT_EQ(q.z, 0.4f);
    EXPECT_EQ(track.rotations[0].timeStamp, 0.3f);
    EXPECT_TRUE(matricesNear(track.localTransform, glm::mat4(1.0f), 0.0f));
}

// A point is scaled, then rotated, then translated.
TEST(BoneTrack, UpdateComposesTranslationRotationScale) {
    const auto channel =
        makeChannel("Bone", {{{0.0, {10, 0, 0}}}, {{0.0, aboutZ(90.0f)}}, {{0.0, {2, 2, 2}}}});
    BoneTrack track("Bone", 0, channel.get());

    track.update(0.0f);

    const glm::vec4 moved = track.localTransform * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(moved.x, 10.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-5f);
    EXPECT_EQ(moved.w, 1.0f);
}

}  // namespace
