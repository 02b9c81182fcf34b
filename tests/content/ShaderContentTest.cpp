// The six shader files against the real GL: they compile and link in the 4.0 core context,
// declare what the game uploads with the right types and locations, and draw what the frame
// relies on (identical placement in both scene images, opaque cel colours, clean outlines).
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

#include "ContentGl.h"
#include "assets/Vertex.h"
#include "support/GlContext.h"

namespace {

struct ProgramFiles {
    const char* name;
    const char* vertex;
    const char* fragment;
};

const ProgramFiles kAnimation{"animation", "Shaders/animation.vert", "Shaders/animation.frag"};
const ProgramFiles kNormal{"normal", "Shaders/normal.vert", "Shaders/normal.frag"};
const ProgramFiles kOutline{"outline", "Shaders/outline.vert", "Shaders/outline.frag"};

unsigned int link(const ProgramFiles& files) {
    gameWindow();
    std::string log;
    const unsigned int program = linkShaderFiles(files.vertex, files.fragment, &log);
    EXPECT_NE(program, 0u) << log;
    return program;
}

struct UniformContract {
    const char* name;  // as the game looks it up (arrays by their first element)
    GLenum type;
    int size;
};

// Every uniform the game uploads that the program must actually use: an inactive or
// misspelt one would swallow the upload without a word.
const std::vector<UniformContract> kSceneUniforms = {
    {"model", GL_FLOAT_MAT4, 1},
    {"view", GL_FLOAT_MAT4, 1},
    {"projection", GL_FLOAT_MAT4, 1},
    {"animated", GL_INT, 1},
    {"finalBonesMatrices[0]", GL_FLOAT_MAT4, 100},
};
const std::vector<UniformContract> kCelUniforms = {
    {"directionalLight.color", GL_FLOAT_VEC3, 1},
    {"directionalLight.direction", GL_FLOAT_VEC3, 1},
    {"material.coefficients", GL_FLOAT_VEC3, 1},
    {"material.alpha", GL_FLOAT, 1},
    {"cameraPosition", GL_FLOAT_VEC3, 1},
    {"texture_diffuse1", GL_SAMPLER_2D, 1},
};
const std::vector<UniformContract> kOutlineUniforms = {
    {"edge_kernel[0]", GL_INT, 9},  // uploaded with glUniform1iv: an integer type is required
    {"offsets[0]", GL_FLOAT_VEC2, 9},
    {"celTexture", GL_SAMPLER_2D, 1},
    {"normalTexture", GL_SAMPLER_2D, 1},
};

void expectUniforms(unsigned int program, const std::vector<UniformContract>& contract) {
    for (const UniformContract& u : contract) {
        SCOPED_TRACE(u.name);
        const char* names[] = {u.name};
        unsigned int index = GL_INVALID_INDEX;
        glGetUniformIndices(program, 1, names, &index);
        ASSERT_NE(index, GL_INVALID_INDEX) << "not an active uniform";
        int size = 0;
        GLenum type = 0;
        char name[128];
        glGetActiveUniform(program, index, sizeof name, nullptr, &size, &type, name);
        EXPECT_EQ(type, u.type);
        EXPECT_EQ(size, u.size);
    }
}

// Expected GLSL type of each vertex input location: the mesh layout, or the screen quad's.
void expectAttributes(unsigned int program, const std::vector<GLenum>& typeAtLocation) {
    int count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    bool positionActive = false;
    for (int i = 0; i < count; ++i) {
        char name[128];
        int size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, i, sizeof name, nullptr, &size, &type, name);
        const int location = glGetAttribLocation(program, name);
        SCOPED_TRACE(name);
        ASSERT_GE(location, 0);
        ASSERT_LT(location, static_cast<int>(typeAtLocation.size()));
        EXPECT_EQ(type, typeAtLocation[location]);
        positionActive = positionActive || location == 0;
    }
    EXPECT_TRUE(positionActive);
}

