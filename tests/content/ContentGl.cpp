/*
 * Builds raw GL objects for checks that draw with shader files: a linked program, a colour
 * texture, a framebuffer around that texture and a quad to draw over the window. All of it needs a
 * current GL context with its functions loaded. A texture comes first, then the framebuffer that
 * takes it as colour attachment; both use the same fixed 800 x 600 size. Failures are reported
 * only for shaders, through a zero result and the log string.
 */
#include "ContentGl.h"

#include <glad/gl.h>

#include <fstream>
#include <sstream>

namespace {

unsigned int compile(const std::string& path, GLenum type, std::string* log) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // A file that cannot be opened leaves the stream empty, so a missing file and an empty one
    // both end here.
    if (source.empty()) {
        *log = "cannot read " + path;
        return 0;
    }
    const char* code = source.c_str();
    const unsigned int shader = glCreateShader(type);
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        *log = path + ": " + info;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned int linkShaderFiles(const std::string& vertexPath, const std::string& fragmentPath, std::string* log) {
    const unsigned int vertex = compile(vertexPath, GL_VERTEX_SHADER, log);
    // The fragment shader is compiled only after the vertex shader succeeded, so the log keeps the
    // first failure.
    const unsigned int fragment = vertex ? compile(fragmentPath, GL_FRAGMENT_SHADER, log) : 0;
    if (!fragment) {
        // Zero is ignored by glDeleteShader, so this serves both failures.
        glDeleteShader(vertex);
        return 0;
    }
    const unsigned int program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        *log = vertexPath + " + " + fragmentPath + ": " + info;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

unsigned int makeTargetTexture(const unsigned char* rgb) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 800, 600, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// Leaves the new framebuffer bound, so later draws land in it until the caller binds another.
unsigned int makeFramebuffer(unsigned int colourTexture) {
    unsigned int framebuffer = 0;
    unsigned int depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 800, 600);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
}

unsigned int makeScreenQuad() {
    // Each corner is x, y, u, v with u = (x + 1) / 2 and v = (y + 1) / 2, so (-1, 1) gets (0, 1).
    // Six corners, for GL_TRIANGLES.
    static const float kCorners[] = {-1, 1, 0, 1, -1, -1, 0, 0, 1, -1, 1, 0,
                                     -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1};
    unsigned int vao = 0;
    unsigned int vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return vao;
}
