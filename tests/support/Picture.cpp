#include "support/Picture.h"

#include <glad/gl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A width x height block of the bound read framebuffer from (x, y).
Picture readRegion(int x, int y, int width, int height) {
    Picture picture{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}

}  // namespace

const unsigned char* Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
}

int difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

int differingPixels(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
    int count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) count += difference(&a.rgb[i], &b.rgb[i]) != 0;
    return count;
}

Picture readFramebuffer(int width, int height) { return readRegion(0, 0, width, height); }

Picture readWindow(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return readFramebuffer(width, height);
}

Picture readTexture(unsigned int texture, int width, int height) {
    // llvmpipe has been seen to hand out a render target's texture with some tiles of the last pass
    // not drawn yet: everything drawn is finished first.
    glFinish();
    Picture picture{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3)};
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}

Rgb readPixel(int x, int y) {
    const Picture pixel = readRegion(x, y, 1, 1);
    return {pixel.rgb[0], pixel.rgb[1], pixel.rgb[2]};
}
