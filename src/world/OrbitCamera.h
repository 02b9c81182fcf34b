#pragma once

#include <glm/glm.hpp>

// Looks at target from a fixed distance; pitch is measured down from +Y and yaw turns about Y,
// both in degrees. Also holds the scene's fixed 4:3 perspective projection.
class OrbitCamera {
public:
    glm::vec3 target;
    glm::vec3 up;
    glm::mat4 projection;
    float distance;
    float pitch;  // kept within [0, 90]
    float yaw;    // kept within (-360, 360) by fmodf; a negative yaw stays negative
    glm::vec3 position;

    OrbitCamera();

    glm::mat4 projectionMatrix() const;
    glm::mat4 viewMatrix() const;
    void rotate(float pitchChange, float yawChange);
    void setTarget(const glm::vec3& point);
    void updatePosition();
};
