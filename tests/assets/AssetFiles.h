#pragma once

#include <stb/stb_image_write.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh, empty directory for the running test's generated files, removed with the object. It is
// named after the test and the process, so tests run in parallel never share one.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("skitterfen_") + test->test_suite_name() + "_" + test->name() + "_" +
                           std::to_string(getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a PNG of distinct bytes, top row first as image files store it, and returns those bytes.
inline std::vector<unsigned char> writePng(const std::filesystem::path& path, int width, int height,
                                           int channels) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(17 + 29 * i);
    }
    std::filesystem::create_directories(path.parent_path());
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0)
        << path;
    return pixels;
}
