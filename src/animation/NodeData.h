#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// One node of an animation's copied node tree; owns its children.
struct NodeData {
    glm::mat4 transformation{1.0f};  // relative to the parent, as stored in the file
    std::string name;
    int childrenCount = 0;
    std::vector<NodeData> children;
};
