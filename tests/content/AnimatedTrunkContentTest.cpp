// The animated trunk's COLLADA file as the game reads it twice: once as a skinned Model (the
// Model's flags) and once for its first animation (aiProcess_Triangulate only).
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "support/GlContext.h"

namespace {

const char* const kPath = "Models/AnimatedTrunk/AnimatedTrunk.dae";
constexpr unsigned int kModelFlags = 0x49;
constexpr unsigned int kClipFlags = aiProcess_Triangulate;

const aiMesh* onlyMesh(const aiScene* scene) {
    return scene && scene->mNumMeshes == 1 ? scene->mMeshes[0] : nullptr;
}

TEST(AnimatedTrunkContent, SkinGivesEveryVertexAtMostFourWeightsSummingToOne) {
    Assimp::Importer importer;
    const aiMesh* mesh = onlyMesh(importer.ReadFile(kPath, kModelFlags));
    ASSERT_NE(mesh, nullptr) << importer.GetErrorString();
    ASSERT_GE(mesh->mNumBones, 2u);
    std::vector<float> sums(mesh->mNumVertices, 0.0f);
    std::vector<int> influences(mesh->mNumVertices, 0);
    for (unsigned int b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        SCOPED_TRACE(bone->mName.C_Str());
        EXPECT_GT(bone->mNumWeights, 0u);
        for (unsigned int w = 0; w < bone->mNumWeights; ++w) {
            ASSERT_LT(bone->mWeights[w].mVertexId, mesh->mNumVertices);
            sums[bone->mWeights[w].mVertexId] += bone->mWeights[w].mWeight;
            ++influences[bone->mWeights[w].mVertexId];
        }
    }
    for (unsigned int v = 0; v < mesh->mNumVertices; ++v) {
        ASSERT_NEAR(sums[v], 1.0f, 1e-4f) << "vertex " << v;
        ASSERT_LE(influences[v], 4) << "vertex " << v << ": the game keeps four bone slots";
    }
}

// The clip must name joints that exist in the node tree and that the Model already knows as
// bones: an animated node that is no bone would get an all-zero offset matrix. Bones and
// animated nodes share the game's 100 bone matrices.
TEST(AnimatedTrunkContent, FirstAnimationDrivesTheSkinsJointsAndPlays) {
    Assimp::Importer modelImporter;
    const aiMesh* mesh = onlyMesh(modelImporter.ReadFile(kPath, kModelFlags));
    ASSERT_NE(mesh, nullptr);
    std::set<std::string> names;
    for (unsigned int b = 0; b < mesh->mNumBones; ++b) names.insert(mesh->mBones[b]->mName.C_Str());
    const std::set<std::string> bones = names;

    Assimp::Importer clipImporter;
    const aiScene* scene = clipImporter.ReadFile(kPath, kClipFlags);
    ASSERT_NE(scene, nullptr) << clipImporter.GetErrorString();
    ASSERT_NE(scene->mRootNode, nullptr);
    ASSERT_GE(scene->mNumAnimations, 1u);
    const aiAnimation* clip = scene->mAnimations[0];
    EXPECT_GT(static_cast<float>(clip->mDuration), 0.0f);
    EXPECT_GE(static_cast<int>(clip->mTicksPerSecond), 1) << "the game truncates the speed";
    ASSERT_GE(clip->mNumChannels, 1u);
    for (unsigned int c = 0; c < clip->mNumChannels; ++c) {
        const std::string node = clip->mChannels[c]->mNodeName.C_Str();
        SCOPED_TRACE(node);
        EXPECT_NE(scene->mRootNode->FindNode(node.c_str()), nullptr);
        EXPECT_EQ(bones.count(node), 1u);
        names.insert(node);
    }
    EXPECT_LE(names.size(), 100u);
}

bool sameKey(const aiVector3D& a, const aiVector3D& b) { return (a - b).Length() < 1e-4f; }
bool sameKey(const aiQuaternion& a, const aiQuaternion& b) {
    const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    return std::fabs(std::fabs(d) - 1.0f) < 1e-5f;  // q and -q are the same turn
}

TEST(AnimatedTrunkContent, LoopEndsWhereItStarts) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(kPath, kClipFlags);
    ASSERT_TRUE(scene && scene->mNumAnimations >= 1);
    const aiAnimation* clip = scene->mAnimations[0];
    for (unsigned int c = 0; c < clip->mNumChannels; ++c) {
        const aiNodeAnim* ch = clip->mChannels[c];
        SCOPED_TRACE(ch->mNodeName.C_Str());
        ASSERT_GE(ch->mNumRotationKeys, 2u);
        EXPECT_EQ(ch->mRotationKeys[0].mTime, 0.0);
        EXPECT_NEAR(ch->mRotationKeys[ch->mNumRotationKeys - 1].mTime, clip->mDuration, 1e-3);
        EXPECT_TRUE(sameKey(ch->mRotationKeys[0].mValue, ch->mRotationKeys[ch->mNumRotationKeys - 1].mValue));
        EXPECT_TRUE(sameKey(ch->mPositionKeys[0].mValue, ch->mPositionKeys[ch->mNumPositionKeys - 1].mValue));
        EXPECT_TRUE(sameKey(ch->mScalingKeys[0].mValue, ch->mScalingKeys[ch->mNumScalingKeys - 1].mValue));
    }
}

