#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Replaces the file's bytes (or makes it).
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// Writes a PNG of distinct bytes, top row first as image files store it, and returns those bytes.
// Fails the calling test when the file cannot be written.
std::vector<unsigned char> writePng(const std::filesystem::path& path, int width, int height, int channels);
