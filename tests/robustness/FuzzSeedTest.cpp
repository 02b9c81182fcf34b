// A smoke test of the import fuzz target's harness: every seed of its corpus (the shipped models and
// the test fixtures, as scripts/fuzz.sh takes them) goes through the target's own input function
// on every test run, without a crash, an exception or, in the sanitizer build, a report.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ImportInput.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GlContext.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> seedFiles() {
    std::vector<std::string> seeds;
    for (const char* folder : {"Models", "tests/fixtures"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(SKITTERFEN_SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".obj" || extension == ".dae") {
                seeds.push_back(fs::relative(entry.path(), SKITTERFEN_SOURCE_DIR).string());
            }
        }
    }
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

class FuzzSeed : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzSeed, testing::ValuesIn(seedFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return caseName(info.param);
                         });

TEST_P(FuzzSeed, GoesThroughTheFuzzInput) {
    ASSERT_NE(gameWindow(), nullptr);
    const fs::path seed = fs::path(SKITTERFEN_SOURCE_DIR) / GetParam();
    const std::string input =
        std::string(1, seed.extension() == ".dae" ? kColladaInput : kWavefrontInput) + readFile(seed);

    testing::internal::CaptureStdout();
    importFuzzInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    testing::internal::GetCapturedStdout();
}

}  // namespace
