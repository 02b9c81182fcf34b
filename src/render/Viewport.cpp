/*
 * Fits a picture of fixed shape into a framebuffer and clears that rectangle alone.
 */
#include "render/Viewport.h"

#include <glad/gl.h>

// Both picture sizes must be positive, as they are divided by. An 800 x 600 picture on 1920 x 1080
// compares 1152000 with 864000, so it takes the full height, a width of 1440 and x = 240.
Viewport letterbox(int framebufferWidth, int framebufferHeight, int pictureWidth, int pictureHeight) {
    Viewport area;
    // Compared as products, in 64 bits: exact for any size, with no rounding at the boundary.
    const long long wide = static_cast<long long>(framebufferWidth) * pictureHeight;
    const long long tall = static_cast<long long>(framebufferHeight) * pictureWidth;
    if (wide >= tall) {
        area.height = framebufferHeight;
        area.width =
            static_cast<int>(static_cast<long long>(framebufferHeight) * pictureWidth / pictureHeight);
    } else {
        area.width = framebufferWidth;
        area.height =
            static_cast<int>(static_cast<long long>(framebufferWidth) * pictureHeight / pictureWidth);
    }
    area.x = (framebufferWidth - area.width) / 2;
    area.y = (framebufferHeight - area.height) / 2;
    return area;
}

void clearInside(const Viewport& area, float red, float green, float blue) {
    // glClear ignores the viewport but obeys the scissor rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}
