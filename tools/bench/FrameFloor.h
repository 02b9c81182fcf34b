#pragma once

#include <vector>

#include "assets/Mesh.h"
#include "render/ShaderProgram.h"

class Model;

// The frame with nothing of the game's content in it: while swapped in, the current World's
// three programs are trivial ones (tools/bench/floor/) and every mesh of its four models is one
// tiny triangle, keeping the mesh count and textures. The frame keeps its targets, clears,
// passes, draw calls in the same order and uniform uploads, so its time is the floor that no
// content can go under on this driver. Built for the current World; swap twice to restore.
class FrameFloor {
public:
    ShaderProgram outline;
    ShaderProgram normal;
    ShaderProgram animation;
    std::vector<Model*> models;
    std::vector<std::vector<Mesh>> meshes;  // per model: the meshes not in use at the moment

    FrameFloor();
    // Trades the World's programs and meshes with the floor's.
    void swap();
};
