// The six shader files against the real GL: they compile and link in the 4.0 core context,
// declare what the game uploads with the right types and locations, and draw what the frame
// relies on (identical placement in both scene images, opaque cel colours, clean outlines). They
// draw through the game's own drawScenePass and drawEdgeComposite, with its light, material and
// kernel, so a change there changes what is checked here.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "assets/Mesh.h"
#include "render/EdgeComposite.h"
#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/ScreenQuad.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/Matrices.h"
#include "support/Picture.h"

namespace {

struct ProgramFiles {
    const char* name;
    const char* vertex;
    const char* fragment;
};

const ProgramFiles kAnimation{"animation", "Shaders/animation.vert", "Shaders/animation.frag"};
const ProgramFiles kNormal{"normal", "Shaders/normal.vert", "Shaders/normal.frag"};
const ProgramFiles kOutline{"outline", "Shaders/outline.vert", "Shaders/outline.frag"};

// The game's own shader program; it prints any read, compile or link failure, so silence is
// success.
std::unique_ptr<ShaderProgram> load(const ProgramFiles& files) {
    gameWindow();
    testing::internal::CaptureStdout();
    auto program = std::make_unique<ShaderProgram>(files.vertex, files.fragment);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(report, "") << files.name;
    int linked = 0;
    glGetProgramiv(program->id, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked) << files.name;
    return program;
}

struct UniformContract {
    const char* name;  // as the game looks it up (arrays by their first element)
    GLenum type;
    int size;
};

// Every uniform the game uploads that the program must actually use: an inactive or
// misspelt one would swallow the upload without a word.
// clang-format off
const std::vector<UniformContract> kSceneUniforms = {
    {"model",                      GL_FLOAT_MAT4, 1},
    {"view",                       GL_FLOAT_MAT4, 1},
    {"projection",                 GL_FLOAT_MAT4, 1},
    {"animated",                   GL_INT,        1},
    {"finalBonesMatrices[0]",      GL_FLOAT_MAT4, kMaxBones},
};
const std::vector<UniformContract> kCelUniforms = {
    {"directionalLight.color",     GL_FLOAT_VEC3, 1},
    {"directionalLight.direction", GL_FLOAT_VEC3, 1},
    {"material.coefficients",      GL_FLOAT_VEC3, 1},
    {"material.alpha",             GL_FLOAT,      1},
    {"cameraPosition",             GL_FLOAT_VEC3, 1},
    {"texture_diffuse1",           GL_SAMPLER_2D, 1},
};
// edge_kernel is uploaded with glUniform1iv: an integer type is required.
const std::vector<UniformContract> kOutlineUniforms = {
    {"edge_kernel[0]",             GL_INT,        9},
    {"offsets[0]",                 GL_FLOAT_VEC2, 9},
    {"celTexture",                 GL_SAMPLER_2D, 1},
    {"normalTexture",              GL_SAMPLER_2D, 1},
};
// clang-format on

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
        const auto program = load(*files);
        expectUniforms(program->id, kSceneUniforms);
        expectAttributes(program->id, kMeshInputs);
    }
    expectUniforms(load(kAnimation)->id, kCelUniforms);

    const auto outline = load(kOutline);
    expectUniforms(outline->id, kOutlineUniforms);
    expectAttributes(outline->id, {GL_FLOAT_VEC2, GL_FLOAT_VEC2});
}

// The game's own scene pass into one of its render targets, with identity view and projection, so
// that the meshes drawn stand directly in clip space; scene draws them with the pass's program.
// drawScenePass takes a plain function, so the scene of the pass under way waits here.
std::function<void(const ShaderProgram&)> currentScene;

void drawCurrentScene(const ShaderProgram& program) {
    program.setMat4("model", glm::mat4(1.0f));
    currentScene(program);
}

Picture drawPass(const RenderTarget& target, const ShaderProgram& program,
                 const std::function<void(const ShaderProgram&)>& scene) {
    const SceneCamera clipSpace{glm::vec3(0.0f, 0.0f, 10.0f), glm::mat4(1.0f), glm::mat4(1.0f)};
    currentScene = scene;
    drawScenePass(target, program, clipSpace, drawCurrentScene);
    currentScene = nullptr;
    Picture picture = readFramebuffer(800, 600);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
}

// A one-texel texture as the mesh's diffuse map.
struct Texel {
    unsigned int id = 0;

    explicit Texel(const unsigned char (&rgba)[4]) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    ~Texel() { glDeleteTextures(1, &id); }
};

