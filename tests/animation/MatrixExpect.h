/*
 * Compares 4x4 matrices for GoogleTest: matricesNear stops at the first element out of tolerance
 * and has describe print both matrices whole.
 */
#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

inline std::string describe(const glm::mat4& m) {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += "\n  [";
        for (int column = 0; column < 4; ++column) {
            // glm indexes the column first, so the outer loop over rows prints the matrix as
            // written on paper.
            text += " " + std::to_string(m[column][row]);
        }
        text += " ]";
    }
    return text;
}

// Element-wise within tolerance (0 asks for exact equality); NaN never matches.
inline testing::AssertionResult matricesNear(const glm::mat4& actual, const glm::mat4& expected,
                                             float tolerance) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Negated <= instead of >: comparisons with NaN are false, so only this form turns NaN
            // into a failure.
            if (!(std::fabs(actual[column][row] - expected[column][row]) <= tolerance)) {
                return testing::AssertionFailure() << "element (row " << row << ", column " << column
                                                   << ") differs; actual:" << describe(actual)
                                                   << "\nexpected:" << describe(expected);
            }
        }
    }
    return testing::AssertionSuccess();
}
