// report: each call is one whole report on its stream, ended by an end of line and out at once,
// however the stream buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "report/Report.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace {

struct ReportCase {
    std::string name;
    std::function<void(std::FILE*)> print;
    std::string expected;  // the stream's bytes afterwards
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class Reports : public testing::TestWithParam<ReportCase> {};

TEST_P(Reports, AreWholeLinesOutAtOnce) {
    const ReportCase& c = GetParam();
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.path() / "stream";
    std::FILE* stream = std::fopen(path.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    // Fully buffered, as standard output is into a pipe: only a flush puts the bytes in the file.
    static char buffer[1 << 16];
    ASSERT_EQ(std::setvbuf(stream, buffer, _IOFBF, sizeof(buffer)), 0);
    c.print(stream);
    EXPECT_EQ(readFile(path), c.expected);
    std::fclose(stream);
}

const char* const kLog = "0:1(1): error: syntax error";

INSTANTIATE_TEST_SUITE_P(
    Lines, Reports,
    testing::Values(ReportCase{"APlainLine", [](std::FILE* s) { report(s, "Framebuffer incomplete"); },
                               "Framebuffer incomplete\n"},
                    ReportCase{"AFormattedLine",
                               [](std::FILE* s) {
                                   report(s, "ERROR::ANIMATION:: %s: %d bones, only ids 0 to %d are animated",
                                          "memory", 101, 99);
                               },
                               "ERROR::ANIMATION:: memory: 101 bones, only ids 0 to 99 are animated\n"},
                    // A compile report spans lines of its own; it is still one report, ended once.
                    ReportCase{
                        "AReportOfSeveralLines",
                        [](std::FILE* s) {
                            report(s, "ERROR::SHADER_COMPILATION_ERROR of type: %s\n%s", "VERTEX", kLog);
                        },
                        std::string("ERROR::SHADER_COMPILATION_ERROR of type: VERTEX\n") + kLog + "\n"},
                    ReportCase{"AnEmptyLine", [](std::FILE* s) { report(s, "%s", ""); }, "\n"},
                    ReportCase{"LinesInTheirOrder",
                               [](std::FILE* s) {
                                   report(s, "texturepath= %s", "bark.png");
                                   report(s, "Texture failed to load at path: %s", "bark.png");
                               },
                               "texturepath= bark.png\nTexture failed to load at path: bark.png\n"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

}  // namespace
