#pragma once

#include <glm/glm.hpp>

#include "render/GlName.h"

// One linked GL program from a vertex and a fragment shader file. Read, compile and link
// failures are printed and construction goes on: the program is used whether or not it linked.
// Uniforms are set by name; every upload looks its location up again (nothing is cached), and
// an upload to a name the program lacks does nothing. It owns its program: move-only.
class ShaderProgram {
public:
    static constexpr int kInfoLogSize = 1024;

    ProgramName id;

    ShaderProgram(const char* vertexPath, const char* fragmentPath);

    void use() const;

    void setInt(const char* name, int value) const;
    void setFloat(const char* name, float value) const;
    void setVec3(const char* name, float x, float y, float z) const;
    void setVec3(const char* name, const glm::vec3& value) const;
    void setMat4(const char* name, const glm::mat4& value) const;
    void setIntArray(const char* name, int count, const int* values) const;
    void setVec2Array(const char* name, int count, const glm::vec2* values) const;

    // type is "VERTEX", "FRAGMENT" or "PROGRAM".
    void checkErrors(unsigned int object, const char* type) const;
};
