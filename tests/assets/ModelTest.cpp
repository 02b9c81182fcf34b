/*
 * Loads model fixtures through Model and compares what it holds in memory, what it prints and
 * which GL objects it owns with values worked out by hand. Model does its loading in the
 * constructor, so stdout capture starts before the object is made and is read straight after. Each
 * test first asserts that gameWindow() gives a window, because uploading meshes and textures needs
 * a current GL context. Tests that need image files or a particular working directory build them
 * in a ScratchDirectory; the others read the fixtures in place.
 */
#include <glad/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "support/Files.h"
#include "support/GlContext.h"
#include "support/Paths.h"
#include "support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

// Copies the scene fixture (scene.obj and scene.mtl) into dir and writes beside it every texture
// its materials name except ambient.png.
void placeSceneWithImages(const fs::path& dir) {
    // Copying a directory without options takes the files directly inside it and does not descend
    // into subdirectories.
    fs::copy(fixturePath("assets/scene"), dir);
    // The arguments after the path are width, height and channels. The three widths differ (3, 1,
    // 2), so a test can tell from a texture's size which image was uploaded.
    writePng(dir / "shared.png", 3, 2, 3);
    writePng(dir / "spec.png", 1, 1, 1);
    writePng(dir / "bump.png", 2, 2, 4);
}

// A texture without its GL name, which depends on what the context has handed out before and so
// cannot be written into an expectation.
struct TextureUse {
    std::string path;
    std::string kind;
};

// Keeps order and duplicates, so a comparison also checks the sequence of textures and how often
// one is listed.
std::vector<TextureUse> uses(const std::vector<Texture>& textures) {
    std::vector<TextureUse> result;
    for (const Texture& t : textures) {
        result.push_back({t.path, t.kind});
    }
    return result;
}

// Comparing vectors of TextureUse needs this operator, and googletest uses the stream operator
// below to print readable elements when such a comparison fails.
bool operator==(const TextureUse& a, const TextureUse& b) { return a.path == b.path && a.kind == b.kind; }
std::ostream& operator<<(std::ostream& os, const TextureUse& t) { return os << t.path << " as " << t.kind; }

// Paths are as the materials write them, relative to the model's directory and not joined to it.
const TextureUse kShared{"shared.png", "texture_diffuse"};
const TextureUse kSpec{"spec.png", "texture_specular"};
const TextureUse kBump{"bump.png", "texture_normal"};
const TextureUse kAmbient{"ambient.png", "texture_height"};

// Covers the whole life of a model's textures: reading, sharing through loadedTextures, and
// release when the model is destroyed.
TEST(Model, LoadsEveryMeshWithItsMaterialTexturesThroughTheCache) {
    ASSERT_NE(gameWindow(), nullptr);
    const ScratchDirectory scratch;
    const fs::path& dir = scratch.path();
    placeSceneWithImages(dir);
    testing::internal::CaptureStdout();
    // Held by pointer so that the model can be destroyed in the middle of the test, while the
    // context is still there to be asked about its names.
    auto model = std::make_unique<Model>((dir / "scene.obj").string());
    // Each file is read once, in the order of first use; the missing one is reported once.
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "texturepath= shared.png\ntexturepath= spec.png\ntexturepath= bump.png\ntexturepath= ambient.png\n"
        "Texture failed to load at path: ambient.png\n");
    EXPECT_EQ(model->directory, dir.string());

    // Fatal on mismatch, because the checks below index up to loadedTextures[3].
    ASSERT_EQ(model->loadedTextures.size(), 4u);
    EXPECT_EQ(uses(model->loadedTextures), (std::vector<TextureUse>{kShared, kSpec, kBump, kAmbient}));
    // Opened beside the model: the decoded ones have their images' sizes.
    const int widths[] = {3, 1, 2};
    // Stops before index 3: ambient.png was never written, so that entry has no image whose size
    // could be asked for.
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, model->loadedTextures[i].id);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, widths[i]) << model->loadedTextures[i].path;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // A file that fails to load still takes a place in the cache with a name of its own. This is
    // why its failure is printed once although two materials use it.
    EXPECT_NE(model->loadedTextures[3].id, 0u);

    // Nodes in file order: Textured (materials first and second), Plain, Lines. The second
    // material's specular map is shared.png again, so it keeps the kind it was first loaded with.
    const std::vector<std::vector<TextureUse>> meshTextures = {
        {kShared, kSpec, kBump, kAmbient}, {kShared, kShared, kAmbient}, {}, {}};
    ASSERT_EQ(model->meshes.size(), meshTextures.size());
    for (size_t m = 0; m < meshTextures.size(); ++m) {
        EXPECT_EQ(uses(model->meshes[m].textures), meshTextures[m]) << "mesh " << m;
        for (const Texture& t : model->meshes[m].textures) {
            // Looks up the cache entry by path; equal ids show that the mesh refers to the cached
            // texture instead of a second upload of the same file.
            const auto cached = std::find_if(model->loadedTextures.begin(), model->loadedTextures.end(),
                                             [&](const Texture& l) { return l.path == t.path; });
            EXPECT_EQ(t.id, cached->id) << "mesh " << m << " " << t.path;
        }
    }
    EXPECT_EQ(model->boneCount, 0);
    EXPECT_TRUE(model->boneInfoTable.empty());

    // The names are copied out first, since the vectors holding them go away with the model.
    std::vector<unsigned int> textureNames;
    std::vector<unsigned int> vertexArrays;
    for (const Texture& t : model->loadedTextures) {
        textureNames.push_back(t.id);
    }
    for (const Mesh& mesh : model->meshes) {
        vertexArrays.push_back(mesh.vao);
    }
    // Runs the destructor now. GL answers GL_FALSE for a deleted name, which the two loops below
    // rely on.
    model.reset();
    for (unsigned int name : textureNames) {
        EXPECT_EQ(glIsTexture(name), GL_FALSE) << "texture " << name << " outlives its model";
    }
    for (unsigned int name : vertexArrays) {
        EXPECT_EQ(glIsVertexArray(name), GL_FALSE) << "vertex array " << name << " outlives its model";
    }
}

