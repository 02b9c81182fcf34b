/*
 * Builds translation matrices and compares matrices for tests, with a failure message that shows
 * both in full.
 */
#include "support/Matrices.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 translation(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

namespace {

// The matrix row by row, for failure messages.
std::string describe(const glm::mat4& m) {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += "\n  [";
        for (int column = 0; column < 4; ++column) {
            // glm indexes the column first, so the x translation, m[3][0], prints at the end of
            // the first row.
            text += " " + std::to_string(m[column][row]);
        }
        text += " ]";
    }
    return text;
}

}  // namespace

testing::AssertionResult matricesNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // The negated <= makes NaN fail, since every such comparison with NaN is false; a
            // plain > would let it pass. Equal infinities fail too, as their difference is NaN.
            if (!(std::fabs(actual[column][row] - expected[column][row]) <= tolerance)) {
                // Only the first mismatch in column order is named; the printed matrices show the
                // rest.
                return testing::AssertionFailure()
                       << "element (row " << row << ", column " << column
                       << ") differs; actual:" << describe(actual) << "\nexpected:" << describe(expected);
            }
        }
    }
    return testing::AssertionSuccess();
}
