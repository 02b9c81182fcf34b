#include "animation/AnimatedTrunk.h"

#include <filesystem>
#include <string>

#include <glad/gl.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Matrices.h"
#include "support/Paths.h"
#include "support/Picture.h"
#include "support/ScratchDirectory.h"
#include "world/Registry.h"

namespace {

namespace fs = std::filesystem;

// A matrix the program must use, as it holds it.
glm::mat4 activeMat4Uniform(unsigned int program, const std::string& name) {
    EXPECT_TRUE(isActiveUniform(program, name.c_str())) << name;
    return mat4Uniform(program, name.c_str());
}

// The trunk reads "Models/AnimatedTrunk/AnimatedTrunk.dae" from the working directory: each test
// builds it in a scratch directory that holds the skinned fixture at that path, so the shipped
// model does not matter. The test owns what the trunk put into the registry slots.
class AnimatedTrunkTest : public testing::Test {
protected:
    static void SetUpTestSuite() { gameWindow(); }

    void SetUp() override {
        fs::create_directories(scratch.path() / "Models/AnimatedTrunk");
        fs::copy_file(fixturePath("animation/skinned.dae"),
                      scratch.path() / "Models/AnimatedTrunk/AnimatedTrunk.dae");
        const fs::path home = fs::current_path();
        fs::current_path(scratch.path());
        trunk = new AnimatedTrunk();
        fs::current_path(home);
    }
    void TearDown() override {
        delete trunk;
        delete animatedTrunkAnimator;
        delete animatedTrunkClip;
        delete animatedTrunkModel;
        animatedTrunkAnimator = nullptr;
        animatedTrunkClip = nullptr;
        animatedTrunkModel = nullptr;
    }

    const ScratchDirectory scratch;
    AnimatedTrunk* trunk = nullptr;
};

TEST_F(AnimatedTrunkTest, LoadsModelClipAndAnimatorAndStandsInTheFreeCell) {
    EXPECT_EQ(trunk->position, glm::vec3(4.0f, 0.0f, -6.0f));
    ASSERT_NE(animatedTrunkModel, nullptr);
    ASSERT_NE(animatedTrunkClip, nullptr);
    ASSERT_NE(animatedTrunkAnimator, nullptr);
    EXPECT_EQ(animatedTrunkModel->meshes.size(), 1u);
    // The clip read the same file and extended this model's two mesh bones by top and Leaf.
    EXPECT_EQ(animatedTrunkModel->boneCount, 4);
    EXPECT_EQ(animatedTrunkClip->duration, 2000.0f);
    EXPECT_EQ(animatedTrunkClip->boneTracks.size(), 3u);
    EXPECT_EQ(animatedTrunkAnimator->currentAnimation, animatedTrunkClip);
    EXPECT_EQ(animatedTrunkAnimator->currentTime, 0.0f);
}

// Top (bone 1) rests at T(0,1,0) under Trunk's T(2,3,4), and its offset undoes exactly that; its
// key goes from y 1 at 0 s to y 3 at 2 s, so a quarter second lifts its matrix by 0.25.
TEST_F(AnimatedTrunkTest, UpdateAdvancesTheAnimationButNeverMovesTheTrunk) {
    trunk->update(0.25f);

    EXPECT_EQ(animatedTrunkAnimator->deltaTime, 0.25f);
    EXPECT_NEAR(animatedTrunkAnimator->currentTime, 250.0f, 1e-3f);
    EXPECT_TRUE(matricesNear(animatedTrunkAnimator->finalBoneMatrices[1],
                             glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.25f, 0.0f)), 1e-5f));

    trunk->update(2.0f);
    EXPECT_NEAR(animatedTrunkAnimator->currentTime, 250.0f, 1e-3f);
    EXPECT_EQ(trunk->position, glm::vec3(4.0f, 0.0f, -6.0f));
}

TEST_F(AnimatedTrunkTest, DrawUploadsEveryBoneMatrixUnderItsOwnIndex) {
    const ShaderProgram program(fixturePath("animation/bones.vert").c_str(),
                                fixturePath("animation/bones.frag").c_str());
    program.use();
    for (int i = 0; i < kMaxBones; ++i) {
        animatedTrunkAnimator->finalBoneMatrices[i] =
            glm::translate(glm::mat4(1.0f), glm::vec3(i, 2 * i, -i)) *
            glm::scale(glm::mat4(1.0f), glm::vec3(i + 1.0f));
    }
    program.setInt("animated", 7);

    trunk->draw(program);

    for (int i = 0; i < kMaxBones; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(
            matricesNear(activeMat4Uniform(program.id, "finalBonesMatrices[" + std::to_string(i) + "]"),
                         animatedTrunkAnimator->finalBoneMatrices[i], 0.0f));
    }
    EXPECT_TRUE(matricesNear(activeMat4Uniform(program.id, "model"),
                             glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 0.0f, -6.0f)), 0.0f));
    EXPECT_EQ(intUniform(program.id, "animated"), 0);
    int current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<unsigned int>(current), program.id);
}

// Before any update every bone matrix is the identity, so the model matrix alone places the
// sheet over the whole window; red there means it was drawn while "animated" was 1.
TEST_F(AnimatedTrunkTest, DrawsTheMeshWhileAnimatedIsOne) {
    const ShaderProgram program(fixturePath("animation/bones.vert").c_str(),
                                fixturePath("animation/bones.frag").c_str());
    program.use();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    trunk->draw(program);

    const Rgb pixel = readPixel(400, 300);
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.g, 0);
    EXPECT_EQ(pixel.b, 0);
    for (int i = 0; i < kMaxBones; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(
            matricesNear(activeMat4Uniform(program.id, "finalBonesMatrices[" + std::to_string(i) + "]"),
                         glm::mat4(1.0f), 0.0f));
    }
    EXPECT_EQ(intUniform(program.id, "animated"), 0);
}

}  // namespace
