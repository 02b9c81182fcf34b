#include "Screenshot.h"

#include <glad/gl.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

std::vector<unsigned char> readPresentedPicture(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    // The frame has already been swapped. Mesa's software rasterizer (as under Xvfb) copies the back
    // buffer to the window and keeps it, so the back buffer still holds the frame just shown; its
    // front buffer reads back black. Drivers that flip buffers make no such promise.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

PictureSummary summarize(const std::vector<unsigned char>& rgb) {
    PictureSummary summary{true, 0, 0, 0};
    if (rgb.size() < 3) return summary;
    summary.r = rgb[0];
    summary.g = rgb[1];
    summary.b = rgb[2];
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (rgb[i] != summary.r || rgb[i + 1] != summary.g || rgb[i + 2] != summary.b) {
            summary.uniform = false;
            break;
        }
    }
    return summary;
}

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    // GL reads rows from the bottom up; PNG stores the top row first.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
