#include "animation/Animator.h"

#include <limits>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "ChannelBuilder.h"
#include "animation/AnimationClip.h"
#include "support/Matrices.h"

namespace {

// Written into every matrix before an update, so that anything left unwritten shows.
const glm::mat4 kMarker(7.0f);

NodeData makeNode(const std::string& name, const glm::mat4& transformation,
                  std::vector<NodeData> children = {}) {
    NodeData node;
    node.name = name;
    node.transformation = transformation;
    node.childrenCount = static_cast<int>(children.size());
    node.children = std::move(children);
    return node;
}

void addTrack(AnimationClip& clip, const std::string& name, int id, const ChannelKeys& keys) {
    clip.boneTracks.emplace_back(name, id, makeChannel(name, keys).get());
}

// One bone "Bone" (id 0, identity offset) at the root, sliding along x:
//   ticks   0         10
//   x       x0        x0 + 10
AnimationClip slidingBoneClip(float duration, int ticksPerSecond, float x0 = 0.0f) {
    AnimationClip clip;
    clip.duration = duration;
    clip.ticksPerSecond = ticksPerSecond;
    addTrack(clip, "Bone", 0, {{{0.0, {x0, 0, 0}}, {10.0, {x0 + 10.0f, 0, 0}}}, {}, {}});
    clip.rootNode = makeNode("Bone", glm::mat4(1.0f));
    clip.boneInfoTable["Bone"] = {0, glm::mat4(1.0f)};
    return clip;
}

TEST(Animator, StartsWithAHundredIdentityMatricesAtTimeZero) {
    AnimationClip clip = slidingBoneClip(10.0f, 25);
    const Animator animator(&clip);

    ASSERT_EQ(animator.finalBoneMatrices.size(), 100u);
    for (const glm::mat4& m : animator.finalBoneMatrices) EXPECT_TRUE(matricesNear(m, glm::mat4(1.0f), 0.0f));
    EXPECT_EQ(animator.currentTime, 0.0f);
    EXPECT_EQ(animator.currentAnimation, &clip);
}

TEST(Animator, WithoutAClipOnlyRecordsTheStep) {
    Animator animator(nullptr);
    animator.updateAnimation(0.5f);

    EXPECT_EQ(animator.deltaTime, 0.5f);
    EXPECT_EQ(animator.currentTime, 0.0f);
    for (const glm::mat4& m : animator.finalBoneMatrices) EXPECT_TRUE(matricesNear(m, glm::mat4(1.0f), 0.0f));
}

// 25 ticks per second and 0.04 s make one tick; 9.5 + 1 wraps at 10 to 0.5, and the pose follows.
TEST(Animator, AdvancesByTicksPerSecondAndWrapsAtTheDuration) {
    AnimationClip clip = slidingBoneClip(10.0f, 25);
    Animator animator(&clip);

    animator.updateAnimation(0.04f);
    EXPECT_EQ(animator.deltaTime, 0.04f);
    EXPECT_NEAR(animator.currentTime, 1.0f, 1e-6f);
    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[0], translation(1, 0, 0), 1e-5f));

    animator.currentTime = 9.5f;
    animator.updateAnimation(0.04f);
    EXPECT_NEAR(animator.currentTime, 0.5f, 1e-6f);
    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[0], translation(0.5f, 0, 0), 1e-5f));
}

// Time holds at 0, and the pose at time 0 is computed again on every update, for a clip that does
// not advance (0 ticks a second), a duration that cannot wrap (zero, or not a positive finite
// number) and a step that is not finite (which restarts the clip from wherever it was).
TEST(Animator, HoldsTimeZeroAndPosesItWhenTheClipCannotAdvance) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float duration;
        int ticksPerSecond;
        float start;  // the time before each update
        float step;
    };
    // clang-format off
    const Case cases[] = {
        {"zero ticks per second", 10.0f,     0,  0.0f, 0.5f},
        {"zero duration",         0.0f,      25, 0.0f, 0.04f},
        {"negative duration",     -5.0f,     25, 0.0f, 0.04f},
        {"NaN duration",          kNaN,      25, 0.0f, 0.04f},
        {"infinite duration",     kInfinity, 25, 0.0f, 0.04f},
        {"NaN step",              10.0f,     25, 4.0f, kNaN},
        {"infinite step",         10.0f,     25, 4.0f, kInfinity},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationClip clip = slidingBoneClip(c.duration, c.ticksPerSecond, 3.0f);
        Animator animator(&clip);
        for (int frame = 0; frame < 3; ++frame) {
            animator.currentTime = c.start;
            animator.finalBoneMatrices[0] = kMarker;
            animator.updateAnimation(c.step);
            EXPECT_EQ(animator.currentTime, 0.0f);
            EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[0], translation(3, 0, 0), 0.0f));
        }
    }
}

