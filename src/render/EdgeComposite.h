#pragma once

#include <glm/glm.hpp>

#include "render/Viewport.h"

struct RenderTarget;
class ShaderProgram;

// 3 x 3 edge-detection weights, rows from the top, each from left to right. They sum to 0, so a
// flat region of an image weighs out to nothing.
inline constexpr int kEdgeKernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};

// Distance between neighbouring samples in texture coordinates, the same on both axes: one texel
// row of the 600-row targets, 4/3 of a texel column of their 800 columns.
inline constexpr float kTexelOffset = 1.0f / 600.0f;

// Where the composite samples around each pixel, index for index with kEdgeKernel: rows from the
// top (+y) down, each from the left (-x) to the right. Built once at program start.
extern const glm::vec2 kTexelOffsets[9];

// The composite: on the default framebuffer, inside screen (the viewport it leaves set), without
// depth test, over a white clear of screen alone, outline draws the screen quad once, sampling
// celTarget's image on unit 0 and normalTarget's on unit 1. Leaves outline current, quadVao bound
// and unit 1 active.
void drawEdgeComposite(const ShaderProgram& outline, const RenderTarget& celTarget,
                       const RenderTarget& normalTarget, unsigned int quadVao, const Viewport& screen);
