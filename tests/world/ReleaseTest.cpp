#include <glad/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

// Every GL name a World holds, gathered from its own fields and from the registry objects.
struct WorldNames {
    std::vector<GLuint> textures;
    std::vector<GLuint> buffers;
    std::vector<GLuint> vertexArrays;
    std::vector<GLuint> framebuffers;
    std::vector<GLuint> renderbuffers;
    std::vector<GLuint> programs;
};

WorldNames namesOf(const World& world) {
    WorldNames names;
    for (const Model* model : {earthModel, trunkModel, playerModel, animatedTrunkModel}) {
        for (const Mesh& mesh : model->meshes) {
            names.vertexArrays.push_back(mesh.vao);
            names.buffers.push_back(mesh.vbo);
            names.buffers.push_back(mesh.ebo);
        }
        for (const Texture& texture : model->loadedTextures) names.textures.push_back(texture.id);
    }
    for (const ShaderProgram* shader : {outlineShader, normalShader, animationShader}) {
        names.programs.push_back(shader->id);
    }
    for (const RenderTarget* target : {&world.celTarget, &world.normalTarget}) {
        names.framebuffers.push_back(target->framebuffer);
        names.textures.push_back(target->colorTexture);
        names.renderbuffers.push_back(target->depthStencil);
    }
    names.vertexArrays.push_back(world.quadVao);
    names.buffers.push_back(world.quadVbo);
    return names;
}

struct Kind {
    const char* what;
    std::vector<GLuint> WorldNames::*names;
    GLboolean (*isName)(GLuint);
};

void expectAlive(const WorldNames& names, const std::vector<Kind>& kinds, bool alive) {
    for (const Kind& kind : kinds) {
        for (GLuint name : names.*kind.names) {
            EXPECT_EQ(kind.isName(name) == GL_TRUE, alive) << kind.what << " " << name;
        }
    }
}

TEST(WorldRelease, LeavesNoGlObjectOfAReleasedWorldBehind) {
    gameWindow();
    const std::vector<Kind> kinds = {
        {"texture", &WorldNames::textures, glIsTexture},
        {"buffer", &WorldNames::buffers, glIsBuffer},
        {"vertex array", &WorldNames::vertexArrays, glIsVertexArray},
        {"framebuffer", &WorldNames::framebuffers, glIsFramebuffer},
        {"renderbuffer", &WorldNames::renderbuffers, glIsRenderbuffer},
        {"program", &WorldNames::programs, glIsProgram},
    };
    for (int game = 0; game < 3; ++game) {
        // A played World: the frame leaves its outline program current and its images bound.
        World* world = new World(800, 600);
        world->update(0.25f);
        world->render();
        const WorldNames names = namesOf(*world);
        ASSERT_EQ(names.programs.size(), 3u);
        ASSERT_GT(names.vertexArrays.size(), 4u) << "every model should have meshes";
        ASSERT_GT(names.textures.size(), 2u) << "the models should have textures";
        expectAlive(names, kinds, true);

        delete world;
        expectAlive(names, kinds, false);
        const void* slots[] = {camera,
                               outlineShader,
                               normalShader,
                               animationShader,
                               earth,
                               earthModel,
                               trunkField,
                               trunkModel,
                               player,
                               playerModel,
                               animatedTrunk,
                               animatedTrunkModel,
                               animatedTrunkClip,
                               animatedTrunkAnimator};
        for (const void* slot : slots) EXPECT_EQ(slot, nullptr);
    }
}

}  // namespace
