#pragma once

#include <glm/glm.hpp>

class ShaderProgram;

// The character the keyboard steers. Heading: pitch from +Y (always 90, so horizontal) and yaw
// about Y, in degrees. The model lives in the registry slot playerModel.
class Player {
public:
    float pitch;
    float yaw;
    glm::vec3 position;

    Player();

    void moveForward(float amount);
    void turn(float amount);
    void draw(const ShaderProgram& shader) const;
};
