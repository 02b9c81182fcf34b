/*
 * Loads a model into a registry slot, which draw reads back on each call.
 */
#include "world/Earth.h"

#include <glm/glm.hpp>

#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "world/Registry.h"

Earth::Earth() { earthModel = new Model("Models/Earth/Earth.obj"); }

void Earth::draw(const ShaderProgram& shader) const {
    shader.setMat4("model", glm::mat4(1.0f));
    earthModel->draw(shader);
}
