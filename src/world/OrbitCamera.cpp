/*
 * Keeps an eye point on a sphere around a target. The eye is stored, not computed on demand:
 * rotate and setTarget end in updatePosition, and viewMatrix uses the result, so code that writes
 * the angles, distance or target directly must call updatePosition itself.
 */
#include "world/OrbitCamera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "world/Heading.h"

namespace {

// The field-of-view argument is in radians: 45 rad, so tan(22.5) sets a vertical field of view of
// about 58 degrees. The aspect stays 4:3 whatever the framebuffer does.
constexpr float kFieldOfView = 45.0f;
constexpr float kAspect = 1.3333334f;
constexpr float kNear = 0.1f;
constexpr float kFar = 100.0f;

constexpr float kMinPitch = 0.0f;
constexpr float kMaxPitch = 90.0f;

}  // namespace

OrbitCamera::OrbitCamera()
    : target(0.0f, 0.0f, 0.0f),
      up(0.0f, 1.0f, 0.0f),
      projection(glm::perspective(kFieldOfView, kAspect, kNear, kFar)),
      distance(10.0f),
      pitch(45.0f),
      yaw(0.0f),
      position(0.0f) {
    // Replaces the zero position above, from the target, distance and angles already set.
    updatePosition();
}

glm::mat4 OrbitCamera::projectionMatrix() const { return projection; }

glm::mat4 OrbitCamera::viewMatrix() const { return glm::lookAt(position, target, up); }

void OrbitCamera::rotate(float pitchChange, float yawChange) {
    pitch += pitchChange;
    // At 90 the eye is level with the target, so it does not sink below it.
    if (pitch < kMinPitch) pitch = kMinPitch;
    if (pitch > kMaxPitch) pitch = kMaxPitch;
    yaw = wrapYaw(yaw + yawChange);
    updatePosition();
}

void OrbitCamera::setTarget(const glm::vec3& point) {
    target = point;
    updatePosition();
}

void OrbitCamera::updatePosition() {
    const float p = pitch * kDegreesToRadians;
    const float y = yaw * kDegreesToRadians;
    // Horizontal distance from the target: pitch 45 and distance 10 give about 7.07, which is also
    // the height.
    const float r = std::sin(p) * distance;
    position.x = std::sin(y) * r + target.x;
    position.y = std::cos(p) * distance + target.y;
    position.z = std::cos(y) * r + target.z;
}
