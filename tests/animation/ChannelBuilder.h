/*
 * Turns short literal key lists into the aiNodeAnim that an importer would hand over, so animation
 * code can be tested without a model file. ChannelKeys gathers three independent lists, and
 * makeChannel copies them into arrays owned by the returned channel, so the input need not outlive
 * the call.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <assimp/anim.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Keys as a file would give them: double times in ticks.
struct VectorKey {
    double time;
    glm::vec3 value;
};
struct QuatKey {
    double time;
    glm::quat value;  // (w, x, y, z)
};
// Tests fill this by position in braces, so the member order matters: swapping positions and
// scales would still compile, both being VectorKey lists.
struct ChannelKeys {
    std::vector<VectorKey> positions;
    std::vector<QuatKey> rotations;
    std::vector<VectorKey> scales;
};

// An Assimp channel built in memory; a kind without keys keeps a null array, as Assimp leaves it.
inline std::unique_ptr<aiNodeAnim> makeChannel(const std::string& nodeName, const ChannelKeys& keys) {
    auto channel = std::make_unique<aiNodeAnim>();
    channel->mNodeName.Set(nodeName);
    if (!keys.positions.empty()) {
        channel->mNumPositionKeys = static_cast<unsigned int>(keys.positions.size());
        // Must come from new[]: aiNodeAnim's destructor frees its key arrays with delete[].
        channel->mPositionKeys = new aiVectorKey[keys.positions.size()];
        for (std::size_t i = 0; i < keys.positions.size(); ++i) {
            const glm::vec3& v = keys.positions[i].value;
            channel->mPositionKeys[i] = aiVectorKey(keys.positions[i].time, aiVector3D(v.x, v.y, v.z));
        }
    }
    if (!keys.rotations.empty()) {
        channel->mNumRotationKeys = static_cast<unsigned int>(keys.rotations.size());
        channel->mRotationKeys = new aiQuatKey[keys.rotations.size()];
        for (std::size_t i = 0; i < keys.rotations.size(); ++i) {
            const glm::quat& q = keys.rotations[i].value;
            // Components go over by name, since aiQuaternion's constructor takes w first, whatever
            // order glm stores them in.
            channel->mRotationKeys[i] = aiQuatKey(keys.rotations[i].time, aiQuaternion(q.w, q.x, q.y, q.z));
        }
    }
    if (!keys.scales.empty()) {
        channel->mNumScalingKeys = static_cast<unsigned int>(keys.scales.size());
        channel->mScalingKeys = new aiVectorKey[keys.scales.size()];
        for (std::size_t i = 0; i < keys.scales.size(); ++i) {
            const glm::vec3& v = keys.scales[i].value;
            channel->mScalingKeys[i] = aiVectorKey(keys.scales[i].time, aiVector3D(v.x, v.y, v.z));
        }
    }
    return channel;
}
