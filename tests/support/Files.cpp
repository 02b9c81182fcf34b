/*
 * Moves whole files between disk and memory as raw bytes, and makes PNG images whose pixels the
 * caller gets back to compare against.
 */
#include "support/Files.h"

#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps the byte count exact, with no newline translation.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<unsigned char> writePng(const std::filesystem::path& path, int width, int height, int channels) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The cast wraps modulo 256: 17, 46, 75, and at i = 9 278 becomes 22. As 29 is odd, values
        // repeat only after 256 bytes.
        pixels[i] = static_cast<unsigned char>(17 + 29 * i);
    }
    std::filesystem::create_directories(path.parent_path());
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0)
        << path;
    return pixels;
}