const std::vector<GLenum> kMeshInputs = {GL_FLOAT_VEC3, GL_FLOAT_VEC3, GL_FLOAT_VEC2, GL_FLOAT_VEC3,
                                         GL_FLOAT_VEC3, GL_INT_VEC4,   GL_FLOAT_VEC4};

TEST(ShaderContent, EveryProgramLinksWithTheGameInterface) {
    for (const ProgramFiles* files : {&kAnimation, &kNormal}) {
        SCOPED_TRACE(files->name);
        const unsigned int program = link(*files);
        ASSERT_NE(program, 0u);
        expectUniforms(program, kSceneUniforms);
        expectAttributes(program, kMeshInputs);
        glDeleteProgram(program);
    }
    const unsigned int cel = link(kAnimation);
    expectUniforms(cel, kCelUniforms);
    glDeleteProgram(cel);

    const unsigned int outline = link(kOutline);
    ASSERT_NE(outline, 0u);
    expectUniforms(outline, kOutlineUniforms);
    expectAttributes(outline, {GL_FLOAT_VEC2, GL_FLOAT_VEC2});
    glDeleteProgram(outline);
}

// A scene pass into an off-screen RGB target, cleared to `clear`, with the game's lighting.
class ScenePass {
public:
    unsigned int texture = makeTargetTexture(nullptr);
    unsigned int framebuffer = makeFramebuffer(texture);

    void begin(unsigned int program, glm::vec3 clear) const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glEnable(GL_DEPTH_TEST);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        const glm::mat4 identity(1.0f);
        glUniform3f(glGetUniformLocation(program, "directionalLight.color"), 1.0f, 1.0f, 1.0f);
        glUniform3f(glGetUniformLocation(program, "directionalLight.direction"), 0.0f, -1.0f, -1.0f);
        glUniform3f(glGetUniformLocation(program, "material.coefficients"), 0.1f, 0.9f, 0.3f);
        glUniform1f(glGetUniformLocation(program, "material.alpha"), 10.0f);
        glUniform3f(glGetUniformLocation(program, "cameraPosition"), 0.0f, 0.0f, 10.0f);
        for (const char* name : {"model", "view", "projection"}) {
            glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, &identity[0][0]);
        }
        glUniform1i(glGetUniformLocation(program, "animated"), 0);
        glUniform1i(glGetUniformLocation(program, "texture_diffuse1"), 0);
    }

    std::vector<unsigned char> pixels() const {
        std::vector<unsigned char> rgb(800 * 600 * 3);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return rgb;
    }
};

// One quad in clip space (the matrices are identities), counter-clockwise, every vertex with
// the same normal and bone slots, uploaded in the game's 88-byte vertex layout.
unsigned int makeQuad(float x0, float x1, glm::vec3 normal, const int (&ids)[4], const float (&weights)[4]) {
    std::vector<Vertex> vertices;
    for (glm::vec2 corner : {glm::vec2(x0, -0.2f), glm::vec2(x1, -0.2f), glm::vec2(x1, 0.2f), glm::vec2(x0, 0.2f)}) {
        Vertex v{};
        v.position = glm::vec3(corner, 0.0f);
        v.normal = normal;
        v.uv = glm::vec2(0.5f);
        for (int k = 0; k < kBoneSlotsPerVertex; ++k) {
            v.boneIds[k] = ids[k];
            v.boneWeights[k] = weights[k];
        }
        vertices.push_back(v);
    }
    const unsigned int indices[] = {0, 1, 2, 0, 2, 3};
    unsigned int vao = 0;
    unsigned int buffers[2] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    const int offsets[] = {0, 12, 24, 32, 44, 56, 72};
    const int sizes[] = {3, 3, 2, 3, 3, 4, 4};
    for (int location = 0; location < 7; ++location) {
        glEnableVertexAttribArray(location);
        const void* offset = reinterpret_cast<const void*>(static_cast<size_t>(offsets[location]));
        if (location == 5) {
            glVertexAttribIPointer(location, 4, GL_INT, sizeof(Vertex), offset);
        } else {
            glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, sizeof(Vertex), offset);
        }
    }
    glBindVertexArray(0);
    return vao;
}

