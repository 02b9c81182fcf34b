#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct aiNodeAnim;

// Key times are in the clip's ticks.
struct KeyPosition {
    glm::vec3 position;
    float timeStamp;
};

struct KeyRotation {
    glm::quat orientation;
    float timeStamp;
};

struct KeyScale {
    glm::vec3 scale;
    float timeStamp;
};

// The keyframes of one animated node, copied from one channel of the file. update(t) gives the
// node's local transform at animation time t as translation x rotation x scale.
class BoneTrack {
public:
    std::vector<KeyPosition> positions;
    std::vector<KeyRotation> rotations;
    std::vector<KeyScale> scales;
    int numPositions = 0;
    int numRotations = 0;
    int numScalings = 0;
    glm::mat4 localTransform{1.0f};
    std::string name;
    int id = 0;

    BoneTrack(std::string name, int id, const aiNodeAnim* channel);

    void update(float animationTime);
    glm::mat4 interpolatePosition(float animationTime) const;
    glm::mat4 interpolateRotation(float animationTime) const;
    glm::mat4 interpolateScaling(float animationTime) const;
};
