#include "GlCensus.h"

#include <glad/gl.h>

#include <algorithm>
#include <iterator>

namespace {

// One kind of named GL object: how to ask about a name, and how to make and delete one (programs
// and shaders are created one at a time instead).
struct Kind {
    const char* name;
    GLboolean (*isName)(GLuint);
    void (*generate)(GLsizei, GLuint*);
    void (*remove)(GLsizei, const GLuint*);
};

GLuint probeName(const Kind& kind) {
    GLuint name = 0;
    if (kind.generate != nullptr) {
        kind.generate(1, &name);
        kind.remove(1, &name);
    } else if (kind.isName == glIsProgram) {
        name = glCreateProgram();
        glDeleteProgram(name);
    } else {
        name = glCreateShader(GL_VERTEX_SHADER);
        glDeleteShader(name);
    }
    return name;
}

}  // namespace

std::set<std::string> liveGlNames() {
    const Kind kinds[] = {
        {"texture", glIsTexture, glGenTextures, glDeleteTextures},
        {"buffer", glIsBuffer, glGenBuffers, glDeleteBuffers},
        {"vertex array", glIsVertexArray, glGenVertexArrays, glDeleteVertexArrays},
        {"framebuffer", glIsFramebuffer, glGenFramebuffers, glDeleteFramebuffers},
        {"renderbuffer", glIsRenderbuffer, glGenRenderbuffers, glDeleteRenderbuffers},
        {"program", glIsProgram, nullptr, nullptr},
        {"shader", glIsShader, nullptr, nullptr},
        {"query", glIsQuery, glGenQueries, glDeleteQueries},
        {"sampler", glIsSampler, glGenSamplers, glDeleteSamplers},
        {"transform feedback", glIsTransformFeedback, glGenTransformFeedbacks, glDeleteTransformFeedbacks},
    };
    // Names are asked about up to past the next one the GL would hand out. Mesa counts its names
    // upwards past the highest in use, so every live name lies below that; the margin covers a GL
    // that fills the gaps left by deleted names instead.
    constexpr GLuint kMargin = 4096;
    GLuint bound = 0;
    for (const Kind& kind : kinds) bound = std::max(bound, probeName(kind) + kMargin);

    std::set<std::string> live;
    for (const Kind& kind : kinds) {
        for (GLuint name = 1; name < bound; ++name) {
            if (kind.isName(name) == GL_TRUE)
                live.insert(std::string(kind.name) + " " + std::to_string(name));
        }
    }
    return live;
}

std::vector<std::string> namesAdded(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}
