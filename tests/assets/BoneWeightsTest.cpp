/*
 * Follows bone data from an Assimp mesh into two places: the fixed id and weight slots of each
 * vertex, and the model's table from bone name to id and offset matrix. The slot functions and the
 * matrix conversion are tested on their own, then a whole Collada import, and last
 * Model::assignBoneWeights on meshes put together by hand. Expected weights are compared exactly,
 * since influences are stored as they arrive. Tests that construct a Model ask for the game window
 * first, because its meshes live in the GL context.
 */
#include <gtest/gtest.h>

#include <assimp/mesh.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/AssimpConvert.h"
#include "assets/BoneInfo.h"
#include "assets/Model.h"
#include "support/GlContext.h"
#include "support/Matrices.h"
#include "support/Paths.h"

namespace {

// Vectors instead of the raw arrays, so that EXPECT_EQ compares contents and prints all the slots
// on a mismatch.
struct Slots {
    std::vector<int> ids;
    std::vector<float> weights;
};

Slots slotsOf(const Vertex& v) {
    return {std::vector<int>(v.boneIds, v.boneIds + kBoneSlotsPerVertex),
            std::vector<float>(v.boneWeights, v.boneWeights + kBoneSlotsPerVertex)};
}

void expectSlots(const Vertex& v, const Slots& want, const std::string& where) {
    const Slots got = slotsOf(v);
    EXPECT_EQ(got.ids, want.ids) << where;
    EXPECT_EQ(got.weights, want.weights) << where;
}

TEST(BoneSlots, ResetFreesAllFourAndInfluencesFillThemInArrivalOrder) {
    Vertex v;
    // Garbage in every byte: on a zeroed vertex, a weight that the reset forgot to write would
    // still read as 0.
    std::memset(&v, 0x7f, sizeof(v));
    resetBoneSlots(v);
    expectSlots(v, {{-1, -1, -1, -1}, {0, 0, 0, 0}}, "after reset");

    // A slot is free when its id is -1, not when its weight is 0, so bone 2 keeps the second one.
    // Bone 4 comes twice and gets two slots, not one of 0.75. Bone 9 takes the last, and bone 1 is
    // lost although its weight is the largest.
    addBoneInfluence(v, 4, 0.5f);
    addBoneInfluence(v, 2, 0.0f);
    addBoneInfluence(v, 4, 0.25f);
    addBoneInfluence(v, 9, 0.125f);
    addBoneInfluence(v, 1, 0.75f);
    expectSlots(v, {{4, 2, 4, 9}, {0.5f, 0.0f, 0.25f, 0.125f}}, "the fifth is dropped");
}

TEST(AssimpConvert, KeepsTheMatrixWhileChangingItsStorageOrder) {
    aiMatrix4x4 moved;
    aiMatrix4x4::Translation(aiVector3D(1.0f, 2.0f, 3.0f), moved);
    EXPECT_EQ(toGlm(moved), translation(1.0f, 2.0f, 3.0f));

    // A conversion that forgot to transpose would turn the product into b * a, and these two
    // matrices do not commute: the top left element is 5 for a * b but 11 for b * a. Small whole
    // numbers keep the float results exact.
    const aiMatrix4x4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const aiMatrix4x4 b(2, 0, 1, 0, 0, 3, 0, 1, 1, 0, 4, 0, 0, 1, 0, 5);
    EXPECT_EQ(toGlm(a * b), toGlm(a) * toGlm(b)) << "the same product in both libraries";
    EXPECT_EQ(toGlm(a)[0][1], 5.0f) << "column 0, row 1 is Assimp's b1";
}

// The fixture's two skinned triangles: Body under J0..J5, Arm under J0 and J6.
TEST(BoneWeights, SkinnedColladaFillsTheTableAndTheSlots) {
    ASSERT_NE(gameWindow(), nullptr);
    testing::internal::CaptureStdout();
    const Model model(fixturePath("assets/skinned.dae"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(model.meshes.size(), 2u);

    // Ids follow the first appearance of a name across all meshes: Body hands out 0 to 5, then Arm
    // finds J0 present and adds only J6.
    struct Bone {
        const char* name;
        int id;
        glm::mat4 offset;
    };
    // J0's offset is Body's; Arm's inverse bind matrix for it (a translation by 100) is ignored.
    const Bone bones[] = {
        {"J0", 0, translation(1, -1, 0.5f)}, {"J1", 1, translation(2, -2, 1)},
        {"J2", 2, translation(3, -3, 1.5f)}, {"J3", 3, translation(4, -4, 2)},
        {"J4", 4, translation(5, -5, 2.5f)}, {"J5", 5, translation(6, -6, 3)},
        {"J6", 6, translation(7, -7, 3.5f)},
    };
    EXPECT_EQ(model.boneCount, 7);
    ASSERT_EQ(model.boneInfoTable.size(), 7u);
    for (const Bone& bone : bones) {
        const auto entry = model.boneInfoTable.find(bone.name);
        ASSERT_NE(entry, model.boneInfoTable.end()) << bone.name;
        EXPECT_EQ(entry->second.id, bone.id) << bone.name;
        EXPECT_EQ(entry->second.offsetMatrix, bone.offset) << bone.name;
    }

    // Nothing is rescaled: vertex 0 keeps 0.1 + 0.2 + 0.3 + 0.15 = 0.75 of its full weight.
    const Slots body[] = {
        {{0, 1, 2, 3}, {0.1f, 0.2f, 0.3f, 0.15f}},  // five joints: J4 (0.25) is lost
        {{5, 5, -1, -1}, {0.4f, 0.6f, 0, 0}},       // listed twice by J5
        {{1, -1, -1, -1}, {1.0f, 0, 0, 0}},
    };
    // Slots hold the ids of the model's table, so J0 is 0 here just as in Body.
    const Slots arm[] = {
        {{6, -1, -1, -1}, {1.0f, 0, 0, 0}},
        {{0, -1, -1, -1}, {0.5f, 0, 0, 0}},
        {{0, -1, -1, -1}, {0.5f, 0, 0, 0}},
    };
    for (int v = 0; v < 3; ++v) {
        expectSlots(model.meshes[0].vertices[v], body[v], "Body vertex " + std::to_string(v));
        expectSlots(model.meshes[1].vertices[v], arm[v], "Arm vertex " + std::to_string(v));
    }
}

// The importer drops zero weights and empty bones, so these meshes are built in memory.
class InMemoryBones : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gameWindow(), nullptr);
        // A model without meshes to receive the bones; its failed import prints one line.
        testing::internal::CaptureStdout();
        model = std::make_unique<Model>(fixturePath("assets/absent.obj"));
        testing::internal::GetCapturedStdout();
        // Two vertices make 2 the first vertex id out of range.
        vertices.resize(2);
        for (Vertex& v : vertices) {
            resetBoneSlots(v);
        }
    }

