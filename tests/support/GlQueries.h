#pragma once

#include <glad/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// One integer of GL state, read back; -1 when the GL wrote nothing.
inline GLint integerState(GLenum parameter) {
    GLint value = -1;
    glGetIntegerv(parameter, &value);
    return value;
}

// A parameter of the texture bound to GL_TEXTURE_2D on the active unit.
inline GLint textureParameter(GLenum parameter) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

// A parameter of one mip level of the texture bound to GL_TEXTURE_2D.
inline GLint textureLevelParameter(GLint level, GLenum parameter) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
    return value;
}

// A parameter of one vertex attribute of the bound vertex array.
inline GLint vertexAttribute(GLuint location, GLenum parameter) {
    GLint value = -1;
    glGetVertexAttribiv(location, parameter, &value);
    return value;
}

// Where one vertex attribute of the bound vertex array starts in its buffer.
inline std::uintptr_t vertexAttributeOffset(GLuint location) {
    void* pointer = nullptr;
    glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Whether the program uses a uniform of that name (an unused one swallows uploads silently).
inline bool isActiveUniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name) != -1;
}

// Values of a program's uniforms, read back; -99 in every element when the GL wrote nothing.
inline std::vector<float> floatUniforms(GLuint program, const char* name, int count) {
    std::vector<float> values(count, -99.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
    return values;
}

inline glm::vec2 vec2Uniform(GLuint program, const char* name) {
    glm::vec2 value(-99.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), &value.x);
    return value;
}

inline glm::vec3 vec3Uniform(GLuint program, const char* name) {
    glm::vec3 value(-99.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), &value.x);
    return value;
}

inline glm::mat4 mat4Uniform(GLuint program, const char* name) {
    glm::mat4 value(-99.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), &value[0][0]);
    return value;
}

inline GLfloat floatUniform(GLuint program, const char* name) {
    GLfloat value = -99.0f;
    glGetUniformfv(program, glGetUniformLocation(program, name), &value);
    return value;
}

inline GLint intUniform(GLuint program, const char* name) {
    GLint value = -99;
    glGetUniformiv(program, glGetUniformLocation(program, name), &value);
    return value;
}
