/*
 * Loads the skinned trunk and poses and draws it each frame. The constructor fills three registry
 * slots, update advances the animator, and draw uploads the matrices the last update left there,
 * or identities before the first one. The uniform names are built once, at compile time.
 */
#include "animation/AnimatedTrunk.h"

#include <glm/gtc/matrix_transform.hpp>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "world/Registry.h"

namespace {

constexpr const char* kAnimatedTrunkPath = "Models/AnimatedTrunk/AnimatedTrunk.dae";

// "finalBonesMatrices[0]" .. "finalBonesMatrices[99]", built at compile time so the per-frame
// upload formats nothing.
struct BoneUniformNames {
    // 19 characters of prefix, two digits, the bracket and the NUL make 23.
    static constexpr int kLength = 24;  // "finalBonesMatrices[99]" and its NUL, with room to spare
    char names[kMaxBones][kLength];
};
static_assert(kMaxBones <= 100, "bone uniform names have at most two digits");

constexpr BoneUniformNames makeBoneUniformNames() {
    BoneUniformNames table{};
    constexpr char kPrefix[] = "finalBonesMatrices[";
    for (int i = 0; i < kMaxBones; ++i) {
        char* name = table.names[i];
        int length = 0;
        for (int c = 0; kPrefix[c] != '\0'; ++c) name[length++] = kPrefix[c];
        if (i >= 10) name[length++] = static_cast<char>('0' + i / 10);
        name[length++] = static_cast<char>('0' + i % 10);
        // No NUL is written: the table starts zeroed, so the byte after the bracket already ends
        // the string.
        name[length] = ']';
    }
    return table;
}

constexpr BoneUniformNames kBoneUniformNames = makeBoneUniformNames();

}  // namespace

// The model, clip and animator belong to the World (it deletes them with the registry slots).
AnimatedTrunk::AnimatedTrunk() {
    animatedTrunkModel = new Model(kAnimatedTrunkPath);
    // The model must exist first, because the clip extends its bone table; the animator then keeps
    // a pointer to the clip.
    animatedTrunkClip = new AnimationClip(kAnimatedTrunkPath, *animatedTrunkModel);
    animatedTrunkAnimator = new Animator(animatedTrunkClip);
    position = kAnimatedTrunkPosition;
}

void AnimatedTrunk::update(float dt) { animatedTrunkAnimator->updateAnimation(dt); }

void AnimatedTrunk::draw(const ShaderProgram& shader) const {
    const std::vector<glm::mat4>& bones = animatedTrunkAnimator->finalBoneMatrices;
    for (int i = 0; i < kMaxBones; ++i) shader.setMat4(kBoneUniformNames.names[i], bones[i]);
    shader.setMat4("model", glm::translate(glm::mat4(1.0f), position));
    shader.setInt("animated", 1);
    animatedTrunkModel->draw(shader);
    // The flag stays in the program, so without this reset the next draw with it would still count
    // as animated.
    shader.setInt("animated", 0);
}
