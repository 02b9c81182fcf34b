// The committed Shaders/ with their WebGL 2 variants in ShadersES/, Models/, Sounds/ and menu icon
// are exactly what tools/content/generate.py writes:
// nobody edited a generated file by hand, and the generator's changes were all committed. Asked for
// some kinds of content alone, it writes those kinds' files and no others, and leaves a file whose
// bytes would not change as it is.
#include <gtest/gtest.h>

#include <chrono>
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

int generate(const std::string& arguments) {
    const fs::path script = fs::path(SKITTERFEN_SOURCE_DIR) / "tools/content/generate.py";
    return std::system(("python3 " + script.string() + " " + arguments).c_str());
}

TEST(GeneratedContent, CommittedFilesEqualTheGeneratorsOutput) {
    const ScratchDirectory scratch;
    const fs::path& out = scratch.path();
    const fs::path checkout = SKITTERFEN_SOURCE_DIR;
    ASSERT_EQ(generate("--out " + out.string()), 0);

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

TEST(GeneratedContent, KindsAskedForAloneAreWrittenAndOnlyWhereTheyDiffer) {
    const ScratchDirectory scratch;
    const fs::path& out = scratch.path();
    const fs::path checkout = SKITTERFEN_SOURCE_DIR;
    const std::string arguments = "shaders sounds --out " + out.string();
    ASSERT_EQ(generate(arguments), 0);
    const std::set<std::string> kindsFolders = {"Shaders", "ShadersES", "Sounds"};
    EXPECT_EQ(filesUnder(out, {"Shaders", "ShadersES", "Models", "Sounds", "packaging", "src"}),
              filesUnder(checkout, kindsFolders));

    // One file stale, another current but of an older time: the next run mends the first alone.
    const fs::path stale = out / "Shaders/outline.frag";
    const fs::path current = out / "Sounds/creak.wav";
    writeFile(stale, "edited by hand\n");
    const fs::file_time_type past = fs::last_write_time(current) - std::chrono::hours(24);
    fs::last_write_time(current, past);
    ASSERT_EQ(generate(arguments), 0);
    EXPECT_TRUE(readFile(stale) == readFile(checkout / "Shaders/outline.frag"))
        << "the stale file is not rewritten";
    EXPECT_TRUE(fs::last_write_time(current) == past) << "a file already current is written again";
}

}  // namespace
