// The animated trunk's COLLADA file as the game reads it: a skinned Model, then its first
// animation as an AnimationClip on that Model, played by an Animator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "support/GlContext.h"

namespace {

const char* const kPath = "Models/AnimatedTrunk/AnimatedTrunk.dae";

// The trunk's Model and clip, read as the game reads them. meshBones is the Model's bone count
// before the clip added any.
struct Trunk {
    GLFWwindow* window = gameWindow();  // the Model uploads into the GL context
    Model model{kPath};
    int meshBones = model.boneCount;
    AnimationClip clip{kPath, model};
};

bool inTree(const NodeData& node, const std::string& name) {
    if (node.name == name) return true;
    return std::any_of(node.children.begin(), node.children.end(),
                       [&](const NodeData& child) { return inTree(child, name); });
}

TEST(AnimatedTrunkContent, SkinGivesEveryVertexAtMostFourWeightsSummingToOne) {
    const Trunk trunk;
    ASSERT_EQ(trunk.model.meshes.size(), 1u);
    ASSERT_GE(trunk.meshBones, 2);
    // A fifth influence would find no free slot and be dropped, leaving the sum short of one.
    std::vector<int> influences(trunk.meshBones, 0);
    const std::vector<Vertex>& vertices = trunk.model.meshes[0].vertices;
    for (size_t v = 0; v < vertices.size(); ++v) {
        float sum = 0.0f;
        for (int slot = 0; slot < kBoneSlotsPerVertex; ++slot) {
            const int id = vertices[v].boneIds[slot];
            if (id < 0) continue;
            ASSERT_LT(id, trunk.meshBones) << "vertex " << v;
            sum += vertices[v].boneWeights[slot];
            ++influences[id];
        }
        ASSERT_NEAR(sum, 1.0f, 1e-4f) << "vertex " << v;
    }
    for (int id = 0; id < trunk.meshBones; ++id)
        EXPECT_GT(influences[id], 0) << "bone " << id << " moves nothing";
}

// The clip drives joints of the node tree that the Model already knows as bones (an animated
// node that is no bone would join with an all-zero offset matrix), within the game's 100 bone
// matrices, and a played frame poses every bone.
TEST(AnimatedTrunkContent, FirstAnimationDrivesTheSkinsJointsAndPlays) {
    testing::internal::CaptureStdout();
    Trunk trunk;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "texturepath= AnimatedTrunk.png\n");
    EXPECT_EQ(trunk.model.boneCount, trunk.meshBones) << "the clip added bones of its own";
    EXPECT_LE(trunk.model.boneCount, kMaxBones);
    EXPECT_GT(trunk.clip.duration, 0.0f);
    EXPECT_GE(trunk.clip.ticksPerSecond, 1);
    ASSERT_FALSE(trunk.clip.boneTracks.empty());
    for (const BoneTrack& track : trunk.clip.boneTracks) {
        SCOPED_TRACE(track.name);
        EXPECT_TRUE(inTree(trunk.clip.rootNode, track.name));
        EXPECT_LT(track.id, trunk.meshBones);
    }

    Animator animator(&trunk.clip);
    animator.updateAnimation(0.7f);
    for (int id = 0; id < trunk.meshBones; ++id) {
        SCOPED_TRACE(id);
        const glm::mat4& m = animator.finalBoneMatrices[id];
        for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite(glm::value_ptr(m)[k]));
        EXPECT_NE(m, glm::mat4(1.0f)) << "a bone the clip does not pose";
    }
}

template <typename Key, typename Same>
void expectLoop(const std::vector<Key>& keys, Same same, const char* kind) {
    SCOPED_TRACE(kind);
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(same(keys.front(), keys.back()));
}

TEST(AnimatedTrunkContent, LoopEndsWhereItStarts) {
    const Trunk trunk;
    for (const BoneTrack& track : trunk.clip.boneTracks) {
        SCOPED_TRACE(track.name);
        ASSERT_GE(track.rotations.size(), 2u);
        EXPECT_EQ(track.rotations.front().timeStamp, 0.0f);
        EXPECT_NEAR(track.rotations.back().timeStamp, trunk.clip.duration, 1e-3f);
        expectLoop(
            track.positions,
            [](const KeyPosition& a, const KeyPosition& b) {
                return glm::distance(a.position, b.position) < 1e-4f;
            },
            "positions");
        // q and -q are the same turn.
        expectLoop(
            track.rotations,
            [](const KeyRotation& a, const KeyRotation& b) {
                return std::fabs(std::fabs(glm::dot(a.orientation, b.orientation)) - 1.0f) < 1e-5f;
            },
            "rotations");
        expectLoop(
            track.scales,
            [](const KeyScale& a, const KeyScale& b) { return glm::distance(a.scale, b.scale) < 1e-4f; },
            "scales");
    }
}

// Skinned through every key of the clip, as the game's animator poses it and the scene shaders
// blend it, the trunk keeps its foot planted and stays upright, while its crown visibly sways: the
// skeleton, the inverse bind matrices and the keys agree.
TEST(AnimatedTrunkContent, SwayKeepsTheFootPlantedAndMovesTheCrown) {
    Trunk trunk;
    ASSERT_EQ(trunk.model.meshes.size(), 1u);
    ASSERT_FALSE(trunk.clip.boneTracks.empty());
    const std::vector<Vertex>& vertices = trunk.model.meshes[0].vertices;
    Animator animator(&trunk.clip);

    float footDrift = 0.0f;
    float crownSway = 0.0f;
    float lowestCrown = 1e9f;
    for (const KeyRotation& key : trunk.clip.boneTracks[0].rotations) {
        animator.currentTime = key.timeStamp;
        animator.calculateBoneTransform(trunk.clip.rootNode, glm::mat4(1.0f));
        float crown = -1e9f;
        for (const Vertex& vertex : vertices) {
            // The vertex shader's skinning done again here, on purpose: a reference apart from the GL.
            glm::vec4 skinned(0.0f);
            for (int slot = 0; slot < kBoneSlotsPerVertex; ++slot) {
                if (vertex.boneIds[slot] < 0) continue;
                skinned += vertex.boneWeights[slot] * (animator.finalBoneMatrices[vertex.boneIds[slot]] *
                                                       glm::vec4(vertex.position, 1.0f));
            }
            const float moved = glm::distance(glm::vec3(skinned), vertex.position);
            if (vertex.position.y <= 0.05f) footDrift = std::max(footDrift, moved);
            if (vertex.position.y >= 2.0f) crownSway = std::max(crownSway, moved);
            crown = std::max(crown, skinned.y);
        }
        lowestCrown = std::min(lowestCrown, crown);
    }
    EXPECT_LT(footDrift, 0.1f);
    EXPECT_GT(crownSway, 0.2f);
    EXPECT_GT(lowestCrown, 2.4f);
}

}  // namespace
