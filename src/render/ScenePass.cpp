#include "render/ScenePass.h"

#include <glad/gl.h>

#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

void drawScenePass(const RenderTarget& target, const ShaderProgram& program, const SceneCamera& camera,
                   DrawScene drawScene) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // The whole image, whatever the size of the screen the composite draws on.
    glViewport(0, 0, target.width, target.height);
    // The composite of the previous frame left depth testing off.
    glEnable(GL_DEPTH_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    program.use();
    // Both scene programs get the same values; one that lacks a uniform ignores it. The light and
    // material go up as three floats each (glUniform3f), the camera position as one vec3.
    program.setVec3("directionalLight.color", kLightColor.x, kLightColor.y, kLightColor.z);
    program.setVec3("directionalLight.direction", kLightDirection.x, kLightDirection.y, kLightDirection.z);
    program.setVec3("material.coefficients", kMaterialCoefficients.x, kMaterialCoefficients.y,
                    kMaterialCoefficients.z);
    program.setFloat("material.alpha", kMaterialAlpha);
    program.setVec3("cameraPosition", camera.position);
    program.setMat4("view", camera.view);
    program.setMat4("projection", camera.projection);
    program.setInt("animated", 0);

    drawScene(program);
}
