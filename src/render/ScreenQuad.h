#pragma once

#include "render/GlName.h"

// Six vertices (x, y, u, v) covering the viewport in normalized device coordinates as two
// counter-clockwise triangles, so that back-face culling keeps them.
inline constexpr float kScreenQuadVertices[24] = {
    -1.0f, 1.0f,  0.0f, 1.0f,  //
    -1.0f, -1.0f, 0.0f, 0.0f,  //
    1.0f,  -1.0f, 1.0f, 0.0f,  //
    -1.0f, 1.0f,  0.0f, 1.0f,  //
    1.0f,  -1.0f, 1.0f, 0.0f,  //
    1.0f,  1.0f,  1.0f, 1.0f,
};

// Uploads kScreenQuadVertices into a new buffer, vbo, read by a new vertex array, vao (location 0:
// position, 1: uv), and leaves both bound. Whatever vao and vbo held before is deleted.
void makeScreenQuad(VertexArrayName& vao, BufferName& vbo);
