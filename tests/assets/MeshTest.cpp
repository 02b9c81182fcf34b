/*
 * Builds small meshes and asks GL itself what became of them: the buffers and attribute layout
 * after the upload, the pixels after a draw, the texture units and sampler values a draw leaves,
 * and which objects survive a move. Most of the geometry is one square that fills clip space, so
 * that a pixel tells which triangles were drawn. Bindings belong to the context and not to a test,
 * so each test needs the window first, and what it binds for its own checks is put back
 * afterwards.
 */
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/BoneInfo.h"
#include "assets/Mesh.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"
#include "support/Picture.h"

namespace {

// Sets every member, bone slots included, because the upload test compares whole vertices byte by
// byte and an unset one would hold arbitrary bytes.
Vertex makeVertex(float x, float y) {
    Vertex v;
    v.position = glm::vec3(x, y, 0.0f);
    v.normal = glm::vec3(0.0f, 0.0f, 1.0f);
    v.uv = glm::vec2(x, y);
    v.tangent = glm::vec3(1.0f, 0.0f, 0.0f);
    v.bitangent = glm::vec3(0.0f, 1.0f, 0.0f);
    resetBoneSlots(v);
    return v;
}

// A square over the whole clip space, as two counter-clockwise triangles.
std::vector<Vertex> squareVertices() {
    return {makeVertex(-1, -1), makeVertex(1, -1), makeVertex(1, 1), makeVertex(-1, 1)};
}
// Both triangles share the diagonal from vertex 0 to vertex 2: the first covers the lower right
// half, the second the upper left.
const std::vector<unsigned int> kSquareIndices = {0, 1, 2, 0, 2, 3};

struct Attribute {
    GLuint location;
    GLint size;
    GLenum type;
    GLint integer;  // read by the shader as integers, unconverted
    uintptr_t offset;
};
// Each offset is the previous one plus its size times 4 bytes, for example 24 + 2 * 4 = 32. The
// last attribute ends at 72 + 16 = 88, which is the stride, so a vertex has no padding.
constexpr Attribute kAttributes[] = {
    {0, 3, GL_FLOAT, GL_FALSE, 0},  {1, 3, GL_FLOAT, GL_FALSE, 12}, {2, 2, GL_FLOAT, GL_FALSE, 24},
    {3, 3, GL_FLOAT, GL_FALSE, 32}, {4, 3, GL_FLOAT, GL_FALSE, 44}, {5, 4, GL_INT, GL_TRUE, 56},
    {6, 4, GL_FLOAT, GL_FALSE, 72},
};

TEST(Mesh, UploadsEightyEightBytesPerVertexWithSevenAttributes) {
    ASSERT_NE(gameWindow(), nullptr);
    std::vector<Vertex> vertices = squareVertices();
    // One slot that differs from the reset values, so that the byte comparison also covers real
    // bone data.
    vertices[2].boneIds[0] = 7;
    vertices[2].boneWeights[0] = 0.5f;
    const Mesh mesh(vertices, kSquareIndices, {});
    // Construction leaves no vertex array bound; otherwise a later element buffer binding would be
    // recorded in this mesh's array.
    EXPECT_EQ(integerState(GL_VERTEX_ARRAY_BINDING), 0);

    glBindVertexArray(mesh.vao);
    // The element buffer binding is part of the vertex array's state, so it can be read only while
    // that array is bound.
    EXPECT_EQ(integerState(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(mesh.ebo));
    for (const Attribute& a : kAttributes) {
        SCOPED_TRACE(a.location);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), a.size);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), static_cast<GLint>(a.type));
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_INTEGER), a.integer);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 88);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
                  static_cast<GLint>(mesh.vbo));
        EXPECT_EQ(vertexAttributeOffset(a.location), a.offset);
    }
    glBindVertexArray(0);

    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 4 * 88);
    std::vector<Vertex> stored(vertices.size());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, stored.data());
    EXPECT_EQ(std::memcmp(stored.data(), vertices.data(), 4 * 88), 0);

    // The index buffer is read through GL_ARRAY_BUFFER, which is not vertex array state, so no
    // vertex array is needed or changed.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.ebo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 6 * 4);
    std::vector<unsigned int> indices(6);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, indices.data());
    EXPECT_EQ(indices, kSquareIndices);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TEST(Mesh, DrawsItsIndexCountAsTriangles) {
    ASSERT_NE(gameWindow(), nullptr);
    const ShaderProgram solid(fixturePath("render/solid.vert").c_str(),
                              fixturePath("render/solid.frag").c_str());
    solid.use();
    // Green is 255 wherever the mesh is drawn and 0 on the black background, so one channel is
    // enough to decide.
    solid.setVec3("colour", 0.0f, 1.0f, 1.0f);

    struct Case {
        std::vector<unsigned int> indices;
        bool lowerRight;  // a pixel below the diagonal from (-1, -1) to (1, 1)
        bool upperLeft;
    };
    // The four vertices stay the same and only the indices vary: six fill both halves, three the
    // lower right one, and none draws nothing.
    for (const Case& c :
         {Case{kSquareIndices, true, true}, Case{{0, 1, 2}, true, false}, Case{{}, false, false}}) {
        const Mesh mesh(squareVertices(), c.indices, {});
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // All cases draw at the same depth, so with depth testing on, depths left by one case
        // could reject the triangles of the next.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mesh.draw(solid);
        // In the 800 by 600 window, with y counted upwards, (700, 100) is clip point (0.75,
        // -0.67), below the diagonal, and (100, 500) is (-0.75, 0.67), above it.
        EXPECT_EQ(readPixel(700, 100).g, c.lowerRight ? 255 : 0) << c.indices.size() << " indices";
        EXPECT_EQ(readPixel(100, 500).g, c.upperLeft ? 255 : 0) << c.indices.size() << " indices";
    }
    glUseProgram(0);
}

