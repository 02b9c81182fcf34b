#pragma once

#include <assimp/matrix4x4.h>
#include <glm/glm.hpp>

// Assimp stores matrices row by row; GLM column by column. The result is the same mathematical
// matrix: element (row r, column c) is Assimp's element (r, c).
glm::mat4 toGlm(const aiMatrix4x4& m);