// The vertex fields that differ between meshes. Bone slots are the same throughout and are checked
// apart from this table.
struct ExpectedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec3 tangent;
    glm::vec3 bitangent;
};

// Exact float comparison works here because the expected coordinates and unit vectors are small
// whole numbers, which floats hold without rounding.
TEST(Model, CopiesVertexDataAndFillsWhatTheImportLacksWithZeros) {
    ASSERT_NE(gameWindow(), nullptr);
    testing::internal::CaptureStdout();
    const Model model(fixturePath("assets/scene/scene.obj"));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(model.meshes.size(), 4u);

    const glm::vec3 z(0.0f, 0.0f, 1.0f);
    const glm::vec3 x(1.0f, 0.0f, 0.0f);
    const glm::vec3 y(0.0f, 1.0f, 0.0f);
    const glm::vec3 none(0.0f);
    // One mesh's expected content, with its index in model.meshes. In the first case u is x / 2
    // and v is y / 2, so (2, 0, 0) has uv (1, 0); u grows along x and v along y, which gives
    // tangent x and bitangent y.
    struct MeshCase {
        size_t mesh;
        std::vector<unsigned int> indices;
        std::vector<ExpectedVertex> vertices;
    };
    const MeshCase cases[] = {
        // Textured, first material: texture coordinates follow x and y, so does the tangent space.
        {0,
         {0, 1, 2},
         {{{0, 0, 0}, z, {0, 0}, x, y}, {{2, 0, 0}, z, {1, 0}, x, y}, {{0, 2, 0}, z, {0, 1}, x, y}}},
        // Plain: no texture coordinates, hence no tangent space.
        {2,
         {0, 1, 2},
         {{{0, 0, 0}, z, {0, 0}, none, none},
          {{2, 0, 0}, z, {0, 0}, none, none},
          {{2, 2, 0}, z, {0, 0}, none, none}}},
        // Lines: a face of two indices, and no normals can be made for a line.
        {3, {0, 1}, {{{0, 0, 0}, none, {0, 0}, none, none}, {{2, 2, 0}, none, {0, 0}, none, none}}},
    };
    for (const MeshCase& c : cases) {
        const Mesh& mesh = model.meshes[c.mesh];
        EXPECT_EQ(mesh.indices, c.indices) << "mesh " << c.mesh;
        // Fatal on mismatch, as the loop indexes both vectors by the same v.
        ASSERT_EQ(mesh.vertices.size(), c.vertices.size()) << "mesh " << c.mesh;
        for (size_t v = 0; v < c.vertices.size(); ++v) {
            const Vertex& got = mesh.vertices[v];
            const ExpectedVertex& want = c.vertices[v];
            EXPECT_EQ(got.position, want.position) << "mesh " << c.mesh << " vertex " << v;
            EXPECT_EQ(got.normal, want.normal) << "mesh " << c.mesh << " vertex " << v;
            EXPECT_EQ(got.uv, want.uv) << "mesh " << c.mesh << " vertex " << v;
            EXPECT_EQ(got.tangent, want.tangent) << "mesh " << c.mesh << " vertex " << v;
            EXPECT_EQ(got.bitangent, want.bitangent) << "mesh " << c.mesh << " vertex " << v;
            // An unused bone slot is marked by id -1 with weight 0. Id 0 could not serve as the
            // mark, because it is also a valid index.
            for (int slot = 0; slot < kBoneSlotsPerVertex; ++slot) {
                EXPECT_EQ(got.boneIds[slot], -1);
                EXPECT_EQ(got.boneWeights[slot], 0.0f);
            }
        }
    }
}

