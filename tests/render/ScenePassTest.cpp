#include <glad/gl.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"
#include "support/Picture.h"

namespace {

// What the scene's draw function found when the pass called it.
struct DrawCall {
    const ShaderProgram* program;
    GLint currentProgram;
    GLint framebuffer;
    GLboolean depthTest;
};
std::vector<DrawCall> drawCalls;

void recordDraw(const ShaderProgram& program) {
    drawCalls.push_back({&program, integerState(GL_CURRENT_PROGRAM),
                         integerState(GL_DRAW_FRAMEBUFFER_BINDING), glIsEnabled(GL_DEPTH_TEST)});
}

// A pass draws what it is handed: it calls the scene's draw function once, with its program
// current and its camera and the frame's light uploaded, into its target, depth tested and over a
// white clear, whatever the frame before left behind (here: depth testing off, a black clear
// colour, the window's framebuffer bound, no program).
TEST(ScenePass, DrawsWhatItIsHandedIntoItsTargetWithItsCamera) {
    ASSERT_NE(gameWindow(), nullptr);
    const RenderTarget target(800, 600);
    const ShaderProgram probe(fixturePath("world/scene_probe.vert").c_str(),
                              fixturePath("world/scene_probe.frag").c_str());
    const SceneCamera camera{
        {1.0f, 2.0f, 3.0f},
        glm::lookAt(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
        glm::perspective(0.7f, 2.0f, 0.5f, 50.0f)};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glUseProgram(0);
    probe.use();
    probe.setInt("animated", 5);
    glUseProgram(0);
    drawCalls.clear();

    drawScenePass(target, probe, camera, recordDraw);

    ASSERT_EQ(drawCalls.size(), 1u);
    EXPECT_EQ(drawCalls[0].program, &probe);
    EXPECT_EQ(drawCalls[0].currentProgram, static_cast<GLint>(probe.id));
    EXPECT_EQ(drawCalls[0].framebuffer, static_cast<GLint>(target.framebuffer));
    EXPECT_EQ(drawCalls[0].depthTest, GL_TRUE);

    EXPECT_EQ(vec3Uniform(probe.id, "cameraPosition"), camera.position);
    EXPECT_EQ(mat4Uniform(probe.id, "view"), camera.view);
    EXPECT_EQ(mat4Uniform(probe.id, "projection"), camera.projection);
    EXPECT_EQ(vec3Uniform(probe.id, "directionalLight.color"), kLightColor);
    EXPECT_EQ(vec3Uniform(probe.id, "directionalLight.direction"), kLightDirection);
    EXPECT_EQ(vec3Uniform(probe.id, "material.coefficients"), kMaterialCoefficients);
    EXPECT_EQ(floatUniform(probe.id, "material.alpha"), kMaterialAlpha);
    EXPECT_EQ(intUniform(probe.id, "animated"), 0);

    // Nothing was drawn, so the target holds the clear colour.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    for (const glm::ivec2 pixel : {glm::ivec2(0, 0), glm::ivec2(400, 300), glm::ivec2(799, 599)}) {
        const Rgb rgb = readPixel(pixel.x, pixel.y);
        EXPECT_EQ(glm::ivec3(rgb.r, rgb.g, rgb.b), glm::ivec3(255)) << pixel.x << ", " << pixel.y;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace
