#pragma once

#include <glm/glm.hpp>

inline constexpr int kBoneSlotsPerVertex = 4;

// One vertex as the GPU reads it: 88 bytes, no padding, attribute locations 0 to 6 in field order.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec3 tangent;
    glm::vec3 bitangent;
    int boneIds[kBoneSlotsPerVertex];  // negative marks a free slot
    float boneWeights[kBoneSlotsPerVertex];
};

static_assert(sizeof(Vertex) == 88, "the vertex layout is shared with every vertex shader");
