/*
 * Draws the final picture from two off-screen images, with the edge weights and sample offsets
 * uploaded afresh on each call.
 */
#include "render/EdgeComposite.h"

#include <glad/gl.h>

#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

const glm::vec2 kTexelOffsets[9] = {
    {-kTexelOffset, kTexelOffset},  {0.0f, kTexelOffset},  {kTexelOffset, kTexelOffset},   // top
    {-kTexelOffset, 0.0f},          {0.0f, 0.0f},          {kTexelOffset, 0.0f},           // middle
    {-kTexelOffset, -kTexelOffset}, {0.0f, -kTexelOffset}, {kTexelOffset, -kTexelOffset},  // bottom
};

void drawEdgeComposite(const ShaderProgram& outline, const RenderTarget& celTarget,
                       const RenderTarget& normalTarget, unsigned int quadVao, const Viewport& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(screen.x, screen.y, screen.width, screen.height);
    // The quad must cover the picture whatever the depth buffer holds, since clearInside clears
    // colour only.
    glDisable(GL_DEPTH_TEST);
    // The bars around a letterboxed picture keep the frame's black.
    clearInside(screen, 1.0f, 1.0f, 1.0f);

    // Uniform uploads go to the current program, so use comes before them.
    outline.use();
    outline.setIntArray("edge_kernel", 9, kEdgeKernel);
    outline.setVec2Array("offsets", 9, kTexelOffsets);
    glBindVertexArray(quadVao);
    // A sampler takes the index of a texture unit, not a texture name: 0 here pairs with
    // GL_TEXTURE0 below.
    outline.setInt("celTexture", 0);
    outline.setInt("normalTexture", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, celTarget.colorTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, normalTarget.colorTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}
