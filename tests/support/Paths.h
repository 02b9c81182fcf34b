#pragma once

#include <string>

// Absolute path of a file under tests/fixtures.
inline std::string fixturePath(const std::string& name) {
    return std::string(SKITTERFEN_FIXTURE_DIR) + "/" + name;
}

// Absolute path of a file in the build directory (the binaries, generated files).
inline std::string buildPath(const std::string& name) {
    return std::string(SKITTERFEN_BINARY_DIR) + "/" + name;
}
