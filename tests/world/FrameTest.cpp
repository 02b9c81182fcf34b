#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "animation/AnimatedTrunk.h"
#include "render/EdgeComposite.h"
#include "render/ScenePass.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"
#include "support/Picture.h"
#include "world/OrbitCamera.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

// One played World for the suite, turned and moved off its start so that the camera uploads
// carry no start values by accident.
class FrameTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        gameWindow();
        world = new World(800, 600);
        world->turn(-30.0f);
        world->moveForward(2.0f);
        world->update(0.1f);
    }
    static void TearDownTestSuite() {
        delete world;
        world = nullptr;
    }
    static World* world;
};

World* FrameTest::world = nullptr;

TEST_F(FrameTest, LeavesTheCompositesStateBehind) {
    // A letterboxed picture, so that the viewport left behind is seen to be the screen's.
    const Viewport screen{240, 0, 1440, 1080};
    world->render(screen);
    EXPECT_EQ(integerState(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(integerState(GL_READ_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    GLfloat clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(glm::vec4(clear[0], clear[1], clear[2], clear[3]), glm::vec4(1.0f));
    EXPECT_EQ(integerState(GL_CURRENT_PROGRAM), static_cast<GLint>(outlineShader->id));
    EXPECT_EQ(integerState(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(world->quadVao));
    EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(world->normalTarget.colorTexture));
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(world->celTarget.colorTexture));
    glActiveTexture(GL_TEXTURE1);
    // The run-wide state is untouched (blending, culling, no scissor test), and the viewport is
    // the screen's.
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(240, 0, 1440, 1080));
    glViewport(0, 0, 800, 600);
}

// Probe programs that use every uniform stand in for the game's three, so that what the frame
// uploaded can be read back from each.
TEST_F(FrameTest, UploadsTheSceneAndCompositeUniformsToEachProgram) {
    const std::string scene[] = {fixturePath("world/scene_probe.vert"),
                                 fixturePath("world/scene_probe.frag")};
    const std::string outline[] = {fixturePath("world/outline_probe.vert"),
                                   fixturePath("world/outline_probe.frag")};
    ShaderProgram celProbe(scene[0].c_str(), scene[1].c_str());
    ShaderProgram normalProbe(scene[0].c_str(), scene[1].c_str());
    ShaderProgram outlineProbe(outline[0].c_str(), outline[1].c_str());
    ShaderProgram* const originals[] = {animationShader, normalShader, outlineShader};
    animationShader = &celProbe;
    normalShader = &normalProbe;
    outlineShader = &outlineProbe;
    world->render(Viewport{0, 0, 800, 600});
    animationShader = originals[0];
    normalShader = originals[1];
    outlineShader = originals[2];

    for (const ShaderProgram* probe : {&celProbe, &normalProbe}) {
        const GLuint id = probe->id;
        EXPECT_EQ(vec3Uniform(id, "directionalLight.color"), kLightColor);
        EXPECT_EQ(vec3Uniform(id, "directionalLight.direction"), kLightDirection);
        EXPECT_EQ(vec3Uniform(id, "material.coefficients"), kMaterialCoefficients);
        EXPECT_EQ(floatUniform(id, "material.alpha"), kMaterialAlpha);
        EXPECT_EQ(vec3Uniform(id, "cameraPosition"), camera->position);
        EXPECT_EQ(mat4Uniform(id, "view"), camera->viewMatrix());
        EXPECT_EQ(mat4Uniform(id, "projection"), camera->projectionMatrix());
        // The animated trunk draws last and switches "animated" off again after its meshes.
        EXPECT_EQ(mat4Uniform(id, "model"), glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 0.0f, -6.0f)));
        EXPECT_EQ(intUniform(id, "animated"), 0);
    }

    const GLuint id = outlineProbe.id;
    for (int i = 0; i < 9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "edge_kernel[%d]", i);
        EXPECT_EQ(intUniform(id, name), kEdgeKernel[i]) << name;
        std::snprintf(name, sizeof name, "offsets[%d]", i);
        EXPECT_EQ(vec2Uniform(id, name), kTexelOffsets[i]) << name;
    }
    EXPECT_EQ(intUniform(id, "celTexture"), 0);
    EXPECT_EQ(intUniform(id, "normalTexture"), 1);
}

