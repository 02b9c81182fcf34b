#pragma once

#include <glm/glm.hpp>

struct RenderTarget;
class ShaderProgram;

// The camera as a scene pass uploads it: the eye point in world space and its two matrices.
struct SceneCamera {
    glm::vec3 position;
    glm::mat4 view;
    glm::mat4 projection;
};

// The frame's one light and the material every mesh is lit with, as both scene passes upload them.
inline constexpr glm::vec3 kLightColor(1.0f, 1.0f, 1.0f);
inline constexpr glm::vec3 kLightDirection(0.0f, -1.0f, -1.0f);  // where the light travels; not normalized
inline constexpr glm::vec3 kMaterialCoefficients(0.1f, 0.9f, 0.3f);  // ambient, diffuse, specular
inline constexpr float kMaterialAlpha = 10.0f;                       // specular exponent

// Draws everything in a scene with the program the pass has made current, in the scene's order.
using DrawScene = void (*)(const ShaderProgram& program);

// One scene pass: into the whole of target, depth tested over a white clear, program current with the frame's
// light, material and camera uniforms and "animated" 0, then drawScene draws the scene with it.
void drawScenePass(const RenderTarget& target, const ShaderProgram& program, const SceneCamera& camera,
                   DrawScene drawScene);
