#include "animation/BoneTrack.h"

#include <cmath>
#include <utility>

#include <assimp/anim.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

glm::vec3 toVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

// The segment [i, i + 1] that holds t: the first i with t < stamp of key i + 1, or -1 when t is
// at or past the last key's stamp (always so with fewer than two keys).
template <typename Key>
int findSegment(const std::vector<Key>& keys, float t) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (t < keys[i + 1].timeStamp) return static_cast<int>(i);
    }
    return -1;
}

// Not clamped: a time before the first key extrapolates along the first segment. Two keys with
// the same stamp (t before both) would divide by zero; they give key i's value instead of NaN.
template <typename Key>
float blendFactor(const Key& from, const Key& to, float t) {
    const float f = (t - from.timeStamp) / (to.timeStamp - from.timeStamp);
    return std::isfinite(f) ? f : 0.0f;
}

// Positions and scales. Past the last key the last key is held (this also covers a single key);
// a kind with no keys yields noKeys, the neutral value of that kind.
template <typename Key>
glm::vec3 sampleVector(const std::vector<Key>& keys, glm::vec3 Key::*value, float t, glm::vec3 noKeys) {
    if (keys.empty()) return noKeys;
    const int i = findSegment(keys, t);
    if (i < 0) return keys.back().*value;
    const float f = blendFactor(keys[i], keys[i + 1], t);
    return keys[i].*value * (1.0f - f) + keys[i + 1].*value * f;
}

}  // namespace

BoneTrack::BoneTrack(std::string name, int id, const aiNodeAnim* channel) : name(std::move(name)), id(id) {
    numPositions = static_cast<int>(channel->mNumPositionKeys);
    positions.reserve(channel->mNumPositionKeys);
    for (unsigned int i = 0; i < channel->mNumPositionKeys; ++i) {
        const aiVectorKey& key = channel->mPositionKeys[i];
        positions.push_back({toVec3(key.mValue), static_cast<float>(key.mTime)});
    }

    numRotations = static_cast<int>(channel->mNumRotationKeys);
    rotations.reserve(channel->mNumRotationKeys);
    for (unsigned int i = 0; i < channel->mNumRotationKeys; ++i) {
        const aiQuatKey& key = channel->mRotationKeys[i];
        glm::quat orientation;
        orientation.w = key.mValue.w;
        orientation.x = key.mValue.x;
        orientation.y = key.mValue.y;
        orientation.z = key.mValue.z;
        rotations.push_back({orientation, static_cast<float>(key.mTime)});
    }

    numScalings = static_cast<int>(channel->mNumScalingKeys);
    scales.reserve(channel->mNumScalingKeys);
    for (unsigned int i = 0; i < channel->mNumScalingKeys; ++i) {
        const aiVectorKey& key = channel->mScalingKeys[i];
        scales.push_back({toVec3(key.mValue), static_cast<float>(key.mTime)});
    }
}

void BoneTrack::update(float animationTime) {
    localTransform = interpolatePosition(animationTime) * interpolateRotation(animationTime) *
                     interpolateScaling(animationTime);
}

glm::mat4 BoneTrack::interpolatePosition(float animationTime) const {
    return glm::translate(glm::mat4(1.0f),
                          sampleVector(positions, &KeyPosition::position, animationTime, glm::vec3(0.0f)));
}

glm::mat4 BoneTrack::interpolateScaling(float animationTime) const {
    return glm::scale(glm::mat4(1.0f),
                      sampleVector(scales, &KeyScale::scale, animationTime, glm::vec3(1.0f)));
}

// Same rules as sampleVector: no keys give no rotation, past the last key the last one is held.
// Keys are stored as read, so every result is normalised (a zero quaternion becomes the identity).
glm::mat4 BoneTrack::interpolateRotation(float animationTime) const {
    if (rotations.empty()) return glm::mat4(1.0f);
    const int i = findSegment(rotations, animationTime);
    if (i < 0) return glm::mat4_cast(glm::normalize(rotations.back().orientation));
    const float f = blendFactor(rotations[i], rotations[i + 1], animationTime);
    // Short arc; per-component blend above 1 - float epsilon.
    const glm::quat q = glm::slerp(rotations[i].orientation, rotations[i + 1].orientation, f);
    return glm::mat4_cast(glm::normalize(q));
}
