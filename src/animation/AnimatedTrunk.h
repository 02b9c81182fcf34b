#pragma once

#include <glm/glm.hpp>

class ShaderProgram;

// Where the living trunk stands: the one cell of the trunk field's grid that the static trunks
// leave free for it.
inline constexpr glm::vec3 kAnimatedTrunkPosition(4.0f, 0.0f, -6.0f);

// The skinned trunk that ends the game when the player comes within one unit. Its model, clip
// and animator live in the registry slots animatedTrunkModel, animatedTrunkClip and
// animatedTrunkAnimator.
class AnimatedTrunk {
public:
    glm::vec3 position;

    AnimatedTrunk();

    // dt in seconds.
    void update(float dt);
    // Uploads the 100 bone matrices, the model matrix and "animated", then draws the model.
    void draw(const ShaderProgram& shader) const;
};
