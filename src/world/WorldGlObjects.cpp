/*
 * Copies the GL names out of the registry's models and shader programs and out of the World's own
 * fields, one list per kind, then asks the GL which still exist. The lists hold plain numbers, so
 * they outlive the World, but they must be gathered while the registry slots are filled, since
 * each slot is dereferenced.
 */
#include "world/WorldGlObjects.h"

#include <glad/gl.h>

#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "world/Registry.h"
#include "world/World.h"

WorldGlObjects glObjectsOf(const World& world) {
    WorldGlObjects names;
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

int countLiveGlObjects(const WorldGlObjects& objects) {
    struct Kind {
        const std::vector<unsigned int>* names;
        GLboolean (*isName)(GLuint);
    };
    // Each kind has its own name space, so texture 3 and buffer 3 can both exist: every list needs
    // its own query.
    const Kind kinds[] = {{&objects.textures, glIsTexture},         {&objects.buffers, glIsBuffer},
                          {&objects.vertexArrays, glIsVertexArray}, {&objects.framebuffers, glIsFramebuffer},
                          {&objects.renderbuffers, glIsRenderbuffer}, {&objects.programs, glIsProgram}};
    int live = 0;
    for (const Kind& kind : kinds) {
        // The GL answers false for name 0; a name listed twice counts twice.
        for (unsigned int name : *kind.names) live += kind.isName(name) == GL_TRUE ? 1 : 0;
    }
    return live;
}