// The pose at one key, as the game's animator builds it: each node's key transform (or its
// own, when it has no channel) chained from the root, times the bone's offset matrix.
void posedBones(const aiNode* node, const aiAnimation* clip, unsigned int key, const aiMatrix4x4& parent,
                const std::map<std::string, aiMatrix4x4>& offsets, std::map<std::string, aiMatrix4x4>* out) {
    aiMatrix4x4 local = node->mTransformation;
    for (unsigned int c = 0; c < clip->mNumChannels; ++c) {
        const aiNodeAnim* ch = clip->mChannels[c];
        if (ch->mNodeName != node->mName) continue;
        const aiVector3D& s = ch->mScalingKeys[std::min(key, ch->mNumScalingKeys - 1)].mValue;
        const aiQuaternion& r = ch->mRotationKeys[std::min(key, ch->mNumRotationKeys - 1)].mValue;
        const aiVector3D& t = ch->mPositionKeys[std::min(key, ch->mNumPositionKeys - 1)].mValue;
        local = aiMatrix4x4(s, r, t);
    }
    const aiMatrix4x4 global = parent * local;
    const auto offset = offsets.find(node->mName.C_Str());
    if (offset != offsets.end()) (*out)[offset->first] = global * offset->second;
    for (unsigned int i = 0; i < node->mNumChildren; ++i) posedBones(node->mChildren[i], clip, key, global, offsets, out);
}

// Skinned through every key, the trunk keeps its foot planted and stays upright, while its
// crown visibly sways: the skeleton, the inverse bind matrices and the keys agree.
TEST(AnimatedTrunkContent, SwayKeepsTheFootPlantedAndMovesTheCrown) {
    Assimp::Importer modelImporter;
    const aiMesh* mesh = onlyMesh(modelImporter.ReadFile(kPath, kModelFlags));
    ASSERT_NE(mesh, nullptr);
    std::map<std::string, aiMatrix4x4> offsets;
    for (unsigned int b = 0; b < mesh->mNumBones; ++b) offsets[mesh->mBones[b]->mName.C_Str()] = mesh->mBones[b]->mOffsetMatrix;

    Assimp::Importer clipImporter;
    const aiScene* scene = clipImporter.ReadFile(kPath, kClipFlags);
    ASSERT_TRUE(scene && scene->mNumAnimations >= 1);
    const aiAnimation* clip = scene->mAnimations[0];

    float footDrift = 0.0f;
    float crownSway = 0.0f;
    float lowestCrown = 1e9f;
    for (unsigned int key = 0; key < clip->mChannels[0]->mNumRotationKeys; ++key) {
        std::map<std::string, aiMatrix4x4> pose;
        posedBones(scene->mRootNode, clip, key, aiMatrix4x4(), offsets, &pose);
        std::vector<aiVector3D> skinned(mesh->mNumVertices, aiVector3D(0.0f, 0.0f, 0.0f));
        for (unsigned int b = 0; b < mesh->mNumBones; ++b) {
            const aiBone* bone = mesh->mBones[b];
            for (unsigned int w = 0; w < bone->mNumWeights; ++w) {
                const unsigned int v = bone->mWeights[w].mVertexId;
                skinned[v] += (pose[bone->mName.C_Str()] * mesh->mVertices[v]) * bone->mWeights[w].mWeight;
            }
        }
        float crown = -1e9f;
        for (unsigned int v = 0; v < mesh->mNumVertices; ++v) {
            const float moved = (skinned[v] - mesh->mVertices[v]).Length();
            if (mesh->mVertices[v].y <= 0.05f) footDrift = std::max(footDrift, moved);
            if (mesh->mVertices[v].y >= 2.0f) crownSway = std::max(crownSway, moved);
            crown = std::max(crown, skinned[v].y);
        }
        lowestCrown = std::min(lowestCrown, crown);
    }
    EXPECT_LT(footDrift, 0.1f);
    EXPECT_GT(crownSway, 0.2f);
    EXPECT_GT(lowestCrown, 2.4f);
}

// Through the game's own classes: the clip finds every animated joint among the Model's bones
// (so it adds none with an all-zero offset), and a played frame poses every bone.
TEST(AnimatedTrunkContent, GamePlaysTheClipOnTheModelsOwnBones) {
    gameWindow();
    testing::internal::CaptureStdout();
    Model model(kPath);
    const int meshBones = model.boneCount;
    AnimationClip clip(kPath, model);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "texturepath= AnimatedTrunk.png\n");
    EXPECT_GE(meshBones, 2);
    EXPECT_EQ(model.boneCount, meshBones);
    EXPECT_GT(clip.duration, 0.0f);
    EXPECT_GE(clip.ticksPerSecond, 1);
    ASSERT_FALSE(clip.boneTracks.empty());

    Animator animator(&clip);
    animator.updateAnimation(0.7f);
    const glm::mat4 identity(1.0f);
    for (int id = 0; id < meshBones; ++id) {
        SCOPED_TRACE(id);
        const glm::mat4& m = animator.finalBoneMatrices[id];
        for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite(glm::value_ptr(m)[k]));
        EXPECT_NE(m, identity) << "a bone the clip does not pose";
    }
}

}  // namespace
