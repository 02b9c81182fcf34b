#pragma once

#include <cmath>

// The heading convention that the camera and the player share: angles in degrees, pitch
// measured from +Y, yaw about Y.

// Degrees to radians, as the single-precision constant every heading computation uses.
inline constexpr float kDegreesToRadians = 0.017453292f;

// The yaw kept within (-360, 360): the remainder of 360 with the sign of the dividend, as fmodf
// gives it, so a negative yaw stays negative.
inline float wrapYaw(float degrees) { return std::fmod(degrees, 360.0f); }
