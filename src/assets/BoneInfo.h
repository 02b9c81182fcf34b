#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "assets/Vertex.h"

// One bone of a model: its index among the model's bones and the bind-pose transform from mesh
// space into the bone's space.
struct BoneInfo {
    int id;
    glm::mat4 offsetMatrix;
};

// Bone name (compared byte by byte) to bone; ids run 0 .. size-1 in the order names were met.
using BoneInfoTable = std::map<std::string, BoneInfo>;

// Frees all four slots: ids -1, weights 0.
void resetBoneSlots(Vertex& vertex);

// Puts one influence into the first free slot; with none free the influence is dropped.
void addBoneInfluence(Vertex& vertex, int boneId, float weight);