class MeshSamplers : public testing::Test {
protected:
    static constexpr const char* kSamplers[] = {"texture_diffuse1",  "texture_diffuse2", "texture_specular1",
                                                "texture_specular2", "texture_normal1",  "texture_height1",
                                                "texture_custom"};
    // Higher than the units 0 to 4 that the sampler cases assign, so it cannot be mistaken for a
    // value set by a draw.
    static constexpr int kUnset = 31;

    void SetUp() override {
        ASSERT_NE(gameWindow(), nullptr);
        program = std::make_unique<ShaderProgram>(fixturePath("render/solid.vert").c_str(),
                                                  fixturePath("assets/samplers.frag").c_str());
        program->use();
        textureNames.resize(8);
        glGenTextures(8, textureNames.data());
        for (unsigned int name : textureNames) {
            // glGenTextures only reserves names; the first bind turns each into a 2D texture
            // object. They get no image, since the tests compare names and units, not colours.
            glBindTexture(GL_TEXTURE_2D, name);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void TearDown() override {
        glUseProgram(0);
        // Deleting a bound texture sets its binding back to 0, so the units used by the draws need
        // no clearing one by one.
        glDeleteTextures(8, textureNames.data());
    }

    // Marks every sampler, so that a value the draw did not set shows up as kUnset.
    void markSamplers() const {
        for (const char* name : kSamplers) {
            program->setInt(name, kUnset);
        }
    }
    // GLSL compilers drop uniforms that do not affect the output, and such a sampler has no value
    // to read. Each name is therefore checked to be active first.
    std::map<std::string, int> samplerValues() const {
        std::map<std::string, int> values;
        for (const char* name : kSamplers) {
            EXPECT_TRUE(isActiveUniform(program->id, name)) << name;
            values[name] = intUniform(program->id, name);
        }
        return values;
    }
    // Leaves unit 0 active whatever was active before.
    static GLuint boundOnUnit(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        const GLint name = integerState(GL_TEXTURE_BINDING_2D);
        glActiveTexture(GL_TEXTURE0);
        return static_cast<GLuint>(name);
    }

    std::unique_ptr<ShaderProgram> program;
    std::vector<GLuint> textureNames;
};

struct SamplerCase {
    // In the mesh's texture order: the index of a kind is also the unit its texture is bound to.
    std::vector<std::string> kinds;
    std::map<std::string, int> set;  // sampler name to unit; all others keep their mark
};

TEST_F(MeshSamplers, BindTextureIToUnitIUnderItsNumberedName) {
    // Numbers count within a kind while units count over all textures: in the first case the third
    // texture is texture_diffuse2 on unit 2. texture_custom is set without a number. The match is
    // case-sensitive, so Texture_Diffuse takes up unit 0 but sets no sampler, and the texture
    // after it is still texture_diffuse1.
    const SamplerCase cases[] = {
        {{"texture_diffuse", "texture_specular", "texture_diffuse"},
         {{"texture_diffuse1", 0}, {"texture_specular1", 1}, {"texture_diffuse2", 2}}},
        {{"texture_normal", "texture_custom", "texture_height", "texture_specular", "texture_specular"},
         {{"texture_normal1", 0},
          {"texture_custom", 1},
          {"texture_height1", 2},
          {"texture_specular1", 3},
          {"texture_specular2", 4}}},
        {{"texture_custom", "texture_diffuse"}, {{"texture_custom", 0}, {"texture_diffuse1", 1}}},
        {{"Texture_Diffuse", "texture_diffuse"}, {{"texture_diffuse1", 1}}},
    };
    for (const SamplerCase& c : cases) {
        std::vector<Texture> textures;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            textures.push_back(Texture{textureNames[i], c.kinds[i], "file" + std::to_string(i) + ".png"});
        }
        const Mesh mesh(squareVertices(), kSquareIndices, textures);
        std::map<std::string, int> expected;
        for (const char* name : kSamplers) {
            expected[name] = c.set.count(name) ? c.set.at(name) : kUnset;
        }
        // A second draw of the same mesh, and a draw after another mesh, number from 1 again.
        for (int draw = 0; draw < 2; ++draw) {
            // Marked again before each draw, so the second draw has to set the samplers itself and
            // cannot pass on values from the first.
            markSamplers();
            // Starts from another active unit, so that finding unit 0 active afterwards is the
            // work of the draw.
            glActiveTexture(GL_TEXTURE5);
            mesh.draw(*program);
            EXPECT_EQ(samplerValues(), expected) << c.kinds[0] << ", draw " << draw;
            // Read before boundOnUnit is called, because that makes unit 0 active by itself.
            EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
            EXPECT_EQ(integerState(GL_VERTEX_ARRAY_BINDING), 0);
            for (size_t i = 0; i < textures.size(); ++i) {
                EXPECT_EQ(boundOnUnit(static_cast<int>(i)), textures[i].id) << "unit " << i;
            }
        }
    }
}

TEST_F(MeshSamplers, WithoutTexturesChangesNoBindingOrSampler) {
    // Three different textures, so that a draw that cleared or replaced one of these bindings
    // would show.
    for (int unit = 0; unit < 3; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textureNames[unit]);
    }
    markSamplers();
    const Mesh mesh(squareVertices(), kSquareIndices, {});
    glActiveTexture(GL_TEXTURE2);
    mesh.draw(*program);
    for (const auto& [name, value] : samplerValues()) {
        EXPECT_EQ(value, kUnset) << name;
    }
    for (int unit = 0; unit < 3; ++unit) {
        EXPECT_EQ(boundOnUnit(unit), textureNames[unit]) << unit;
    }
    EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(MeshSamplers, TexturesBeyondTheLastUnitAreLeftOut) {
    const int units = integerState(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    ASSERT_GT(units, 0);
    // One more texture than units; only the extra one is a different texture.
    std::vector<Texture> textures(static_cast<size_t>(units),
                                  Texture{textureNames[0], "texture_custom", "a.png"});
    // Activating a unit past the limit is a GL error that leaves the previous unit active. A bind
    // after it would put this texture on the last unit in place of textureNames[0], and the two
    // checks after the draw look for exactly these two effects.
    textures.push_back(Texture{textureNames[1], "texture_custom", "b.png"});
    const Mesh mesh(squareVertices(), kSquareIndices, textures);
    // Clears errors recorded earlier, so that the check after the draw sees only what the draw
    // caused.
    while (glGetError() != GL_NO_ERROR) {
    }
    mesh.draw(*program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(boundOnUnit(units - 1), textureNames[0]) << "the extra texture displaced the last unit's";
    EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST(Mesh, OwnsItsGlObjectsThroughMovesAndDeletesThemOnce) {
    ASSERT_NE(gameWindow(), nullptr);
    auto names = [](const Mesh& m) { return std::vector<unsigned int>{m.vao, m.vbo, m.ebo}; };
    auto alive = [](const std::vector<unsigned int>& n) {
        return glIsVertexArray(n[0]) == GL_TRUE && glIsBuffer(n[1]) == GL_TRUE && glIsBuffer(n[2]) == GL_TRUE;
    };
    auto gone = [](const std::vector<unsigned int>& n) {
        return glIsVertexArray(n[0]) == GL_FALSE && glIsBuffer(n[1]) == GL_FALSE &&
               glIsBuffer(n[2]) == GL_FALSE;
    };

    std::vector<unsigned int> first;
    std::vector<unsigned int> second;
    {
        Mesh a(squareVertices(), kSquareIndices, {});
        first = names(a);
        Mesh b(std::move(a));
        // A moved-from mesh holds zeros, which GL's delete calls ignore, so destroying it cannot
        // delete the objects its successor now owns.
        EXPECT_EQ(names(a), std::vector<unsigned int>({0, 0, 0}));
        EXPECT_EQ(names(b), first);
        EXPECT_TRUE(alive(first));

        // The target of the move assignment already owns objects of its own. They have to be
        // deleted on the way, since nothing else would remember their names.
        Mesh c(squareVertices(), {0, 1, 2}, {});
        second = names(c);
        c = std::move(b);
        EXPECT_EQ(names(c), first);
        EXPECT_EQ(names(b), std::vector<unsigned int>({0, 0, 0}));
        // The indices kept in memory move along with the GL names: c had three before and has b's
        // six now.
        EXPECT_EQ(c.indices, kSquareIndices);
        EXPECT_TRUE(gone(second)) << "the overwritten mesh's objects are deleted";
        EXPECT_TRUE(alive(first));
    }
    // Of the three meshes leaving the block only c still holds names, so the objects are deleted
    // once.
    EXPECT_TRUE(gone(first)) << "deleted with the last owner";

    // A growing sequence relocates its meshes; every vertex array keeps its buffers.
    std::vector<Mesh> meshes;
    std::vector<std::vector<unsigned int>> all;
    // Nothing is reserved, so the vector has to grow on the way to nine and relocates the meshes
    // it already holds. The names are noted as each mesh is added, to compare once all the moves
    // are done.
    for (int i = 0; i < 9; ++i) {
        meshes.emplace_back(squareVertices(), kSquareIndices, std::vector<Texture>{});
        all.push_back(names(meshes.back()));
    }
    for (size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(names(meshes[i]), all[i]);
        EXPECT_TRUE(alive(all[i])) << i;
        glBindVertexArray(meshes[i].vao);
        EXPECT_EQ(integerState(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(meshes[i].ebo));
    }
    glBindVertexArray(0);
}

}  // namespace
