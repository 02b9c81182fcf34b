/*
 * Checks the camera's projection, view and position against numbers worked out by hand. The single
 * tests cover the start pose, the view matrix and retargeting; two parameterized suites cover the
 * limits of pitch and the wrapping of yaw. Each test builds its own camera, so none depends on
 * another, and no GL context is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/glm.hpp>

#include "support/VectorExpect.h"
#include "world/Heading.h"
#include "world/OrbitCamera.h"

namespace {

constexpr float kTolerance = 1e-5f;

TEST(OrbitCamera, ProjectionTakesItsFieldOfViewInRadians) {
    // tan(22.5 rad) = 0.5578517: a vertical field of view of about 58 degrees, at 4:3.
    const glm::mat4 projection = OrbitCamera().projectionMatrix();
    struct Entry {
        int column, row;
        float value;
    };
    // With f = 1 / 0.5578517 = 1.792591, the entry at [1][1] is f and the one at [0][0] is f /
    // (4/3) = 1.3444432. The two entries with row 2 come from the near and far planes: 0.1 and 100
    // give -100.1 / 99.9 = -1.002002 and -20 / 99.9 = -0.2002002.
    const Entry nonZero[] = {
        {0, 0, 1.3444432f}, {1, 1, 1.792591f}, {2, 2, -1.002002f}, {2, 3, -1.0f}, {3, 2, -0.2002002f},
    };
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Entries missing from the table must be zero, so a stray term anywhere in the matrix
            // fails too.
            float expected = 0.0f;
            for (const Entry& entry : nonZero) {
                if (entry.column == column && entry.row == row) expected = entry.value;
            }
            EXPECT_NEAR(projection[column][row], expected, 1e-6f) << "[" << column << "][" << row << "]";
        }
    }
}

TEST(OrbitCamera, StartsAboveAndBehindTheOrigin) {
    const OrbitCamera camera;
    expectNear(camera.target, {0.0f, 0.0f, 0.0f});
    // Ten units away at 45 degrees: 10 * sin(45) = 7.0710678 both up and back.
    expectNear(camera.position, {0.0f, 7.0710678f, 7.0710678f});
    EXPECT_FLOAT_EQ(glm::length(camera.position - camera.target), 10.0f);
}

TEST(OrbitCamera, ViewLooksFromThePositionAtTheTarget) {
    OrbitCamera camera;
    camera.setTarget({3.0f, -1.0f, 2.0f});
    camera.rotate(0.0f, 70.0f);
    const glm::mat4 view = camera.viewMatrix();
    expectNear(glm::vec3(view * glm::vec4(camera.position, 1.0f)), {0.0f, 0.0f, 0.0f});
    // View space looks down -Z, so a target ten units ahead lands at z = -10.
    expectNear(glm::vec3(view * glm::vec4(camera.target, 1.0f)), {0.0f, 0.0f, -10.0f});
    // Up stays up: a point above the target lands above it on the screen.
    EXPECT_GT((view * glm::vec4(camera.target + glm::vec3(0.0f, 1.0f, 0.0f), 1.0f)).y, 0.0f);
}

// The change is added to the starting pitch of 45 degrees. Pitch is measured from straight up, so
// the height is 10 * cos(pitch) and the distance back 10 * sin(pitch): a change of 10 gives 55
// degrees, height 5.7357645 and distance 8.1915204.
struct PitchCase {
    const char* name;
    float change;
    float pitch;
    glm::vec3 position;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class OrbitCameraPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(OrbitCameraPitch, StaysWithinZeroAndNinety) {
    OrbitCamera camera;
    camera.rotate(GetParam().change, 0.0f);
    EXPECT_FLOAT_EQ(camera.pitch, GetParam().pitch);
    expectNear(camera.position, GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Clamps, OrbitCameraPitch,
    testing::Values(PitchCase{"BelowZero", -50.0f, 0.0f, {0.0f, 10.0f, 0.0f}},  // straight above
                    PitchCase{"ToZero", -45.0f, 0.0f, {0.0f, 10.0f, 0.0f}},
                    PitchCase{"Inside", 10.0f, 55.0f, {0.0f, 5.7357645f, 8.1915204f}},
                    PitchCase{"ToNinety", 45.0f, 90.0f, {0.0f, 0.0f, 10.0f}},  // level
                    PitchCase{"AboveNinety", 100.0f, 90.0f, {0.0f, 0.0f, 10.0f}}),
    [](const testing::TestParamInfo<PitchCase>& info) { return info.param.name; });

// The expected yaw is the remainder of start + change by 360 with the sign of the sum: -350 - 20 =
// -370 becomes -10, not 350.
struct YawCase {
    const char* name;
    float start;
    float change;
    float yaw;
};

void PrintTo(const YawCase& c, std::ostream* os) { *os << c.name; }

class OrbitCameraYaw : public testing::TestWithParam<YawCase> {};

TEST_P(OrbitCameraYaw, WrapsKeepingTheSign) {
    OrbitCamera camera;
    camera.yaw = GetParam().start;
    camera.rotate(0.0f, GetParam().change);
    EXPECT_NEAR(camera.yaw, GetParam().yaw, 1e-4f);
    // The sign is compared apart from the value, since -0.0 would pass the closeness check in the
    // ExactlyAround case.
    EXPECT_EQ(std::signbit(camera.yaw), std::signbit(GetParam().yaw));
    // The position follows the new yaw around the target (worked out here apart from the camera's code).
    const float radians = GetParam().yaw * kDegreesToRadians;
    expectNear(camera.position, {std::sin(radians) * 7.0710678f, 7.0710678f, std::cos(radians) * 7.0710678f});
}

INSTANTIATE_TEST_SUITE_P(Wraps, OrbitCameraYaw,
                         testing::Values(YawCase{"PastPlus360", 350.0f, 20.0f, 10.0f},
                                         YawCase{"PastMinus360", -350.0f, -20.0f, -10.0f},
                                         YawCase{"NegativeStaysNegative", 0.0f, -30.0f,
                                                 -30.0f},                             // no wrap into 0..360
                                         YawCase{"QuarterTurn", 0.0f, 90.0f, 90.0f},  // on the +X side
                                         YawCase{"ExactlyAround", 300.0f, 60.0f, 0.0f}),
                         [](const testing::TestParamInfo<YawCase>& info) { return info.param.name; });

TEST(OrbitCamera, SetTargetCarriesThePositionAlong) {
    const glm::vec3 targets[] = {{0.0f, 0.0f, -1.0f}, {2.5f, 0.0f, 4.0f}, {-8.0f, 3.0f, 8.0f}};
    for (const glm::vec3& target : targets) {
        OrbitCamera camera;
        // A yaw of 123 degrees makes the offset's x and z differ in size and sign, so mixing up
        // the axes would show.
        camera.rotate(0.0f, 123.0f);
        const glm::vec3 offset = camera.position - camera.target;
        camera.setTarget(target);
        expectNear(camera.target, target);
        expectNear(camera.position, target + offset);
        EXPECT_NEAR(glm::length(camera.position - camera.target), 10.0f, kTolerance);
    }
}

}  // namespace
