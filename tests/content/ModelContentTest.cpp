// The four model files as the game's loader reads them into a Model (its import flags, its walk
// of the node tree, its texture loader), and the shapes the game's layout depends on.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/Model.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"

namespace {

struct Triangle {
    glm::vec3 a, b, c;
};

// A model file as the game loads it, with what these tests measure of its vertices.
struct Loaded {
    GLFWwindow* window = gameWindow();  // the Model uploads into the GL context
    Model model;

    explicit Loaded(const std::string& path) : model(path) {}

    std::vector<Triangle> triangles() const {
        std::vector<Triangle> out;
        for (const Mesh& m : model.meshes) {
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                out.push_back({m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                               m.vertices[m.indices[i + 2]].position});
            }
        }
        return out;
    }

    glm::vec3 lowest() const { return extreme(-1.0f); }
    glm::vec3 highest() const { return extreme(1.0f); }

    // Largest distance from the vertical axis among the vertices in a height range.
    float reach(float minY, float maxY) const {
        float r = 0.0f;
        for (const Mesh& m : model.meshes) {
            for (const Vertex& v : m.vertices) {
                if (v.position.y >= minY && v.position.y <= maxY)
                    r = std::max(r, std::hypot(v.position.x, v.position.z));
            }
        }
        return r;
    }

private:
    glm::vec3 extreme(float sign) const {
        glm::vec3 e(-sign * FLT_MAX);
        for (const Mesh& m : model.meshes) {
            for (const Vertex& v : m.vertices)
                e = sign > 0 ? glm::max(e, v.position) : glm::min(e, v.position);
        }
        return e;
    }
};

struct ModelCase {
    const char* path;
    const char* texture;  // the material's diffuse map, as the loader opens it beside the model
    unsigned int maxTriangles;
};

const ModelCase kModels[] = {
    {"Models/Earth/Earth.obj", "earth.jpg", 8000},
    {"Models/Trunk/Trunk.obj", "Trunk.png", 300},
    {"Models/Player/Player.obj", "Player.png", 2000},
    {"Models/AnimatedTrunk/AnimatedTrunk.dae", "AnimatedTrunk.png", 300},
};

// Each model loads without a complaint (the only line is the texture it opens) into one mesh of
// triangles, every vertex with a unit normal and the mesh with texture coordinates, and one
// diffuse texture that decodes into an image of one, three or four channels.
TEST(ModelContent, EveryModelLoadsWithNormalsCoordinatesAndADecodedTexture) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStdout();
        const Loaded loaded(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("texturepath= ") + c.texture + "\n");
        const Model& model = loaded.model;
        ASSERT_EQ(model.meshes.size(), 1u);
        const Mesh& mesh = model.meshes[0];
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_LE(mesh.indices.size() / 3, c.maxTriangles);
        bool textureCoordinates = false;
        for (const Vertex& v : mesh.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << "a vertex without a normal";
            textureCoordinates = textureCoordinates || v.uv != glm::vec2(0.0f);
        }
        EXPECT_TRUE(textureCoordinates);

        ASSERT_EQ(mesh.textures.size(), 1u);
        EXPECT_EQ(mesh.textures[0].kind, "texture_diffuse");
        EXPECT_EQ(mesh.textures[0].path, c.texture);
        glBindTexture(GL_TEXTURE_2D, mesh.textures[0].id);
        EXPECT_GT(textureLevelParameter(0, GL_TEXTURE_WIDTH), 0);
        const GLint format = textureLevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT);
        EXPECT_TRUE(format == GL_R8 || format == GL_RGB8 || format == GL_RGBA8)
            << "internal format " << format;
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Height of the topmost surface above (x, z), or -FLT_MAX where a vertical line misses it.
float surfaceHeight(const std::vector<Triangle>& triangles, float x, float z) {
    float top = -FLT_MAX;
    for (const Triangle& t : triangles) {
        const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
        if (std::fabs(d) < 1e-12f) continue;
        const float l1 = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / d;
        const float l2 = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / d;
        const float l3 = 1.0f - l1 - l2;
        if (l1 < -1e-5f || l2 < -1e-5f || l3 < -1e-5f) continue;
        top = std::max(top, l1 * t.a.y + l2 * t.b.y + l3 * t.c.y);
    }
    return top;
}

// The player walks at y = 0 anywhere in |x|, |z| <= 10, and every trunk stands at y = 0: the
// Earth's surface must be exactly there, under the whole area, with nothing above it.
TEST(ModelContent, EarthIsAPlanetWhoseTopHoldsTheWholeGridAtHeightZero) {
    const Loaded earth("Models/Earth/Earth.obj");
    ASSERT_FALSE(earth.model.meshes.empty());
    const std::vector<Triangle> triangles = earth.triangles();
    for (int x = -10; x <= 10; ++x) {
        for (int z = -10; z <= 10; ++z) {
            EXPECT_NEAR(surfaceHeight(triangles, x + 0.25f, z - 0.25f), 0.0f, 1e-4f)
                << "at " << x << ", " << z;
        }
    }
    EXPECT_NEAR(surfaceHeight(triangles, 10.25f, 10.25f), 0.0f, 1e-4f) << "the far corner of the area";
    const glm::vec3 low = earth.lowest();
    const glm::vec3 high = earth.highest();
    EXPECT_LE(high.y, 1e-4f);
    // A planet, not a floor: about as deep as it is wide.
    EXPECT_GT(high.y - low.y, 0.75f * (high.x - low.x));
}

// Trunks stand on a grid of spacing 2: a trunk is a column up to about 3 high, its foot just
// below the ground so that it never floats, and clear of its neighbours.
TEST(ModelContent, TrunksStandOnTheGroundAndFitTheirGridCell) {
    for (const char* path : {"Models/Trunk/Trunk.obj", "Models/AnimatedTrunk/AnimatedTrunk.dae"}) {
        SCOPED_TRACE(path);
        const Loaded trunk(path);
        ASSERT_FALSE(trunk.model.meshes.empty());
        EXPECT_LT(trunk.lowest().y, 0.0f);
        EXPECT_GT(trunk.lowest().y, -0.25f);
        EXPECT_GE(trunk.highest().y, 2.5f);
        EXPECT_LE(trunk.highest().y, 3.5f);
        EXPECT_GE(trunk.reach(0.5f, 10.0f), 0.25f);
        EXPECT_LE(trunk.reach(0.5f, 10.0f), 0.45f);
        EXPECT_LT(trunk.reach(-1.0f, 10.0f), 0.8f) << "roots reach into the next cell";
    }
}

// The player model: its feet at its origin's height, well under one unit across, built
// facing +Z (its head, eyes and antennae reach further forward than its back does).
TEST(ModelContent, PlayerIsASmallCreatureStandingAtItsOriginFacingPlusZ) {
    const Loaded player("Models/Player/Player.obj");
    ASSERT_FALSE(player.model.meshes.empty());
    const glm::vec3 low = player.lowest();
    const glm::vec3 high = player.highest();
    EXPECT_NEAR(low.y, 0.0f, 0.02f);
    EXPECT_LT(high.x - low.x, 0.9f);
    EXPECT_LT(high.z - low.z, 0.9f);
    EXPECT_LT(high.y, 0.9f);
    EXPECT_NEAR(high.x, -low.x, 1e-3f) << "left and right should mirror";
    EXPECT_GT(high.z, -low.z + 0.05f);
}

}  // namespace
