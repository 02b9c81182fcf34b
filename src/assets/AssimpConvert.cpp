#include "assets/AssimpConvert.h"

// The member definitions of Assimp's matrix template.
#include <assimp/matrix4x4.inl>

glm::mat4 toGlm(const aiMatrix4x4& m) {
    glm::mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result[column][row] = m[row][column];
        }
    }
    return result;
}
