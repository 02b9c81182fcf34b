// The browser build's programs, ShadersES as it ships them, against what every WebGL 2 device
// must offer (OpenGL ES 3.0's minimums): a phone GPU that offers no more than these refuses to
// link a program beyond them, and the game shows nothing. Mesa compiles the GLSL ES 3.00 sources
// in the desktop context, so the figures come from the linked programs, after the linker dropped
// what a stage does not use, not from the text.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "animation/AnimatedTrunk.h"
#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "support/Files.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"
#include "world/Registry.h"

namespace fs = std::filesystem;

namespace {

// OpenGL ES 3.0's guaranteed minimums.
constexpr int kVertexUniformVectors = 256;
constexpr int kFragmentUniformVectors = 224;
constexpr int kVaryingVectors = 15;
constexpr int kVaryingComponents = 60;
constexpr int kVertexAttributes = 16;
constexpr int kTextureUnits = 16;  // per stage
constexpr int kTextureSize = 2048;

// The program interface query (GL 4.3) and separable programs (GL 4.1) are past the game's GL
// 4.0 loader, which the tests share: these few entry points and names are looked up here instead.
using GetProgramInterfaceiv = void(GLAD_API_PTR*)(GLuint, GLenum, GLenum, GLint*);
using GetProgramResourceiv = void(GLAD_API_PTR*)(GLuint, GLenum, GLuint, GLsizei, const GLenum*, GLsizei,
                                                 GLsizei*, GLint*);
using GetProgramResourceName = void(GLAD_API_PTR*)(GLuint, GLenum, GLuint, GLsizei, GLsizei*, GLchar*);
using ProgramParameteri = void(GLAD_API_PTR*)(GLuint, GLenum, GLint);
constexpr GLenum kProgramSeparable = 0x8258;
constexpr GLenum kUniformInterface = 0x92E1;
constexpr GLenum kUniformBlockInterface = 0x92E2;
constexpr GLenum kProgramInputInterface = 0x92E3;
constexpr GLenum kActiveResources = 0x92F5;
constexpr GLenum kTypeProperty = 0x92FA;
constexpr GLenum kArraySizeProperty = 0x92FB;
constexpr GLenum kReferencedByVertexShader = 0x9306;
constexpr GLenum kReferencedByFragmentShader = 0x930A;

struct Gl43 {
    GetProgramInterfaceiv getProgramInterfaceiv;
    GetProgramResourceiv getProgramResourceiv;
    GetProgramResourceName getProgramResourceName;
    ProgramParameteri programParameteri;
};

const Gl43& gl43() {
    static const Gl43 gl = [] {
        gameWindow();
        return Gl43{reinterpret_cast<GetProgramInterfaceiv>(glfwGetProcAddress("glGetProgramInterfaceiv")),
                    reinterpret_cast<GetProgramResourceiv>(glfwGetProcAddress("glGetProgramResourceiv")),
                    reinterpret_cast<GetProgramResourceName>(glfwGetProcAddress("glGetProgramResourceName")),
                    reinterpret_cast<ProgramParameteri>(glfwGetProcAddress("glProgramParameteri"))};
    }();
    return gl;
}

// The room a GLSL type takes: vectors (rows of four) and the components used in each.
struct Shape {
    int vectors;
    int components;
    bool sampler;
};

Shape shapeOf(GLenum type) {
    // clang-format off
    switch (type) {
        case GL_FLOAT: case GL_INT: case GL_UNSIGNED_INT: case GL_BOOL:                   return {1, 1, false};
        case GL_FLOAT_VEC2: case GL_INT_VEC2: case GL_UNSIGNED_INT_VEC2: case GL_BOOL_VEC2: return {1, 2, false};
        case GL_FLOAT_VEC3: case GL_INT_VEC3: case GL_UNSIGNED_INT_VEC3: case GL_BOOL_VEC3: return {1, 3, false};
        case GL_FLOAT_VEC4: case GL_INT_VEC4: case GL_UNSIGNED_INT_VEC4: case GL_BOOL_VEC4: return {1, 4, false};
        case GL_FLOAT_MAT2:                                                                 return {2, 2, false};
        case GL_FLOAT_MAT3:                                                                 return {3, 3, false};
        case GL_FLOAT_MAT4:                                                                 return {4, 4, false};
        // A sampler takes a texture unit; counted as one uniform vector too, to stay on the safe side.
        case GL_SAMPLER_2D: case GL_SAMPLER_3D: case GL_SAMPLER_CUBE: case GL_SAMPLER_2D_ARRAY:
        case GL_INT_SAMPLER_2D: case GL_UNSIGNED_INT_SAMPLER_2D:                          return {1, 1, true};
    }
    // clang-format on
    ADD_FAILURE() << "GL type 0x" << std::hex << type << " has no size here: add it";
    return {0, 0, false};
}

// One active variable of a program interface, with the stages that reference it.
struct Variable {
    std::string name;
    Shape shape;
    int arraySize;
    bool vertex;
    bool fragment;
};

std::vector<Variable> variables(GLuint program, GLenum interface) {
    const Gl43& gl = gl43();
    GLint count = 0;
    gl.getProgramInterfaceiv(program, interface, kActiveResources, &count);
    const GLenum properties[] = {kTypeProperty, kArraySizeProperty, kReferencedByVertexShader,
                                 kReferencedByFragmentShader};
    std::vector<Variable> out;
    for (GLint i = 0; i < count; ++i) {
        GLint values[4] = {};
        gl.getProgramResourceiv(program, interface, i, 4, properties, 4, nullptr, values);
        char name[256] = "";
        gl.getProgramResourceName(program, interface, i, sizeof name, nullptr, name);
        // Built-ins (gl_FragCoord, gl_VertexID...) take none of the room counted here.
        if (std::string(name).rfind("gl_", 0) == 0) continue;
        out.push_back({name, shapeOf(values[0]), values[1], values[2] != 0, values[3] != 0});
    }
    return out;
}

// Whether variables of these shapes (vectors times array size rows, of that many components) fit
// into `rows` rows of four by the packing rules of GLSL ES (1.00, appendix A.7), which WebGL
// holds every program to: largest first, each variable a block of whole rows in fixed columns.
bool packs(std::vector<Shape> blocks, int rows) {
    std::stable_sort(blocks.begin(), blocks.end(), [](const Shape& a, const Shape& b) {
        return a.components != b.components ? a.components > b.components : a.vectors > b.vectors;
    });
    std::vector<unsigned> used(rows, 0);  // a bit per column
    auto fill = [&](int top, int count, int column, int width) {
        for (int r = top; r < top + count; ++r) used[r] |= ((1u << width) - 1) << column;
    };
    size_t i = 0;
    int top = 0;
    for (; i < blocks.size() && blocks[i].components == 4; ++i) top += blocks[i].vectors;
    int threes = 0;
    for (; i < blocks.size() && blocks[i].components == 3; ++i) threes += blocks[i].vectors;
    if (top + threes > rows) return false;
    fill(0, top, 0, 4);
    fill(top, threes, 0, 3);
    // Two-column blocks fill columns 0-1 downwards from under the three-column ones, then
    // columns 2-3 upwards from the bottom.
    const int twoColumnRows = rows - top - threes;
    int left = 0;
    int right = 0;
    for (; i < blocks.size() && blocks[i].components == 2; ++i) {
        if (left + blocks[i].vectors <= twoColumnRows) {
            left += blocks[i].vectors;
        } else if (right + blocks[i].vectors <= twoColumnRows) {
            right += blocks[i].vectors;
        } else {
            return false;
        }
    }
    fill(top + threes, left, 0, 2);
    fill(rows - right, right, 2, 2);
    // Each one-column block goes into the smallest free run of a column that holds it.
    for (; i < blocks.size(); ++i) {
        int bestColumn = -1;
        int bestTop = 0;
        int bestLength = rows + 1;
        for (int column = 0; column < 4; ++column) {
            for (int r = 0; r < rows;) {
                if (used[r] & (1u << column)) {
                    ++r;
                    continue;
                }
                int end = r;
                while (end < rows && !(used[end] & (1u << column))) ++end;
                if (end - r >= blocks[i].vectors && end - r < bestLength) {
                    bestColumn = column, bestTop = r, bestLength = end - r;
                }
                r = end;
            }
        }
        if (bestColumn < 0) return false;
        fill(bestTop, blocks[i].vectors, bestColumn, 1);
    }
    return true;
}

GLuint compile(GLenum stage, const std::string& path) {
    const std::string source = readFile(fs::path(SKITTERFEN_SOURCE_DIR) / path);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    EXPECT_TRUE(compiled) << path << ": " << log;
    return shader;
}

// A linked program of the given shaders; separable when it is one stage alone, so that the linker
// keeps that stage's interface to the others.
GLuint link(const std::vector<GLuint>& shaders) {
    const GLuint program = glCreateProgram();
    if (shaders.size() == 1) gl43().programParameteri(program, kProgramSeparable, GL_TRUE);
    for (GLuint shader : shaders) glAttachShader(program, shader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    char log[1024] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    EXPECT_TRUE(linked) << log;
    return program;
}

struct WebProgram {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// clang-format off
const WebProgram kWebPrograms[] = {
    {"animation", "ShadersES/animation.vert", "ShadersES/animation.frag"},
    {"normal",    "ShadersES/normal.vert",    "ShadersES/normal.frag"},
    {"outline",   "ShadersES/outline.vert",   "ShadersES/outline.frag"},
};
// clang-format on

// One figure of a program, measured, and the most that every device must take.
struct Figure {
    const char* stage;
    std::string what;
    int value;
    int limit;
};

std::vector<Figure> measure(const WebProgram& files) {
    gameWindow();
    const GLuint vertex = compile(GL_VERTEX_SHADER, files.vertex);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, files.fragment);
    const GLuint program = link({vertex, fragment});
    // The varyings are the fragment stage's inputs, but a whole program's interface shows only its
    // vertex inputs: the fragment stage is linked alone for them. Mesa then keeps every input that
    // it declares, read or not, so the count can only come out high, never low.
    const GLuint fragmentOnly = link({fragment});

    // Mesa marks a struct's every member as used by a stage that uses any: high again, never low.
    int uniforms[2] = {0, 0};  // vertex, fragment
    int samplers[2] = {0, 0};
    for (const Variable& u : variables(program, kUniformInterface)) {
        const int vectors = u.shape.vectors * u.arraySize;
        for (int stage : {0, 1}) {
            if (!(stage == 0 ? u.vertex : u.fragment)) continue;
            uniforms[stage] += vectors;
            samplers[stage] += u.shape.sampler ? u.arraySize : 0;
        }
    }
    int attributes = 0;
    for (const Variable& a : variables(program, kProgramInputInterface))
        attributes += a.shape.vectors * a.arraySize;
    int varyings = 0;
    int components = 0;
    std::vector<Shape> blocks;
    for (const Variable& v : variables(fragmentOnly, kProgramInputInterface)) {
        if (!v.fragment) continue;
        varyings += v.shape.vectors * v.arraySize;
        components += v.shape.vectors * v.arraySize * v.shape.components;
        blocks.push_back({v.shape.vectors * v.arraySize, v.shape.components, false});
    }
    int packedRows = 0;
    while (!packs(blocks, packedRows)) ++packedRows;
    GLint uniformBlocks = -1;
    gl43().getProgramInterfaceiv(program, kUniformBlockInterface, kActiveResources, &uniformBlocks);

    glDeleteProgram(program);
    glDeleteProgram(fragmentOnly);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Varyings at one vector an element are only a bound (the outline's arrays of nine would
    // take 19): the packing rules share rows between them, and that is what devices are held to.
    const std::string packedVaryings = "varying vectors, packed (" + std::to_string(varyings) + " unpacked)";
    // clang-format off
    return {
        {"vertex",   "uniform vectors",     uniforms[0],    kVertexUniformVectors},
        {"vertex",   "texture units",       samplers[0],    kTextureUnits},
        {"vertex",   "attributes",          attributes,     kVertexAttributes},
        {"varying",  packedVaryings,        packedRows,     kVaryingVectors},
        {"varying",  "varying components",  components,     kVaryingComponents},
        {"fragment", "uniform vectors",     uniforms[1],    kFragmentUniformVectors},
        {"fragment", "texture units",       samplers[1],    kTextureUnits},
        // The figures above count no uniform block: the programs must use none.
        {"program",  "uniform blocks",      uniformBlocks,  0},
    };
    // clang-format on
}

TEST(WebShaderLimits, EveryWebProgramFitsWhatEveryWebGl2DeviceOffers) {
    for (const WebProgram& files : kWebPrograms) {
        SCOPED_TRACE(files.name);
        for (const Figure& f : measure(files)) {
            std::printf("%-9s %-8s %-40s %4d of %d\n", files.name, f.stage, f.what.c_str(), f.value, f.limit);
            EXPECT_LE(f.value, f.limit)
                << files.name << " program, " << f.stage << ": " << f.what << " " << f.value << ", over the "
                << f.limit << " that every WebGL 2 device takes";
        }
    }
}

// Every texture the browser build preloads (the models' and the Earth map the build links) is
// within the size every device takes.
TEST(WebShaderLimits, EveryTextureFitsTheSmallestMaximumSize) {
    int textures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(buildPath("Models"))) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg") continue;
        SCOPED_TRACE(entry.path().string());
        int width = 0;
        int height = 0;
        int channels = 0;
        ASSERT_TRUE(stbi_info(entry.path().string().c_str(), &width, &height, &channels));
        EXPECT_LE(std::max(width, height), kTextureSize);
        ++textures;
    }
    EXPECT_GE(textures, 4) << "the models' textures and the Earth map";
}

// The game's one code path draws the shipped trunk with the web program: its bones fit the web
// array, which the game fills by the desktop's 100 names; the names past the array's end have no
// location, and the GL drops those uploads without an error or a word from the game.
TEST(WebShaderLimits, TheTrunksBonesFitTheWebArrayAndTheRestAreDropped) {
    gameWindow();
    testing::internal::CaptureStdout();
    const ShaderProgram program((fs::path(SKITTERFEN_SOURCE_DIR) / kWebPrograms[0].vertex).c_str(),
                                (fs::path(SKITTERFEN_SOURCE_DIR) / kWebPrograms[0].fragment).c_str());
    AnimatedTrunk trunk;
    trunk.update(0.7f);  // posed, so that no bone matrix is the identity a fresh program holds
    while (glGetError() != GL_NO_ERROR) {
    }
    program.use();
    trunk.draw(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "texturepath= AnimatedTrunk.png\n");

    int webBones = 0;
    for (const Variable& u : variables(program.id, kUniformInterface)) {
        if (u.name == "finalBonesMatrices[0]") webBones = u.arraySize;
    }
    const std::string pastTheEnd = "finalBonesMatrices[" + std::to_string(webBones) + "]";
    const int trunkBones = animatedTrunkModel->boneCount;
    const glm::mat4 bone1 = animatedTrunkAnimator->finalBoneMatrices[1];
    delete animatedTrunkAnimator;
    delete animatedTrunkClip;
    delete animatedTrunkModel;
    animatedTrunkAnimator = nullptr;
    animatedTrunkClip = nullptr;
    animatedTrunkModel = nullptr;

    ASSERT_GT(webBones, 0);
    EXPECT_LE(trunkBones, webBones) << "the trunk has more bones than the web shaders";
    EXPECT_EQ(mat4Uniform(program.id, "finalBonesMatrices[1]"), bone1);
    EXPECT_EQ(glGetUniformLocation(program.id, pastTheEnd.c_str()), -1);
}

}  // namespace
