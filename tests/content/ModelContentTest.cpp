// The four model files as the game's loader imports them (the Model's post-processing flags,
// meshes gathered by walking the node tree without applying node transforms), their textures
// as the texture loader decodes them, and the shapes the game's layout depends on.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glad/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "assets/Model.h"
#include "support/GlContext.h"

namespace {

constexpr unsigned int kModelFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals;
static_assert(kModelFlags == 0x49, "the Model's import flags");

struct Triangle {
    aiVector3D a, b, c;
};

// What the loader keeps of a file: the meshes in node-walk order, as authored.
struct Imported {
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    std::vector<const aiMesh*> meshes;

    explicit Imported(const std::string& path) {
        scene = importer.ReadFile(path, kModelFlags);
        if (scene && !(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) && scene->mRootNode) {
            collect(scene->mRootNode);
        } else {
            scene = nullptr;
        }
    }

    void collect(const aiNode* node) {
        for (unsigned int i = 0; i < node->mNumMeshes; ++i) meshes.push_back(scene->mMeshes[node->mMeshes[i]]);
        for (unsigned int i = 0; i < node->mNumChildren; ++i) collect(node->mChildren[i]);
    }

    std::vector<Triangle> triangles() const {
        std::vector<Triangle> out;
        for (const aiMesh* m : meshes) {
            for (unsigned int f = 0; f < m->mNumFaces; ++f) {
                const unsigned int* i = m->mFaces[f].mIndices;
                out.push_back({m->mVertices[i[0]], m->mVertices[i[1]], m->mVertices[i[2]]});
            }
        }
        return out;
    }

    aiVector3D lowest() const { return extreme(-1.0f); }
    aiVector3D highest() const { return extreme(1.0f); }

    // Largest distance from the vertical axis among the vertices in a height range.
    float reach(float minY, float maxY) const {
        float r = 0.0f;
        for (const aiMesh* m : meshes) {
            for (unsigned int v = 0; v < m->mNumVertices; ++v) {
                const aiVector3D& p = m->mVertices[v];
                if (p.y >= minY && p.y <= maxY) r = std::max(r, std::hypot(p.x, p.z));
            }
        }
        return r;
    }

private:
    aiVector3D extreme(float sign) const {
        aiVector3D e(-sign * FLT_MAX, -sign * FLT_MAX, -sign * FLT_MAX);
        for (const aiMesh* m : meshes) {
            for (unsigned int v = 0; v < m->mNumVertices; ++v) {
                const aiVector3D& p = m->mVertices[v];
                for (int k = 0; k < 3; ++k) e[k] = sign > 0 ? std::max(e[k], p[k]) : std::min(e[k], p[k]);
            }
        }
        return e;
    }
};

struct ModelCase {
    const char* path;
    const char* directory;
    const char* texture;  // the material's diffuse map, exactly as the loader will open it
    unsigned int maxTriangles;
};

const ModelCase kModels[] = {
    {"Models/Earth/Earth.obj", "Models/Earth", "earth.jpg", 8000},
    {"Models/Trunk/Trunk.obj", "Models/Trunk", "Trunk.png", 300},
    {"Models/Player/Player.obj", "Models/Player", "Player.png", 2000},
    {"Models/AnimatedTrunk/AnimatedTrunk.dae", "Models/AnimatedTrunk", "AnimatedTrunk.png", 300},
};

TEST(ModelContent, EveryModelImportsWithNormalsCoordinatesAndADecodableTexture) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.path);
        const Imported model(c.path);
        ASSERT_NE(model.scene, nullptr) << model.importer.GetErrorString();
        ASSERT_EQ(model.meshes.size(), 1u);
        unsigned int triangles = 0;
        for (const aiMesh* mesh : model.meshes) {
            EXPECT_TRUE(mesh->HasNormals());
            EXPECT_TRUE(mesh->HasTextureCoords(0));
            for (unsigned int f = 0; f < mesh->mNumFaces; ++f) ASSERT_EQ(mesh->mFaces[f].mNumIndices, 3u);
            triangles += mesh->mNumFaces;

            const aiMaterial* material = model.scene->mMaterials[mesh->mMaterialIndex];
            ASSERT_EQ(material->GetTextureCount(aiTextureType_DIFFUSE), 1u);
            aiString name;
            material->GetTexture(aiTextureType_DIFFUSE, 0, &name);
            EXPECT_STREQ(name.C_Str(), c.texture);
            for (aiTextureType unused : {aiTextureType_SPECULAR, aiTextureType_HEIGHT, aiTextureType_AMBIENT}) {
                EXPECT_EQ(material->GetTextureCount(unused), 0u);
            }

            int width = 0, height = 0, channels = 0;
            const std::string file = std::string(c.directory) + "/" + name.C_Str();
            unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 0);
            EXPECT_NE(pixels, nullptr) << file << ": " << stbi_failure_reason();
            EXPECT_TRUE(channels == 1 || channels == 3 || channels == 4) << channels << " channels";
            stbi_image_free(pixels);
        }
        EXPECT_LE(triangles, c.maxTriangles);
    }
}

