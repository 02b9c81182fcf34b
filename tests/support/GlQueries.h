#pragma once

#include <glad/gl.h>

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
