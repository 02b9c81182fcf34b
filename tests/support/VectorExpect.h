#pragma once

#include <gtest/gtest.h>
#include <glm/glm.hpp>

// Component-wise closeness of two points, for results that only rounding separates.
inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
