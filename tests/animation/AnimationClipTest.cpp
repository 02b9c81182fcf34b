#include "animation/AnimationClip.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "ChannelBuilder.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "support/GlContext.h"
#include "support/Matrices.h"
#include "support/Paths.h"

namespace {

// skinned.dae: mesh bones Trunk (id 0) and Top (id 1); the first animation moves Top, top and
// Leaf over 2 s (2000 ticks at Assimp's 1000 per second); a second one moves Trunk only.
const std::string kSkinned = fixturePath("animation/skinned.dae");

class AnimationClipTest : public testing::Test {
protected:
    // The Model uploads its meshes.
    static void SetUpTestSuite() { gameWindow(); }
};

// What an import leaves in memory: a root node with one child per channel name, and one
// animation whose channels name those nodes.
std::unique_ptr<aiScene> makeScene(double ticksPerSecond, const std::vector<std::string>& channelNames) {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("Root");
    std::vector<aiNode*> children;
    for (const std::string& name : channelNames) children.push_back(new aiNode(name));
    scene->mRootNode->addChildren(static_cast<unsigned int>(children.size()), children.data());

    auto* animation = new aiAnimation();
    animation->mDuration = 10.0;
    animation->mTicksPerSecond = ticksPerSecond;
    animation->mNumChannels = static_cast<unsigned int>(channelNames.size());
    animation->mChannels = new aiNodeAnim*[channelNames.size()];
    for (std::size_t i = 0; i < channelNames.size(); ++i) {
        animation->mChannels[i] = makeChannel(channelNames[i], {{{0.0, {1, 0, 0}}}, {}, {}}).release();
    }
    scene->mNumAnimations = 1;
    scene->mAnimations = new aiAnimation* [1] { animation };
    return scene;
}

void expectSameTree(const NodeData& copy, const aiNode* file) {
    SCOPED_TRACE(file->mName.C_Str());
    EXPECT_EQ(copy.name, file->mName.C_Str());
    for (unsigned int row = 0; row < 4; ++row) {
        for (unsigned int column = 0; column < 4; ++column) {
            EXPECT_EQ(copy.transformation[column][row], file->mTransformation[row][column]);
        }
    }
    EXPECT_EQ(copy.childrenCount, static_cast<int>(file->mNumChildren));
    ASSERT_EQ(copy.children.size(), file->mNumChildren);
    for (unsigned int i = 0; i < file->mNumChildren; ++i)
        expectSameTree(copy.children[i], file->mChildren[i]);
}

TEST_F(AnimationClipTest, ReadsTheFirstAnimationOnly) {
    Model model(kSkinned);
    const AnimationClip clip(kSkinned, model);

    EXPECT_EQ(clip.duration, 2000.0f);
    EXPECT_EQ(clip.ticksPerSecond, 1000);
    ASSERT_EQ(clip.boneTracks.size(), 3u);
    for (const BoneTrack& track : clip.boneTracks) EXPECT_NE(track.name, "Trunk");
}

// Top is a mesh bone and keeps its id and offset; top (differing only in case) and Leaf are
// not, and join the table after the mesh bones with all-zero offsets, in channel order.
TEST_F(AnimationClipTest, GivesChannelsTheirBoneIdsAndAddsTheMissingOnes) {
    Model model(kSkinned);
    ASSERT_EQ(model.boneCount, 2);
    const BoneInfoTable meshBones = model.boneInfoTable;

    const AnimationClip clip(kSkinned, model);

    EXPECT_EQ(model.boneCount, 4);
    ASSERT_EQ(model.boneInfoTable.size(), 4u);
    for (const char* name : {"Trunk", "Top"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(model.boneInfoTable.at(name).id, meshBones.at(name).id);
        EXPECT_TRUE(
            matricesNear(model.boneInfoTable.at(name).offsetMatrix, meshBones.at(name).offsetMatrix, 0.0f));
    }
    EXPECT_EQ(model.boneInfoTable.at("top").id, 2);
    EXPECT_EQ(model.boneInfoTable.at("Leaf").id, 3);
    EXPECT_TRUE(matricesNear(model.boneInfoTable.at("top").offsetMatrix, glm::mat4(0.0f), 0.0f));
    EXPECT_TRUE(matricesNear(model.boneInfoTable.at("Leaf").offsetMatrix, glm::mat4(0.0f), 0.0f));

    ASSERT_EQ(clip.boneTracks.size(), 3u);
    const std::pair<const char*, int> kTracks[] = {{"Top", 1}, {"top", 2}, {"Leaf", 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(clip.boneTracks[i].name, kTracks[i].first);
        EXPECT_EQ(clip.boneTracks[i].id, kTracks[i].second);
    }
    ASSERT_EQ(clip.boneInfoTable.size(), 4u);
    for (const auto& [name, bone] : model.boneInfoTable) {
        SCOPED_TRACE(name);
        ASSERT_EQ(clip.boneInfoTable.count(name), 1u);
        EXPECT_EQ(clip.boneInfoTable.at(name).id, bone.id);
    }
}

TEST_F(AnimationClipTest, CopiesTheNodeTreeAsTheFileHasIt) {
    Model model(kSkinned);
    const AnimationClip clip(kSkinned, model);

    Assimp::Importer importer;
    const aiScene* file = importer.ReadFile(kSkinned, kClipImportFlags);
    ASSERT_NE(file, nullptr);
    expectSameTree(clip.rootNode, file->mRootNode);

    // Scene / Armature / Trunk: the file's row "1 0 0 2" puts the translation into column 3.
    const NodeData& trunk = clip.rootNode.children.at(0).children.at(0);
    EXPECT_EQ(trunk.name, "Trunk");
    EXPECT_TRUE(
        matricesNear(trunk.transformation, glm::translate(glm::mat4(1.0f), glm::vec3(2, 3, 4)), 0.0f));
    const NodeData& top = trunk.children.at(0).children.at(0);
    EXPECT_EQ(top.name, "top");
    EXPECT_EQ(top.childrenCount, 0);
    EXPECT_TRUE(top.children.empty());
}

struct BadFile {
    const char* what;
    std::string path;
    std::string problem;
};

// Reported in one line; the clip stays empty, the model's table untouched, and an animator
// playing the clip keeps every matrix at the identity.
TEST_F(AnimationClipTest, ReportsAFileItCannotUseAndStaysEmpty) {
    const std::string missing = fixturePath("animation/missing.dae");
    const BadFile kBadFiles[] = {
        {"missing", missing, "Unable to open file \"" + missing + "\"."},
        {"malformed", fixturePath("animation/broken.dae"), "Unable to read file, malformed XML"},
        {"no animation", fixturePath("animation/still.dae"), "the scene has no animation"},
    };
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        Model model(kSkinned);

        testing::internal::CaptureStdout();
        AnimationClip clip(bad.path, model);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "ERROR::ANIMATION:: " + bad.path + ": " + bad.problem + "\n");

        EXPECT_EQ(clip.duration, 0.0f);
        EXPECT_EQ(clip.ticksPerSecond, 0);
        EXPECT_TRUE(clip.boneTracks.empty());
        EXPECT_TRUE(clip.rootNode.name.empty());
        EXPECT_TRUE(clip.rootNode.children.empty());
        EXPECT_TRUE(clip.boneInfoTable.empty());
        EXPECT_EQ(model.boneCount, 2);
        EXPECT_EQ(model.boneInfoTable.size(), 2u);

        Animator animator(&clip);
        animator.updateAnimation(0.04f);
        EXPECT_EQ(animator.currentTime, 0.0f);
        for (const glm::mat4& m : animator.finalBoneMatrices)
            EXPECT_TRUE(matricesNear(m, glm::mat4(1.0f), 0.0f));
    }
}

TEST_F(AnimationClipTest, ReportsASceneWithoutRootNode) {
    Model model(kSkinned);
    const std::unique_ptr<aiScene> scene = makeScene(25.0, {"Leaf"});
    delete scene->mRootNode;
    scene->mRootNode = nullptr;

    AnimationClip clip;
    testing::internal::CaptureStdout();
    clip.readScene(*scene, "memory", model);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR::ANIMATION:: memory: the scene has no root node\n");
    EXPECT_TRUE(clip.boneTracks.empty());
    EXPECT_EQ(clip.duration, 0.0f);
    EXPECT_EQ(model.boneCount, 2);
}

// Assimp's COLLADA reader always gives 1000 ticks per second, so the speeds come in memory.
// Truncation goes toward zero; a speed that fits no int would be undefined to cast and plays as 0.
TEST_F(AnimationClipTest, TruncatesTheSpeedTowardZero) {
    const std::pair<double, int> kSpeeds[] = {
        {25.0, 25},
        {29.97, 29},
        {0.5, 0},
        {-2.5, -2},
        {1e12, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    Model model(kSkinned);
    for (const auto& [fileSpeed, speed] : kSpeeds) {
        SCOPED_TRACE(fileSpeed);
        AnimationClip clip;
        clip.readScene(*makeScene(fileSpeed, {"Leaf"}), "memory", model);
        EXPECT_EQ(clip.ticksPerSecond, speed);
        EXPECT_EQ(clip.duration, 10.0f);
    }
}

// One table entry, two tracks with its id; the first is the one found. Case matters.
TEST_F(AnimationClipTest, ADuplicatedChannelNameAddsOneBoneAndTwoTracks) {
    Model model(kSkinned);
    AnimationClip clip;
    clip.readScene(*makeScene(25.0, {"Twin", "Top", "Twin"}), "memory", model);

    EXPECT_EQ(model.boneCount, 3);
    EXPECT_EQ(model.boneInfoTable.at("Twin").id, 2);
    ASSERT_EQ(clip.boneTracks.size(), 3u);
    EXPECT_EQ(clip.boneTracks[0].id, 2);
    EXPECT_EQ(clip.boneTracks[1].id, 1);
    EXPECT_EQ(clip.boneTracks[2].id, 2);
    EXPECT_EQ(clip.findBoneTrack("Twin"), &clip.boneTracks[0]);
    EXPECT_EQ(clip.findBoneTrack("Top"), &clip.boneTracks[1]);
    EXPECT_EQ(clip.findBoneTrack("twin"), nullptr);
    EXPECT_EQ(clip.findBoneTrack("Twin2"), nullptr);
}

// The model's 2 mesh bones and the animation's new names together: up to 100 fit the
// animator; past that the file is reported once, the bones are kept in the table, and the
// animator poses ids 0 to 99 and skips the rest.
TEST_F(AnimationClipTest, ReportsMoreBonesThanTheAnimatorHasMatrices) {
    const std::pair<int, std::string> kCases[] = {
        {98, ""},
        {99, "ERROR::ANIMATION:: memory: 101 bones, only ids 0 to 99 are animated\n"},
    };
    for (const auto& [channels, report] : kCases) {
        SCOPED_TRACE(channels);
        Model model(kSkinned);
        std::vector<std::string> names;
        for (int i = 0; i < channels; ++i) names.push_back("Bone" + std::to_string(i));
        AnimationClip clip;

        testing::internal::CaptureStdout();
        clip.readScene(*makeScene(25.0, names), "memory", model);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), report);
        EXPECT_EQ(model.boneCount, channels + 2);
        EXPECT_EQ(clip.boneTracks.back().id, channels + 1);

        Animator animator(&clip);
        animator.updateAnimation(0.04f);
        // Bone97 has id 99: its track's T(1,0,0) times its zero offset.
        EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[99], glm::mat4(0.0f), 0.0f));
        EXPECT_EQ(animator.finalBoneMatrices.size(), 100u);
    }
}

}  // namespace