// The game's own loader takes each model without a complaint: the only line it prints is the
// texture it opens, and the texture arrives with an image.
TEST(ModelContent, GameLoaderReadsEveryModelAndItsTexture) {
    gameWindow();
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStdout();
        const Model model(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("texturepath= ") + c.texture + "\n");
        ASSERT_EQ(model.meshes.size(), 1u);
        ASSERT_EQ(model.meshes[0].textures.size(), 1u);
        EXPECT_EQ(model.meshes[0].textures[0].kind, "texture_diffuse");
        int width = 0;
        glBindTexture(GL_TEXTURE_2D, model.meshes[0].textures[0].id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_GT(width, 0);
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
    const Imported earth("Models/Earth/Earth.obj");
    ASSERT_NE(earth.scene, nullptr);
    const std::vector<Triangle> triangles = earth.triangles();
    for (int x = -10; x <= 10; ++x) {
        for (int z = -10; z <= 10; ++z) {
            EXPECT_NEAR(surfaceHeight(triangles, x + 0.25f, z - 0.25f), 0.0f, 1e-4f) << "at " << x << ", " << z;
        }
    }
    EXPECT_NEAR(surfaceHeight(triangles, 10.25f, 10.25f), 0.0f, 1e-4f) << "the far corner of the area";
    const aiVector3D low = earth.lowest();
    const aiVector3D high = earth.highest();
    EXPECT_LE(high.y, 1e-4f);
    // A planet, not a floor: about as deep as it is wide.
    EXPECT_GT(high.y - low.y, 0.75f * (high.x - low.x));
}

// Trunks stand on a grid of spacing 2: a trunk is a column up to about 3 high, its foot just
// below the ground so that it never floats, and clear of its neighbours.
TEST(ModelContent, TrunksStandOnTheGroundAndFitTheirGridCell) {
    for (const char* path : {"Models/Trunk/Trunk.obj", "Models/AnimatedTrunk/AnimatedTrunk.dae"}) {
        SCOPED_TRACE(path);
        const Imported trunk(path);
        ASSERT_NE(trunk.scene, nullptr);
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
    const Imported player("Models/Player/Player.obj");
    ASSERT_NE(player.scene, nullptr);
    const aiVector3D low = player.lowest();
    const aiVector3D high = player.highest();
    EXPECT_NEAR(low.y, 0.0f, 0.02f);
    EXPECT_LT(high.x - low.x, 0.9f);
    EXPECT_LT(high.z - low.z, 0.9f);
    EXPECT_LT(high.y, 0.9f);
    EXPECT_NEAR(high.x, -low.x, 1e-3f) << "left and right should mirror";
    EXPECT_GT(high.z, -low.z + 0.05f);
}

}  // namespace
