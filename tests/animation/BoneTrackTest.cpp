#include "animation/BoneTrack.h"

#include <ostream>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "ChannelBuilder.h"
#include "support/CaseName.h"
#include "support/Matrices.h"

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
// One key of each kind at tick 5; the rotation (2, 0, 0, 2) is 90 degrees about z, not unit.
const ChannelKeys kSingleKeys = {{{5.0, {1, 2, 3}}}, {{5.0, glm::quat(2, 0, 0, 2)}}, {{5.0, {2, 3, 4}}}};

// A channel with keys of one kind only.
ChannelKeys positions(std::vector<VectorKey> keys) { return {std::move(keys), {}, {}}; }
ChannelKeys rotations(std::vector<QuatKey> keys) { return {{}, std::move(keys), {}}; }
ChannelKeys scales(std::vector<VectorKey> keys) { return {{}, {}, std::move(keys)}; }

// What the three interpolations give; a kind a case does not name is at rest.
struct Pose {
    glm::vec3 position = glm::vec3(0.0f);  // expected exactly
    glm::quat rotation = kNoTurn;          // expected up to float rounding
    glm::vec3 scale = glm::vec3(1.0f);     // expected exactly
};
Pose at(glm::vec3 position) { return {position, kNoTurn, glm::vec3(1.0f)}; }
Pose turned(glm::quat rotation) { return {glm::vec3(0.0f), rotation, glm::vec3(1.0f)}; }
Pose scaled(glm::vec3 scale) { return {glm::vec3(0.0f), kNoTurn, scale}; }
const Pose kRest;
const Pose kSinglePose = {{1, 2, 3}, aboutZ(90.0f), {2, 3, 4}};  // kSingleKeys, rotation normalised

struct TrackCase {
    const char* what;
    ChannelKeys keys;
    float time;
    Pose expected;
};

// Each case: what it shows, the keys, the time asked for (ticks) and the pose expected.
const TrackCase kTrackCases[] = {
    {"no keys of any kind give the identity", {}, 3.0f, kRest},
    {"single keys hold before their stamp, the rotation normalised", kSingleKeys, -10.0f, kSinglePose},
    {"single keys hold after their stamp", kSingleKeys, 100.0f, kSinglePose},
    {"a single zero quaternion is no rotation", rotations({{0.0, glm::quat(0, 0, 0, 0)}}), 0.0f, kRest},
    {"time at the first stamp", positions(kWalk), 0.0f, at({0, 0, 0})},
    {"midpoint of the first segment", positions(kWalk), 1.0f, at({1, 2, -3})},
    {"time at an inner stamp", positions(kWalk), 2.0f, at({2, 4, -6})},
    {"midpoint of the second segment", positions(kWalk), 3.0f, at({2, 4, 2})},
    {"time at the last stamp holds the last key", positions(kWalk), 4.0f, at({2, 4, 10})},
    // A doubled stamp makes a step: the time at it starts the segment of the later key.
    {"a time at a doubled stamp takes the later key",
     positions({{0.0, {0, 0, 0}}, {2.0, {1, 1, 1}}, {2.0, {5, 5, 5}}, {4.0, {9, 9, 9}}}), 2.0f,
     at({5, 5, 5})},
    {"time past the last stamp holds the last key", positions(kWalk), 9.0f, at({2, 4, 10})},
    {"scale midpoint", scales(kGrow), 2.0f, scaled({2, 3, 4})},
    {"before the first key extrapolates the first segment", scales(kGrow), 0.0f, scaled({0, -1, -2})},
    {"rotation midpoint", rotations(kTurn), 2.0f, turned(aboutZ(45.0f))},
    {"rotation before the first key extrapolates", rotations(kTurn), -2.0f, turned(aboutZ(-45.0f))},
    {"rotation past the last key holds it", rotations(kTurn), 6.0f, turned(aboutZ(90.0f))},
    {"opposite signs take the short arc", rotations(kTurnFlipped), 2.0f, turned(aboutZ(45.0f))},
    {"an inner non-unit key is normalised at its stamp",
     rotations({{0.0, kNoTurn}, {2.0, 3.0f * aboutZ(60.0f)}, {4.0, aboutZ(90.0f)}}), 2.0f,
     turned(aboutZ(60.0f))},
    // Dot product 2: acos would give NaN; the per-component blend (1.5, 0, 0, 0) normalises to no turn.
    {"parallel keys above the threshold blend per component",
     rotations({{0.0, kNoTurn}, {2.0, glm::quat(2, 0, 0, 0)}}), 1.0f, kRest},
    {"equal keys blend without dividing by sin 0", rotations({{0.0, aboutZ(30.0f)}, {2.0, aboutZ(30.0f)}}),
     1.0f, turned(aboutZ(30.0f))},
    // 0.7 as float lies below 0.7 as double: the float time 0.7f must meet the stamp exactly.
    {"key times compare as floats", positions({{0.0, {0, 0, 0}}, {0.7, {10, 0, 0}}, {1.4, {-50, 0, 0}}}),
     0.7f, at({10, 0, 0})},
    {"two keys at one stamp, time before them: the first key, not NaN",
     positions({{2.0, {1, 2, 3}}, {2.0, {4, 5, 6}}}), 1.0f, at({1, 2, 3})},
};

// ctest shows the case by its description rather than by its bytes.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.what; }

class BoneTrackCases : public testing::TestWithParam<TrackCase> {};

TEST_P(BoneTrackCases, InterpolatesEachKind) {
    const TrackCase& c = GetParam();
    const auto channel = makeChannel("Bone", c.keys);
    const BoneTrack track("Bone", 0, channel.get());

    EXPECT_TRUE(matricesNear(track.interpolatePosition(c.time),
                             glm::translate(glm::mat4(1.0f), c.expected.position), 0.0f));
    EXPECT_TRUE(matricesNear(track.interpolateRotation(c.time), glm::mat4_cast(c.expected.rotation), 1e-6f));
    EXPECT_TRUE(
        matricesNear(track.interpolateScaling(c.time), glm::scale(glm::mat4(1.0f), c.expected.scale), 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Keys, BoneTrackCases, testing::ValuesIn(kTrackCases),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                             return caseName(info.param.what);
                         });

TEST(BoneTrack, CopiesTheChannelAsFloatsAndQuaternionComponentsByName) {
    const auto channel = makeChannel(
        "Branch", {{{0.1, {1, 2, 3}}, {0.7, {4, 5, 6}}}, {{0.3, glm::quat(0.1f, 0.2f, 0.3f, 0.4f)}}, {}});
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
