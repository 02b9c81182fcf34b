/*
 * Draws one shared trunk model once per free grid cell, changing only the model matrix between
 * draws.
 */
#include "world/TrunkField.h"

#include <glm/gtc/matrix_transform.hpp>

#include "animation/AnimatedTrunk.h"
#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "world/Registry.h"

namespace {

// The grid counters run 2, 4, ..., 18 and are shifted by -10 onto -8 .. 8.
constexpr float kFirstCounter = 2.0f;
constexpr float kCounterEnd = 20.0f;
constexpr float kSpacing = 2.0f;
constexpr float kShift = 10.0f;

}  // namespace

// The World's destructor deletes this model, after the field itself.
TrunkField::TrunkField() { trunkModel = new Model("Models/Trunk/Trunk.obj"); }

void TrunkField::draw(const ShaderProgram& shader) const {
    for (float i = kFirstCounter; i < kCounterEnd; i += kSpacing) {
        for (float j = kFirstCounter; j < kCounterEnd; j += kSpacing) {
            // Whole numbers this small are exact in float, so the == test below is reliable:
            // counters 14 and 4 give x 4 and z -6.
            const float x = i - kShift;
            const float z = j - kShift;
            // The animated trunk's cell stays free.
            if (x == kAnimatedTrunkPosition.x && z == kAnimatedTrunkPosition.z) continue;
            shader.setMat4("model", glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, z)));
            trunkModel->draw(shader);
        }
    }
}
