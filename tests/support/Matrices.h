#pragma once

#include <gtest/gtest.h>
#include <glm/glm.hpp>

// The translation by (x, y, z).
glm::mat4 translation(float x, float y, float z);

// Element-wise within tolerance (0 asks for exact equality); NaN never matches.
testing::AssertionResult matricesNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance);
