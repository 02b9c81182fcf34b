#include "render/ScreenQuad.h"

#include <glad/gl.h>

void makeScreenQuad(VertexArrayName& vao, BufferName& vbo) {
    vao = VertexArrayName::make();
    vbo = BufferName::make();
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kScreenQuadVertices), kScreenQuadVertices, GL_STATIC_DRAW);
    constexpr GLsizei kStride = 4 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    // Both stay bound: the caller draws the quad next or binds what it needs.
}