    // Each weight is written as a vertex id and then its value, the member order of
    // aiVertexWeight.
    struct BoneSpec {
        const char* name;
        std::vector<aiVertexWeight> weights;
    };
    // The caller owns the bone until setBones hands it to a mesh. An empty list leaves mWeights
    // null. The array comes from new[] because aiBone's destructor releases it with delete[].
    static aiBone* makeBone(const BoneSpec& spec) {
        auto* bone = new aiBone();
        bone->mName = aiString(spec.name);
        bone->mNumWeights = static_cast<unsigned int>(spec.weights.size());
        if (!spec.weights.empty()) {
            bone->mWeights = new aiVertexWeight[spec.weights.size()];
            std::copy(spec.weights.begin(), spec.weights.end(), bone->mWeights);
        }
        return bone;
    }
    // The mesh owns (and deletes) its bones.
    static void setBones(aiMesh& mesh, const std::vector<aiBone*>& bones) {
        mesh.mNumBones = static_cast<unsigned int>(bones.size());
        mesh.mBones = new aiBone*[bones.size()];
        std::copy(bones.begin(), bones.end(), mesh.mBones);
    }

    std::unique_ptr<Model> model;
    std::vector<Vertex> vertices;
};

TEST_F(InMemoryBones, ZeroWeightsEmptyBonesAndStrayVertexIds) {
    aiMesh mesh;
    // Stray lists its two bad ids before the good one, so a loop that stopped at the first bad id
    // would lose the 0.5 for vertex 1.
    setBones(mesh,
             {makeBone({"Zero", {{0, 0.0f}}}), makeBone({"Empty", {}}),
              makeBone({"Stray", {{2, 1.0f}, {1000, 1.0f}, {1, 0.5f}}}), makeBone({"After", {{0, 0.75f}}})});
    model->assignBoneWeights(vertices, &mesh);

    // A bone is registered whether or not it moves a vertex: Empty uses up id 1, which is why
    // After gets 3.
    EXPECT_EQ(model->boneCount, 4);
    const std::pair<const char*, int> ids[] = {{"Zero", 0}, {"Empty", 1}, {"Stray", 2}, {"After", 3}};
    for (const auto& [name, id] : ids) {
        ASSERT_EQ(model->boneInfoTable.count(name), 1u) << name;
        EXPECT_EQ(model->boneInfoTable.at(name).id, id) << name;
    }
    expectSlots(vertices[0], {{0, 3, -1, -1}, {0.0f, 0.75f, 0, 0}}, "a zero weight takes a slot");
    expectSlots(vertices[1], {{2, -1, -1, -1}, {0.5f, 0, 0, 0}}, "ids 2 and 1000 are past the two vertices");
}

TEST_F(InMemoryBones, AbsentBoneDataIsSkippedNotRead) {
    aiMesh noBones;
    model->assignBoneWeights(vertices, &noBones);

    aiMesh countWithoutArray;
    // Three bones are announced while mBones stays null, so going by the count alone would read
    // through a null pointer.
    countWithoutArray.mNumBones = 3;
    model->assignBoneWeights(vertices, &countWithoutArray);
    EXPECT_EQ(model->boneCount, 0);
    EXPECT_TRUE(model->boneInfoTable.empty());

    aiMesh holes;
    aiBone* weightless = makeBone({"Weightless", {}});
    weightless->mNumWeights = 2;  // a count with no weights behind it
    setBones(holes, {nullptr, weightless, makeBone({"Real", {{1, 0.25f}}})});
    model->assignBoneWeights(vertices, &holes);
    // The null entry uses up no id, so Weightless gets 0 and Real gets 1.
    EXPECT_EQ(model->boneCount, 2);
    EXPECT_EQ(model->boneInfoTable.at("Weightless").id, 0);
    EXPECT_EQ(model->boneInfoTable.at("Real").id, 1);
    expectSlots(vertices[0], {{-1, -1, -1, -1}, {0, 0, 0, 0}}, "vertex 0");
    expectSlots(vertices[1], {{1, -1, -1, -1}, {0.25f, 0, 0, 0}}, "vertex 1");
}

}  // namespace
