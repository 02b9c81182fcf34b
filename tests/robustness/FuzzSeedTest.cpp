// The import fuzz target's seed corpus (the shipped models and the test fixtures) through the fuzz
// target's own input function, on every test run: each seed must import through it as it does
// from its own path, so the fuzzer starts from inputs that reach deep into the import.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ImportInput.h"
#include "animation/AnimationClip.h"
#include "assets/Model.h"
#include "support/GlContext.h"

namespace fs = std::filesystem;

namespace {

// The files scripts/fuzz.sh takes as seeds, relative to the repository root.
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

ImportedModel importFromPath(const std::string& path) {
    Model model(path);
    const AnimationClip clip(path, model);
    return summarize(model, clip);
}

class FuzzSeed : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzSeed, testing::ValuesIn(seedFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST_P(FuzzSeed, ImportsThroughTheFuzzInputAsFromItsOwnPath) {
    ASSERT_NE(gameWindow(), nullptr);
    const fs::path seed = fs::path(SKITTERFEN_SOURCE_DIR) / GetParam();
    std::ifstream file(seed, std::ios::binary);
    std::string input(1, seed.extension() == ".dae" ? kColladaInput : kWavefrontInput);
    input.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());

    testing::internal::CaptureStdout();
    const ImportedModel direct = importFromPath(seed.string());
    const ImportedModel fuzzed =
        importFuzzInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    testing::internal::GetCapturedStdout();

    // Materials and textures are not beside the fuzz input, but meshes, skin and animation are in
    // the file itself.
    EXPECT_EQ(fuzzed.meshes, direct.meshes);
    EXPECT_EQ(fuzzed.vertices, direct.vertices);
    EXPECT_EQ(fuzzed.bones, direct.bones);
    EXPECT_EQ(fuzzed.boneTracks, direct.boneTracks);
    EXPECT_EQ(fuzzed.duration, direct.duration);
}

}  // namespace
