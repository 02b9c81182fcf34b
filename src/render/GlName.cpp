/*
 * Wraps the GL's calls for one name at a time in the plain signatures that GlName takes as
 * template arguments. Each needs a current context, deletion too, so an owner holding a name must
 * go before its context does.
 */
#include "render/GlName.h"

#include <glad/gl.h>

unsigned int makeFramebufferName() {
    unsigned int name = 0;
    glGenFramebuffers(1, &name);
    return name;
}

void deleteFramebufferName(unsigned int name) { glDeleteFramebuffers(1, &name); }

unsigned int makeTextureName() {
    unsigned int name = 0;
    glGenTextures(1, &name);
    return name;
}

void deleteTextureName(unsigned int name) { glDeleteTextures(1, &name); }

unsigned int makeRenderbufferName() {
    unsigned int name = 0;
    glGenRenderbuffers(1, &name);
    return name;
}

void deleteRenderbufferName(unsigned int name) { glDeleteRenderbuffers(1, &name); }

unsigned int makeVertexArrayName() {
    unsigned int name = 0;
    glGenVertexArrays(1, &name);
    return name;
}

void deleteVertexArrayName(unsigned int name) { glDeleteVertexArrays(1, &name); }

unsigned int makeBufferName() {
    unsigned int name = 0;
    glGenBuffers(1, &name);
    return name;
}

void deleteBufferName(unsigned int name) { glDeleteBuffers(1, &name); }

// Returned directly, not written through a pointer as by glGen*; 0 on an error.
unsigned int makeProgramName() { return glCreateProgram(); }

// A program still current is only marked, and goes once it is no longer in use.
void deleteProgramName(unsigned int name) { glDeleteProgram(name); }