void drawQuad(unsigned int vao) {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

unsigned int makeTexel(const unsigned char (&rgba)[4]) {
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    return texture;
}

bool covered(const std::vector<unsigned char>& rgb, int x, int y) {
    const unsigned char* p = &rgb[(y * 800 + x) * 3];
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
}

TEST(ShaderContent, BothScenePassesSkinVerticesAlike) {
    const unsigned int programs[] = {link(kAnimation), link(kNormal)};
    ASSERT_NE(programs[0], 0u);
    ASSERT_NE(programs[1], 0u);
    const ScenePass pass;  // before the texel: creating the target rebinds unit 0
    const unsigned char grey[4] = {128, 128, 128, 255};
    const unsigned int texture = makeTexel(grey);
    // Half of bone 7 (+0.6 in x) and half of bone 2 (+0.2): +0.4. The empty slots carry
    // weights that a shader must not use, since their id is negative.
    const int ids[4] = {-1, 7, -1, 2};
    const float weights[4] = {0.5f, 0.5f, 0.25f, 0.5f};
    const unsigned int quad = makeQuad(-0.5f, -0.1f, glm::vec3(0.0f, 0.0f, 1.0f), ids, weights);
    // Pixel columns of x = -0.3 (the quad at rest) and x = +0.1 (the quad moved by +0.4).
    const int restColumn = 280;
    const int movedColumn = 440;

    for (int animated = 0; animated <= 1; ++animated) {
        std::vector<unsigned char> images[2];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "animation" : "normal");
            SCOPED_TRACE(animated ? "animated" : "static");
            pass.begin(programs[i], glm::vec3(1.0f));
            for (int bone = 0; bone < 100; ++bone) {
                const float shift = bone == 7 ? 0.6f : bone == 2 ? 0.2f : 5.0f;  // others: off screen
                const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f, 0.0f));
                const std::string name = "finalBonesMatrices[" + std::to_string(bone) + "]";
                glUniformMatrix4fv(glGetUniformLocation(programs[i], name.c_str()), 1, GL_FALSE, &m[0][0]);
            }
            glUniform1i(glGetUniformLocation(programs[i], "animated"), animated);
            drawQuad(quad);
            images[i] = pass.pixels();
            EXPECT_EQ(covered(images[i], restColumn, 300), animated == 0);
            EXPECT_EQ(covered(images[i], movedColumn, 300), animated == 1);
        }
        int mismatches = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                mismatches += covered(images[0], x, y) != covered(images[1], x, y);
            }
        }
        EXPECT_EQ(mismatches, 0) << "the two scene images cover different pixels";
    }
    glDeleteTextures(1, &texture);
    glDeleteProgram(programs[0]);
    glDeleteProgram(programs[1]);
}

glm::vec3 colourAt(const std::vector<unsigned char>& rgb, int x, int y) {
    const unsigned char* p = &rgb[(y * 800 + x) * 3];
    return glm::vec3(p[0], p[1], p[2]);
}

