#pragma once

#include <vector>

#include <glm/glm.hpp>

class AnimationClip;
struct NodeData;

inline constexpr int kMaxBones = 100;

// Plays one clip: advances its time, wraps it at the clip's end and computes the skinning
// matrix of every bone id into finalBoneMatrices (always kMaxBones elements).
class Animator {
public:
    std::vector<glm::mat4> finalBoneMatrices;
    AnimationClip* currentAnimation;  // not owned; may be null
    float currentTime = 0.0f;         // ticks
    float deltaTime = 0.0f;           // seconds, of the last update

    explicit Animator(AnimationClip* clip);

    void updateAnimation(float dt);
    void calculateBoneTransform(const NodeData& node, const glm::mat4& parentTransform);
};