// A quad from x0 to x1 in clip space, counter-clockwise, every vertex with the same normal and
// bone slots, textured with the texel.
Mesh makeQuad(float x0, float x1, glm::vec3 normal, const int (&ids)[4], const float (&weights)[4],
              const Texel& texel) {
    std::vector<Vertex> vertices;
    for (glm::vec2 corner :
         {glm::vec2(x0, -0.2f), glm::vec2(x1, -0.2f), glm::vec2(x1, 0.2f), glm::vec2(x0, 0.2f)}) {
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
    return Mesh(vertices, {0, 1, 2, 0, 2, 3}, {Texture{texel.id, "texture_diffuse", "texel"}});
}

// Anything drawn over the pass's white clear.
bool covered(const Picture& picture, int x, int y) {
    const unsigned char* p = picture.at(x, y);
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
}

TEST(ShaderContent, BothScenePassesSkinVerticesAlike) {
    const std::unique_ptr<ShaderProgram> programs[] = {load(kAnimation), load(kNormal)};
    const RenderTarget target(800, 600);
    const Texel grey({128, 128, 128, 255});
    // Half of bone 7 (+0.6 in x) and half of bone 2 (+0.2): +0.4. The empty slots carry
    // weights that a shader must not use, since their id is negative.
    const int ids[4] = {-1, 7, -1, 2};
    const float weights[4] = {0.5f, 0.5f, 0.25f, 0.5f};
    const Mesh quad = makeQuad(-0.5f, -0.1f, glm::vec3(0.0f, 0.0f, 1.0f), ids, weights, grey);
    // Pixel columns of x = -0.3 (the quad at rest) and x = +0.1 (the quad moved by +0.4).
    const int restColumn = 280;
    const int movedColumn = 440;

    for (int animated = 0; animated <= 1; ++animated) {
        Picture images[2];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "animation" : "normal");
            SCOPED_TRACE(animated ? "animated" : "static");
            images[i] = drawPass(target, *programs[i], [&](const ShaderProgram& program) {
                for (int bone = 0; bone < kMaxBones; ++bone) {
                    const float shift = bone == 7 ? 0.6f : bone == 2 ? 0.2f : 5.0f;  // others: off screen
                    const std::string name = "finalBonesMatrices[" + std::to_string(bone) + "]";
                    program.setMat4(name.c_str(), translation(shift, 0.0f, 0.0f));
                }
                program.setInt("animated", animated);
                quad.draw(program);
            });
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
}

glm::vec3 colourAt(const Picture& picture, int x, int y) {
    const unsigned char* p = picture.at(x, y);
    return glm::vec3(p[0], p[1], p[2]);
}

// A red backdrop over the pass's white clear, for the scene to cover.
void paintRed() {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The cel image is written opaque: a red clear colour must not show through, in light or in
// shadow. The shadow side keeps a band of light, and texels whose alpha marks them as glowing
// keep their own colour in the dark.
TEST(ShaderContent, CelImageIsOpaqueBandedAndKeepsGlowingTexels) {
    const auto program = load(kAnimation);
    const RenderTarget target(800, 600);
    const int noBones[4] = {-1, -1, -1, -1};
    const float noWeights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Facing the game's light head on, and facing away from it.
    const glm::vec3 towardsLight = -glm::normalize(kLightDirection);

    const Texel grey({128, 128, 128, 255});
    const Mesh lit = makeQuad(-0.5f, -0.1f, towardsLight, noBones, noWeights, grey);
    const Mesh dark = makeQuad(0.1f, 0.5f, -towardsLight, noBones, noWeights, grey);
    const Picture image = drawPass(target, *program, [&](const ShaderProgram& scene) {
        paintRed();
        lit.draw(scene);
        dark.draw(scene);
    });
    const glm::vec3 litColour = colourAt(image, 280, 300);
    const glm::vec3 darkColour = colourAt(image, 520, 300);
    for (const glm::vec3& c : {litColour, darkColour}) {
        EXPECT_EQ(c.r, c.g) << "the clear colour shows through";
        EXPECT_EQ(c.g, c.b);
    }
    EXPECT_GT(litColour.r, darkColour.r + 30.0f);
    EXPECT_GT(darkColour.r, 128.0f * 0.25f) << "the shadow side went black";

    const Texel ember({230, 120, 40, 0});
    const Mesh glowing = makeQuad(0.1f, 0.5f, -towardsLight, noBones, noWeights, ember);
    const Picture glowImage = drawPass(target, *program, [&](const ShaderProgram& scene) {
        paintRed();
        glowing.draw(scene);
    });
    const glm::vec3 glow = colourAt(glowImage, 520, 300);
    EXPECT_NEAR(glow.r, 230.0f, 1.0f);
    EXPECT_NEAR(glow.g, 120.0f, 1.0f);
    EXPECT_NEAR(glow.b, 40.0f, 1.0f);
}

struct OutlineCase {
    const char* what;
    int column;
    bool inked;
};

// The game's composite over a colour image of one flat colour and a normal image that holds two
// regions split at the middle column: the split is outlined, and nothing else is, neither the
// window's border (where the repeating images would meet their far side) nor a smooth ramp.
TEST(ShaderContent, OutlinesFollowNormalEdgesButNotTheWindowBorder) {
    const auto program = load(kOutline);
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
    const RenderTarget celTarget(800, 600);
    const RenderTarget normalTarget(800, 600);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, celTarget.colorTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, cel.data());
    glBindTexture(GL_TEXTURE_2D, normalTarget.colorTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, normals.data());
    VertexArrayName quadVao;
    BufferName quadVbo;
    makeScreenQuad(quadVao, quadVbo);

    drawEdgeComposite(*program, celTarget, normalTarget, quadVao, Viewport{0, 0, 800, 600});
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);

    // clang-format off
    const OutlineCase cases[] = {
        {"left border",  0,   false},
        {"left region",  200, false},
        {"the split",    399, true},
        {"the split",    400, true},
        {"right region", 600, false},
        {"right border", 799, false},
    };
    // clang-format on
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
}

}  // namespace