// Pins down the traversal order and that vertices stay in their mesh's own space.
TEST(Model, WalksEachNodesMeshesBeforeItsChildrenWithoutTransforming) {
    ASSERT_NE(gameWindow(), nullptr);
    testing::internal::CaptureStdout();
    const Model model(fixturePath("assets/nested.dae"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(model.directory, fixturePath("assets"));
    // Parent's One (1 triangle) and Two (2), then its child's Three (3), although the import
    // stores Three first.
    ASSERT_EQ(model.meshes.size(), 3u);
    // The z of each mesh's second vertex, which identifies the mesh. Index counts do so as well:
    // 3, 6 and 9 for one, two and three triangles. Had the parent's move been applied, x would be
    // 11 instead of 1.
    const float depth[] = {0.0f, 2.0f, 3.0f};
    for (size_t m = 0; m < 3; ++m) {
        EXPECT_EQ(model.meshes[m].indices.size(), 3 * (m + 1)) << "mesh " << m;
        // Parent is moved by 10 along x, which the meshes do not take over.
        EXPECT_EQ(model.meshes[m].vertices[1].position, glm::vec3(1.0f, 0.0f, depth[m])) << "mesh " << m;
    }
}

// A draw of the model draws every one of its meshes once: 1 + 2 + 3 triangles.
TEST(Model, DrawsEveryMesh) {
    ASSERT_NE(gameWindow(), nullptr);
    const Model model(fixturePath("assets/nested.dae"));
    ASSERT_EQ(model.meshes.size(), 3u);
    const ShaderProgram solid(fixturePath("render/solid.vert").c_str(),
                              fixturePath("render/solid.frag").c_str());
    solid.use();
    GLuint query = 0;
    glGenQueries(1, &query);
    // This query counts primitives before clipping and culling, so the result does not depend on
    // whether the triangles land inside the view.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    model.draw(solid);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    // Asking for GL_QUERY_RESULT waits until the GL has finished the count, so no polling is
    // needed.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    glDeleteQueries(1, &query);
    glUseProgram(0);
    EXPECT_EQ(triangles, 6u);
}

// Switches the working directory for one scope.
class WorkingDirectory {
public:
    // The old directory is saved in the initializer list, before the body changes it. The working
    // directory belongs to the whole process, so it must be put back for later tests.
    explicit WorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// With no slash to cut at, the whole path becomes the directory, so shared.png is sought as
// scene.obj/shared.png. The images do exist beside the model, which shows that the failures come
// from the directory alone.
TEST(Model, PathWithoutSlashIsItsOwnDirectory) {
    ASSERT_NE(gameWindow(), nullptr);
    const ScratchDirectory scratch;
    const fs::path& dir = scratch.path();
    placeSceneWithImages(dir);
    // Declared after scratch and so destroyed before it: the process has left the directory by the
    // time scratch is destroyed.
    const WorkingDirectory inScene(dir);
    testing::internal::CaptureStdout();
    const Model model("scene.obj");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(model.directory, "scene.obj");
    EXPECT_EQ(model.meshes.size(), 4u);
    // Looked for beneath "scene.obj/", where none of them is.
    std::string expected;
    // Each file gives its two lines together and only once, in order of first use, so failed loads
    // are cached like successful ones.
    for (const char* file : {"shared.png", "spec.png", "bump.png", "ambient.png"}) {
        expected += std::string("texturepath= ") + file + "\nTexture failed to load at path: " + file + "\n";
    }
    EXPECT_EQ(output, expected);
}

// The parameter is a file name beneath assets/ whose import must fail.
class FailedImport : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Files, FailedImport,
                         testing::Values("absent.obj", "malformed.dae", "nodesOnly.dae"));

// A failed import does not throw: the constructor prints one line and leaves an object that can
// still be inspected and destroyed.
TEST_P(FailedImport, PrintsTheImportersErrorAndLeavesTheModelEmpty) {
    ASSERT_NE(gameWindow(), nullptr);
    testing::internal::CaptureStdout();
    const Model model(fixturePath(std::string("assets/") + GetParam()));
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string prefix = "ERROR::ASSIMP:: ";
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test; any other output gives npos.
    EXPECT_EQ(output.rfind(prefix, 0), 0u) << output;
    // The first newline must be the last character. Empty output would pass this line too, since
    // npos equals 0 - 1 in size_t, but the prefix check above catches that.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(model.loadedTextures.empty());
    // Unlike after a successful import, the directory is not set.
    EXPECT_EQ(model.directory, "");
    EXPECT_EQ(model.boneCount, 0);
}

}  // namespace
