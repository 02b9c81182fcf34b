/*
 * Drops the heights, then takes the bearing from the two dot products and the level from the flat
 * distance, and rounds both to the mixer's integers.
 */
#include "audio/SoundPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kHalfLevelDistance = 2.5f;
constexpr float kQuietestLevel = 0.1f;
constexpr float kLoudestLevel = 254.0f / 255.0f;

}  // namespace

SoundPlacement placeSound(const glm::vec3& listener, const glm::vec3& facing, const glm::vec3& source) {
    const glm::vec2 ahead(facing.x, facing.z);
    // Y is up, so the ear's right is ahead turned a quarter clockwise seen from above.
    const glm::vec2 right(-ahead.y, ahead.x);
    const glm::vec2 toSource(source.x - listener.x, source.z - listener.z);
    // facing need not have unit length: its length scales both dots alike and cancels in atan2.
    const float degrees =
        std::atan2(glm::dot(toSource, right), glm::dot(toSource, ahead)) * kDegreesPerRadian;
    const float level = std::clamp(kHalfLevelDistance / (kHalfLevelDistance + glm::length(toSource)),
                                   kQuietestLevel, kLoudestLevel);
    // The modulo follows the rounding: -0.3 becomes 359.7, rounds to 360 and ends as 0.
    const long angle = std::lround(degrees < 0.0f ? degrees + 360.0f : degrees) % 360;
    return {static_cast<std::int16_t>(angle),
            static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - level)))};
}
