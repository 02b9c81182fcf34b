#include "assets/TextureLoader.h"

#include <glad/gl.h>
#include <stb/stb_image.h>

#include <cstddef>
#include <vector>

#include "report/Report.h"

namespace {

// Sized internal formats, which every GL and WebGL 2 take; for the unsized ones a desktop GL picks
// exactly these.
struct PixelFormat {
    GLenum internalFormat;
    GLenum format;
};

PixelFormat formatFor(int channels) {
    switch (channels) {
        case 1:
            return {GL_R8, GL_RED};
        case 3:
            return {GL_RGB8, GL_RGB};
        default:
            return {GL_RGBA8, GL_RGBA};
    }
}

// Grey with alpha as (grey, grey, grey, alpha), which is what the image means: WebGL 2 has no
// swizzle to sample two channels that way.
std::vector<unsigned char> greyAlphaToRgba(const unsigned char* pixels, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        rgba[i * 4 + 0] = pixels[i * 2];
        rgba[i * 4 + 1] = pixels[i * 2];
        rgba[i * 4 + 2] = pixels[i * 2];
        rgba[i * 4 + 3] = pixels[i * 2 + 1];
    }
    return rgba;
}

}  // namespace

unsigned int loadTextureFile(const char* fileName, const std::string& directory) {
    report(stdout, "texturepath= %s", fileName);
    const std::string path = directory + '/' + fileName;

    unsigned int texture = 0;
    glGenTextures(1, &texture);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (pixels) {
        std::vector<unsigned char> expanded;
        const unsigned char* upload = pixels;
        if (channels == 2) {
            expanded = greyAlphaToRgba(pixels, width, height);
            upload = expanded.data();
        }
        const PixelFormat format = formatFor(channels);
        glBindTexture(GL_TEXTURE_2D, texture);
        // stb_image packs rows without padding; with the GL's default alignment of 4, rows of
        // one- and three-channel images whose length is no multiple of 4 would be read skewed.
        GLint previousAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), width, height, 0,
                     format.format, GL_UNSIGNED_BYTE, upload);
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        report(stdout, "Texture failed to load at path: %s", fileName);
    }
    stbi_image_free(pixels);
    return texture;
}
