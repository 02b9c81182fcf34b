#pragma once

#include <cstdint>

#include <glm/glm.hpp>

// Where a sound is heard from, in SDL_mixer's terms: angle in degrees clockwise from straight
// ahead (90 is to the right), distance from 0 (at the ear) to 255 (too far to hear).
struct SoundPlacement {
    std::int16_t angle;
    std::uint8_t distance;

    bool operator==(const SoundPlacement& other) const {
        return angle == other.angle && distance == other.distance;
    }
};

// A sound at source as heard by an ear at listener that looks along facing; heights are ignored,
// the world being flat. The level falls as 2.5 / (2.5 + d) with the distance d in world units, so it
// doubles between 7 and 2 units, and it stays within [0.1, 254/255]: a sound never vanishes inside
// the world nor grows past its recorded level, and the distance never reaches 0, which SDL_mixer
// would take, at angle 0, as the end of the placement.
SoundPlacement placeSound(const glm::vec3& listener, const glm::vec3& facing, const glm::vec3& source);
