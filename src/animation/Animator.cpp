#include "animation/Animator.h"

#include <cmath>

#include "animation/AnimationClip.h"
#include "animation/NodeData.h"

Animator::Animator(AnimationClip* clip)
    : finalBoneMatrices(kMaxBones, glm::mat4(1.0f)), currentAnimation(clip) {}

void Animator::updateAnimation(float dt) {
    deltaTime = dt;
    if (currentAnimation == nullptr) return;

    const float duration = currentAnimation->duration;
    // With a duration of zero, or one that is not a positive finite number, the wrap has no
    // meaning: the clip is held at time 0 (its pose is still computed).
    if (duration > 0.0f && std::isfinite(duration)) {
        currentTime += static_cast<float>(currentAnimation->ticksPerSecond) * dt;
        currentTime = std::fmod(currentTime, duration);
        if (!std::isfinite(currentTime)) currentTime = 0.0f;  // a NaN or infinite step
    } else {
        currentTime = 0.0f;
    }
    calculateBoneTransform(currentAnimation->rootNode, glm::mat4(1.0f));
}

// A node's track replaces its file transformation; bones get global x offset at their id.
void Animator::calculateBoneTransform(const NodeData& node, const glm::mat4& parentTransform) {
    glm::mat4 nodeTransform = node.transformation;
    if (BoneTrack* track = currentAnimation->findBoneTrack(node.name)) {
        track->update(currentTime);
        nodeTransform = track->localTransform;
    }
    const glm::mat4 globalTransform = parentTransform * nodeTransform;

    const auto bone = currentAnimation->boneInfoTable.find(node.name);
    if (bone != currentAnimation->boneInfoTable.end()) {
        // Ids outside 0..99 have no matrix (the clip reports such a file when it reads it):
        // those bones are skipped, the others still animate.
        const int id = bone->second.id;
        if (id >= 0 && id < kMaxBones) finalBoneMatrices[id] = globalTransform * bone->second.offsetMatrix;
    }

    // The stored children, not childrenCount: a hand-built tree may disagree with its count.
    for (const NodeData& child : node.children) calculateBoneTransform(child, globalTransform);
}
