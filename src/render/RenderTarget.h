#pragma once

#include "render/GlName.h"

// An off-screen image: a framebuffer with an RGB colour texture and a depth-stencil renderbuffer,
// which the target owns. A target made with no size has no names yet (all 0), as a World's until
// it makes its targets. Move-only, like its names.
struct RenderTarget {
    FramebufferName framebuffer;
    TextureName colorTexture;
    RenderbufferName depthStencil;
    // The image's size in pixels: the viewport a pass draws into it with.
    int width = 0;
    int height = 0;

    RenderTarget() = default;
    // Builds a complete target of width x height; prints "Framebuffer incomplete" if the GL
    // disagrees. Leaves the default framebuffer bound.
    RenderTarget(int width, int height);
};
