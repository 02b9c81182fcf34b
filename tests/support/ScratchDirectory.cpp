/*
 * Builds a scratch path from the running test's name and process id; construct it inside a test,
 * since current_test_info() is null outside one.
 */
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/CaseName.h"

ScratchDirectory::ScratchDirectory() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        caseName(std::string("skitterfen_") + test->test_suite_name() + "_" + test->name()) + "_" +
        std::to_string(getpid());
    path_ = std::filesystem::path(testing::TempDir()) / name;
    // Clears leftovers of an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() { std::filesystem::remove_all(path_); }
