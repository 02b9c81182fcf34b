#pragma once

#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh, empty directory for one test's generated files.
inline std::filesystem::path freshDirectory(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("skitterfen_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a PNG of distinct bytes, top row first as image files store it, and returns those bytes.
inline std::vector<unsigned char> writePng(const std::filesystem::path& path, int width, int height, int channels) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(17 + 29 * i);
    }
    std::filesystem::create_directories(path.parent_path());
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0) << path;
    return pixels;
}
