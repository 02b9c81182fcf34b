#pragma once

#include <filesystem>

// A fresh, empty directory for the running test's files, removed with the object. It is named
// after the test and the process, so tests run in parallel never share one.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
