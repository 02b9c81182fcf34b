// The committed Shaders/ with their WebGL 2 variants in ShadersES/, Models/, Sounds/ and menu icon
// are exactly what tools/content/generate.py writes:
// nobody edited a generated file by hand, and the generator's changes were all committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> filesUnder(const fs::path& root, const std::set<std::string>& folders) {
    std::set<std::string> out;
    for (const std::string& folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    return out;
}

TEST(GeneratedContent, CommittedFilesEqualTheGeneratorsOutput) {
    const ScratchDirectory scratch;
    const fs::path& out = scratch.path();
    const fs::path checkout = SKITTERFEN_SOURCE_DIR;
    const std::string command =
        "python3 " + (checkout / "tools/content/generate.py").string() + " --out " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<std::string> generated =
        filesUnder(out, {"Shaders", "ShadersES", "Models", "Sounds", "packaging", "src"});
    EXPECT_EQ(generated.size(), 31u);
    for (const std::string& file : generated) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(checkout / file)) << "generated but not in the repository";
        EXPECT_TRUE(readFile(out / file) == readFile(checkout / file))
            << "differs from the generator's output";
    }
    // Every content file is generated.
    for (const std::string& file : filesUnder(checkout, {"Shaders", "ShadersES", "Models", "Sounds"})) {
        EXPECT_EQ(generated.count(file), 1u) << file << " is not made by the generator";
    }
}

}  // namespace
