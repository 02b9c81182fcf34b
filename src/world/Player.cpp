/*
 * Moves a position along a heading and draws a model there. The yaw that turn changes is read by
 * both moveForward and draw, so steps and model stay aligned.
 */
#include "world/Player.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "world/Heading.h"
#include "world/Registry.h"

Player::Player() {
    playerModel = new Model("Models/Player/Player.obj");
    // At 90 the sine is 1 and the cosine practically 0, so steps stay horizontal.
    pitch = 90.0f;
    // Yaw 180 heads along -Z: an amount of 1 takes z from 0 to -1.
    yaw = 180.0f;
    position = glm::vec3(0.0f, 0.0f, 0.0f);
}

void Player::moveForward(float amount) {
    const float p = pitch * kDegreesToRadians;
    const float y = yaw * kDegreesToRadians;
    position.x = position.x + std::sin(y) * std::sin(p) * amount;
    position.y = position.y + std::cos(p) * amount;
    position.z = position.z + std::cos(y) * std::sin(p) * amount;
}

void Player::turn(float amount) { yaw = wrapYaw(amount + yaw); }

void Player::draw(const ShaderProgram& shader) const {
    // Turning about Y carries the model's +Z onto the heading, so a model built facing +Z faces
    // where it walks.
    const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), position), yaw * kDegreesToRadians,
                                        glm::vec3(0.0f, 1.0f, 0.0f));
    shader.setMat4("model", model);
    playerModel->draw(shader);
}
