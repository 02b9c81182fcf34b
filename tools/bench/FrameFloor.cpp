#include "FrameFloor.h"

#include <utility>

#include "assets/Model.h"
#include "world/Registry.h"

namespace {

// A triangle a thousandth of a unit across at the model's origin: it is drawn, covers next to no
// pixels, and costs the vertex stage three vertices.
Mesh tinyTriangle(const std::vector<Texture>& textures) {
    std::vector<Vertex> vertices(3);
    const glm::vec3 corners[3] = {{0.0f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}, {0.0f, 0.001f, 0.0f}};
    for (int i = 0; i < 3; ++i) {
        vertices[i].position = corners[i];
        resetBoneSlots(vertices[i]);
    }
    return Mesh(std::move(vertices), {0, 1, 2}, textures);
}

}  // namespace

FrameFloor::FrameFloor()
    : outline("tools/bench/floor/outline.vert", "tools/bench/floor/outline.frag"),
      normal("tools/bench/floor/scene.vert", "tools/bench/floor/scene.frag"),
      animation("tools/bench/floor/scene.vert", "tools/bench/floor/scene.frag"),
      models{earthModel, trunkModel, playerModel, animatedTrunkModel} {
    for (Model* model : models) {
        std::vector<Mesh> triangles;
        for (const Mesh& mesh : model->meshes) triangles.push_back(tinyTriangle(mesh.textures));
        meshes.push_back(std::move(triangles));
    }
}

void FrameFloor::swap() {
    std::swap(outline.id, outlineShader->id);
    std::swap(normal.id, normalShader->id);
    std::swap(animation.id, animationShader->id);
    for (std::size_t i = 0; i < models.size(); ++i) std::swap(models[i]->meshes, meshes[i]);
}
