#pragma once

// An off-screen image: a framebuffer with an RGB colour texture and a depth-stencil renderbuffer.
// The names are owned by the World that holds the target.
struct RenderTarget {
    unsigned int framebuffer = 0;
    unsigned int colorTexture = 0;
    unsigned int depthStencil = 0;
    // The image's size in pixels: the viewport a pass draws into it with.
    int width = 0;
    int height = 0;
};

// Builds a complete target of width x height; prints "Framebuffer incomplete" if the GL disagrees.
// Leaves the default framebuffer bound.
RenderTarget makeRenderTarget(int width, int height);

// Deletes the target's three GL objects and zeroes its names.
void deleteRenderTarget(RenderTarget& target);
