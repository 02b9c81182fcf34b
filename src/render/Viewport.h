#pragma once

// A rectangle of the default framebuffer in pixels, from its bottom-left corner, as glViewport
// takes it.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Viewport& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// Where a picture of pictureWidth x pictureHeight goes on a framebuffer of the given size: the
// largest rectangle of the picture's shape that fits, centred, with the bars beside or above it.
// Sizes round down to whole pixels, and so does the centring.
Viewport letterbox(int framebufferWidth, int framebufferHeight, int pictureWidth, int pictureHeight);

// Clears the colour inside area only, to the given colour; leaves the scissor test off.
void clearInside(const Viewport& area, float red, float green, float blue);
