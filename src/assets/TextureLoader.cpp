#include "assets/TextureLoader.h"

#include <glad/gl.h>
#include <stb/stb_image.h>

#include <iostream>

namespace {

// Internal and pixel format for a decoded channel count (stb_image gives 1 to 4).
GLenum formatFor(int channels) {
    switch (channels) {
        case 1:
            return GL_RED;
        case 2:
            return GL_RG;
        case 3:
            return GL_RGB;
        default:
            return GL_RGBA;
    }
}

}  // namespace

unsigned int loadTextureFile(const char* fileName, const std::string& directory) {
    std::cout << "texturepath= " << fileName << std::endl;
    const std::string path = directory + '/' + fileName;

    unsigned int texture = 0;
    glGenTextures(1, &texture);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (pixels) {
        const GLenum format = formatFor(channels);
        glBindTexture(GL_TEXTURE_2D, texture);
        // stb_image packs rows without padding; with the GL's default alignment of 4, rows of
        // one- and three-channel images whose length is no multiple of 4 would be read skewed.
        GLint previousAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
        if (channels == 2) {
            // Grey with alpha: kept as two channels, and sampled as (grey, grey, grey, alpha),
            // which is what the image means, rather than as red and green.
            const GLint greyAlpha[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, greyAlpha);
        }
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        std::cout << "Texture failed to load at path: " << fileName << std::endl;
    }
    stbi_image_free(pixels);
    return texture;
}