// The offsets' layout on its own: the kernel is symmetric, so offsets in the wrong order would
// draw the same picture, and the upload check above only compares them with themselves.
TEST(TexelOffsets, RunInRowsFromTheTopEachFromTheLeftOneTexelRowApart) {
    for (int i = 0; i < 9; ++i) {
        const glm::vec2 position(static_cast<float>(i % 3 - 1), static_cast<float>(1 - i / 3));
        EXPECT_EQ(kTexelOffsets[i], position * (1.0f / 600.0f)) << "offset " << i;
    }
}

struct FrameImages {
    Picture cel;
    Picture normals;
    Picture window;
};

FrameImages drawFrame(World& world) {
    world.render(Viewport{0, 0, 800, 600});
    return {readTexture(world.celTarget.colorTexture, 800, 600),
            readTexture(world.normalTarget.colorTexture, 800, 600), readWindow(800, 600)};
}

// The same World drawn twice gives the same three images. The first frame after start-up finds the
// run-wide state as start-up left it (depth testing on); the second finds what the first frame's
// composite left (depth testing off, another program, another texture unit), so whatever a frame
// must set for itself shows as a difference here.
TEST_F(FrameTest, DrawsTheSameImagesOnEveryFrame) {
    glEnable(GL_DEPTH_TEST);
    const FrameImages first = drawFrame(*world);
    const FrameImages second = drawFrame(*world);
    EXPECT_EQ(differingPixels(first.cel, second.cel), 0) << "colour image";
    EXPECT_EQ(differingPixels(first.normals, second.normals), 0) << "normal image";
    EXPECT_EQ(differingPixels(first.window, second.window), 0) << "window";
}

// Where the segment from the camera to a ground point passes no trunk and not the player, who
// all stand within half a unit of their spot and below 3.5 units.
bool seenFromTheCamera(const glm::vec3& ground) {
    std::vector<glm::vec2> standing = {{player->position.x, player->position.z},
                                       {animatedTrunk->position.x, animatedTrunk->position.z}};
    for (int x = -8; x <= 8; x += 2) {
        for (int z = -8; z <= 8; z += 2) standing.emplace_back(x, z);
    }
    for (int step = 0; step <= 200; ++step) {
        const glm::vec3 p = glm::mix(ground, camera->position, step / 200.0f);
        if (p.y > 3.5f) break;
        for (const glm::vec2& spot : standing) {
            if (glm::distance(glm::vec2(p.x, p.z), spot) < 0.8f) return false;
        }
    }
    return true;
}

// The normal image shows the ground, whose normal points straight up, as that normal's colour:
// (0, 1, 0) mapped from [-1, 1] to [0, 1]. Checked at the middle of every free grid cell that the
// camera sees, so the two scene programs cannot stand in for each other.
TEST_F(FrameTest, NormalImageShowsTheGroundAsTheUpNormal) {
    glEnable(GL_DEPTH_TEST);
    const FrameImages images = drawFrame(*world);
    const glm::mat4 toClip = camera->projectionMatrix() * camera->viewMatrix();
    int checked = 0;
    for (int x = -9; x <= 9; x += 2) {
        for (int z = -9; z <= 9; z += 2) {
            const glm::vec3 ground(x, 0.0f, z);
            const glm::vec4 clip = toClip * glm::vec4(ground, 1.0f);
            if (clip.w <= 0.0f) continue;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            if (glm::any(glm::greaterThan(glm::abs(ndc), glm::vec2(0.9f))) || !seenFromTheCamera(ground))
                continue;
            const int column = static_cast<int>((ndc.x + 1.0f) * 400.0f);
            const int row = static_cast<int>((ndc.y + 1.0f) * 300.0f);
            const unsigned char* normal = images.normals.at(column, row);
            SCOPED_TRACE(testing::Message()
                         << "ground at (" << x << ", 0, " << z << "), pixel " << column << ", " << row);
            EXPECT_NEAR(normal[0], 128, 2);
            EXPECT_NEAR(normal[1], 255, 2);
            EXPECT_NEAR(normal[2], 128, 2);
            ++checked;
        }
    }
    EXPECT_GE(checked, 5) << "the view should show the ground between the trunks";
}

}  // namespace