// The cel image is written opaque: a red clear colour must not show through, in light or in
// shadow. The shadow side keeps a band of light, and texels whose alpha marks them as glowing
// keep their own colour in the dark.
TEST(ShaderContent, CelImageIsOpaqueBandedAndKeepsGlowingTexels) {
    const unsigned int program = link(kAnimation);
    ASSERT_NE(program, 0u);
    const int noBones[4] = {-1, -1, -1, -1};
    const float noWeights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const glm::vec3 towardsLight = glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f));
    const glm::vec3 awayFromLight = -towardsLight;
    const unsigned int litQuad = makeQuad(-0.5f, -0.1f, towardsLight, noBones, noWeights);
    const unsigned int darkQuad = makeQuad(0.1f, 0.5f, awayFromLight, noBones, noWeights);
    const ScenePass pass;

    const unsigned char grey[4] = {128, 128, 128, 255};
    unsigned int texture = makeTexel(grey);
    pass.begin(program, glm::vec3(1.0f, 0.0f, 0.0f));
    drawQuad(litQuad);
    drawQuad(darkQuad);
    std::vector<unsigned char> image = pass.pixels();
    const glm::vec3 lit = colourAt(image, 280, 300);
    const glm::vec3 dark = colourAt(image, 520, 300);
    for (const glm::vec3& c : {lit, dark}) {
        EXPECT_EQ(c.r, c.g) << "the clear colour shows through";
        EXPECT_EQ(c.g, c.b);
    }
    EXPECT_GT(lit.r, dark.r + 30.0f);
    EXPECT_GT(dark.r, 128.0f * 0.25f) << "the shadow side went black";
    glDeleteTextures(1, &texture);

    const unsigned char ember[4] = {230, 120, 40, 0};
    texture = makeTexel(ember);
    pass.begin(program, glm::vec3(1.0f, 0.0f, 0.0f));
    drawQuad(darkQuad);
    image = pass.pixels();
    const glm::vec3 glow = colourAt(image, 520, 300);
    EXPECT_NEAR(glow.r, 230.0f, 1.0f);
    EXPECT_NEAR(glow.g, 120.0f, 1.0f);
    EXPECT_NEAR(glow.b, 40.0f, 1.0f);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}

struct OutlineCase {
    const char* what;
    int column;
    bool inked;
};

// The composite over a colour image of one flat colour and a normal image that holds two
// regions split at the middle column: the split is outlined, and nothing else is, neither the
// window's border (where the repeating images would meet their far side) nor a smooth ramp.
TEST(ShaderContent, OutlinesFollowNormalEdgesButNotTheWindowBorder) {
    const unsigned int program = link(kOutline);
    ASSERT_NE(program, 0u);
    std::vector<unsigned char> cel(800 * 600 * 3);
    std::vector<unsigned char> normals(800 * 600 * 3);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            unsigned char* c = &cel[(y * 800 + x) * 3];
            c[0] = 200, c[1] = 150, c[2] = 100;
            unsigned char* n = &normals[(y * 800 + x) * 3];
            const bool left = x < 400;
            const unsigned char ramp = static_cast<unsigned char>(y * 255 / 599);  // a smooth gradient
            n[0] = left ? 128 : 255, n[1] = left ? 255 : 128, n[2] = ramp;
        }
    }
    const unsigned int celTexture = makeTargetTexture(cel.data());
    const unsigned int normalTexture = makeTargetTexture(normals.data());
    const unsigned int quad = makeScreenQuad();

    const int kernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    const float o = 1.0f / 600.0f;
    const float offsets[18] = {-o, o, 0, o, o, o, -o, 0, 0, 0, o, 0, -o, -o, 0, -o, o, -o};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glUniform1iv(glGetUniformLocation(program, "edge_kernel"), 9, kernel);
    glUniform2fv(glGetUniformLocation(program, "offsets"), 9, offsets);
    glUniform1i(glGetUniformLocation(program, "celTexture"), 0);
    glUniform1i(glGetUniformLocation(program, "normalTexture"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, celTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, normalTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quad);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);

    const OutlineCase cases[] = {
        {"left border", 0, false},  {"left region", 200, false}, {"the split", 399, true},
        {"the split", 400, true},   {"right region", 600, false}, {"right border", 799, false},
    };
    for (const OutlineCase& c : cases) {
        for (int row : {0, 300, 599}) {
            SCOPED_TRACE(std::string(c.what) + " at row " + std::to_string(row));
            const Rgb p = readPixel(c.column, row);
            if (c.inked) {
                EXPECT_LT(p.r, 60);
                EXPECT_LT(p.g, 60);
                EXPECT_LT(p.b, 60);
            } else {
                EXPECT_EQ(p.r, 200);
                EXPECT_EQ(p.g, 150);
                EXPECT_EQ(p.b, 100);
            }
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDeleteTextures(1, &celTexture);
    glDeleteTextures(1, &normalTexture);
    glDeleteProgram(program);
}

}  // namespace
