#pragma once

#include <vector>

// An RGB image as the GL returns it, bottom row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Coordinates outside the image are held at its edge.
    const unsigned char* at(int x, int y) const;
};

// Sum of the absolute channel differences of two pixels.
int difference(const unsigned char* a, const unsigned char* b);

// How many pixels of two images of one size differ at all.
int differingPixels(const Picture& a, const Picture& b);

// The bound read framebuffer, from its lower left corner.
Picture readFramebuffer(int width, int height);

// The default framebuffer's back buffer, where the last frame was drawn before its swap.
Picture readWindow(int width, int height);

// Level 0 of a 2D texture.
Picture readTexture(unsigned int texture, int width, int height);

// The RGB of one pixel of the bound read framebuffer.
struct Rgb {
    unsigned char r, g, b;
};
Rgb readPixel(int x, int y);