// Root      file T(1,0,0) Rz(90), neither bone nor animated
//  Animated file S(5) ignored, track T(0,2,0); bone 0, offset T(3,0,0)
//   Still   file T(0,0,7), no track;          bone 1, offset S(2)
// The rotation at the root makes the order of every product show.
TEST(Animator, ChainsFileAndTrackTransformsDownTheTree) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::mat4 doubled = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    AnimationClip clip;
    clip.duration = 10.0f;
    clip.ticksPerSecond = 25;
    addTrack(clip, "Animated", 0, {{{0.0, {0, 2, 0}}}, {}, {}});
    clip.rootNode = makeNode("Root", translation(1, 0, 0) * turn,
                             {makeNode("Animated", glm::scale(glm::mat4(1.0f), glm::vec3(5.0f)),
                                       {makeNode("Still", translation(0, 0, 7))})});
    clip.boneInfoTable["Animated"] = {0, translation(3, 0, 0)};
    clip.boneInfoTable["Still"] = {1, doubled};
    Animator animator(&clip);

    animator.updateAnimation(0.04f);

    // Rz(90) takes (3,2,0) to (-2,3,0) and (0,2,7) to (-2,0,7).
    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[0], translation(-1, 3, 0) * turn, 1e-6f));
    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[1], translation(-1, 0, 7) * turn * doubled, 1e-6f));
    EXPECT_TRUE(matricesNear(clip.boneTracks[0].localTransform, translation(0, 2, 0), 0.0f));
}

// Bones the clip added for animated nodes carry an all-zero offset, so their matrices are zero.
TEST(Animator, AnimationOnlyBonesGetZeroMatrices) {
    AnimationClip clip = slidingBoneClip(10.0f, 25);
    clip.boneInfoTable["Bone"].offsetMatrix = glm::mat4(0.0f);
    Animator animator(&clip);

    animator.updateAnimation(0.04f);

    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[0], glm::mat4(0.0f), 0.0f));
}

// Root
//  Left   T(0,10,0)
//   Twin  tracks "Twin": first T(1,0,0), second T(2,0,0)
//  Right  T(0,20,0)
//   Twin  visited last: its matrix stays in element 4
TEST(Animator, DuplicateNamesShareTheFirstTrackAndTheLaterNodeWins) {
    AnimationClip clip;
    clip.duration = 10.0f;
    clip.ticksPerSecond = 25;
    addTrack(clip, "Twin", 4, {{{0.0, {1, 0, 0}}}, {}, {}});
    addTrack(clip, "Twin", 4, {{{0.0, {2, 0, 0}}}, {}, {}});
    clip.rootNode = makeNode("Root", glm::mat4(1.0f),
                             {makeNode("Left", translation(0, 10, 0), {makeNode("Twin", glm::mat4(1.0f))}),
                              makeNode("Right", translation(0, 20, 0), {makeNode("Twin", glm::mat4(1.0f))})});
    clip.boneInfoTable["Twin"] = {4, glm::mat4(1.0f)};
    Animator animator(&clip);

    animator.updateAnimation(0.04f);

    EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[4], translation(1, 20, 0), 0.0f));
    EXPECT_TRUE(matricesNear(clip.boneTracks[1].localTransform, glm::mat4(1.0f), 0.0f));
}

// Elements are written only for ids that a node of the tree carries and that fit the 100
// matrices; ids past them (or negative) are skipped while the other bones still animate.
TEST(Animator, WritesOnlyTheIdsOfTreeNodesThatFitTheMatrices) {
    AnimationClip clip;
    clip.duration = 10.0f;
    clip.ticksPerSecond = 25;
    clip.rootNode =
        makeNode("Root", glm::mat4(1.0f),
                 {makeNode("Low", translation(1, 0, 0)), makeNode("High", translation(2, 0, 0)),
                  makeNode("Higher", translation(3, 0, 0)), makeNode("Negative", translation(4, 0, 0)),
                  makeNode("Last", translation(5, 0, 0))});
    clip.boneInfoTable["Low"] = {3, glm::mat4(1.0f)};
    clip.boneInfoTable["High"] = {100, glm::mat4(1.0f)};
    clip.boneInfoTable["Higher"] = {250, glm::mat4(1.0f)};
    clip.boneInfoTable["Negative"] = {-1, glm::mat4(1.0f)};
    clip.boneInfoTable["Last"] = {99, glm::mat4(1.0f)};
    clip.boneInfoTable["Ghost"] = {5, glm::mat4(1.0f)};  // no node carries it
    Animator animator(&clip);
    for (glm::mat4& m : animator.finalBoneMatrices) m = kMarker;

    animator.updateAnimation(0.04f);

    ASSERT_EQ(animator.finalBoneMatrices.size(), 100u);
    for (int id = 0; id < 100; ++id) {
        SCOPED_TRACE(id);
        const glm::mat4 expected = id == 3 ? translation(1, 0, 0) : id == 99 ? translation(5, 0, 0) : kMarker;
        EXPECT_TRUE(matricesNear(animator.finalBoneMatrices[id], expected, 0.0f));
    }
}

}  // namespace
