/*
 * Checks three sides of building a shader program from two files: what it prints when reading,
 * compiling or linking fails, how long its GL program lives, and whether uniform uploads arrive.
 * For the first, construction runs under stdout capture, and the text is parsed into a
 * read-failure flag and a list of report headers that a table of cases is compared with. The
 * uniform tests share a fixture that keeps one program current while values are uploaded, then
 * read back from the GL.
 */
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"

namespace {

// Captured output is matched against these strings byte for byte, spaces included, so a change to
// the printed text must be made here too.
const std::string kReadFailure = "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: ";
const std::string kCompileHeader = "ERROR::SHADER_COMPILATION_ERROR of type: ";
const std::string kLinkHeader = "ERROR::PROGRAM_LINKING_ERROR of type: ";
const std::string kSeparator = " -- --------------------------------------------------- -- ";

// What construction printed, split into the optional read-failure line and the reports.
struct Output {
    bool readFailure = false;
    std::vector<std::string> headers;  // each report's first line
    bool wellFormed = true;            // every report is header, log, separator; nothing else
};

// Accepts at most one read-failure line, and only as the first line; a later one matches neither
// report header and makes the text malformed. For a missing vertex file the expected text is that
// line followed by three reports, which gives readFailure true and three headers.
Output parse(const std::string& text) {
    Output out;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (first && line.rfind(kReadFailure, 0) == 0) {
            // The stream library's description follows the prefix.
            out.readFailure = line.size() > kReadFailure.size();
            first = false;
            continue;
        }
        first = false;
        if (line.rfind(kCompileHeader, 0) != 0 && line.rfind(kLinkHeader, 0) != 0) {
            out.wellFormed = false;
            break;
        }
        out.headers.push_back(line);
        // A compiler or linker log may have any number of lines, so everything up to the separator
        // is skipped. If the text ends first, the report stays unclosed and the output counts as
        // malformed.
        bool closed = false;
        while (std::getline(lines, line)) {
            if (line == kSeparator) {
                closed = true;
                break;
            }
        }
        out.wellFormed = out.wellFormed && closed;
    }
    // getline returns a last line the same way with or without its newline, so the ending is
    // checked on the raw text. No output at all is well formed.
    out.wellFormed = out.wellFormed && (text.empty() || text.back() == '\n');
    return out;
}

// An empty name is passed on as it is; prefixing it would produce the path of the fixture
// directory instead.
std::string shaderPath(const char* name) { return name[0] ? fixturePath(std::string("render/") + name) : ""; }

struct ReportCase {
    const char* label;
    const char* vertex;
    const char* fragment;
    bool readFailure;
    std::vector<std::string> headers;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.label; }

class ShaderReports : public testing::TestWithParam<ReportCase> {};

TEST_P(ShaderReports, PrintsExactlyTheFailuresInOrder) {
    ASSERT_NE(gameWindow(), nullptr);
    const ReportCase& c = GetParam();
    testing::internal::CaptureStdout();
    const ShaderProgram program(shaderPath(c.vertex).c_str(), shaderPath(c.fragment).c_str());
    const std::string text = testing::internal::GetCapturedStdout();

    const Output out = parse(text);
    EXPECT_TRUE(out.wellFormed) << text;
    EXPECT_EQ(out.readFailure, c.readFailure) << text;
    EXPECT_EQ(out.headers, c.headers) << text;
    // Holds for the failing cases too: a program that did not compile or link still has a GL name.
    EXPECT_NE(program.id, 0u);
}

// These are built from the header constants above and must stay below them, since globals in one
// source file are initialised in order of definition.
const std::string kVertexReport = kCompileHeader + "VERTEX";
const std::string kFragmentReport = kCompileHeader + "FRAGMENT";
const std::string kProgramReport = kLinkHeader + "PROGRAM";

// The GL's compiler rejects an empty source (a syntax error at its end), so an unread pair of
// files gives two compile reports before the link report.
INSTANTIATE_TEST_SUITE_P(
    Files, ShaderReports,
    testing::Values(
        ReportCase{"BothValid", "solid.vert", "solid.frag", false, {}},
        ReportCase{"MissingVertex",
                   "absent.vert",
                   "solid.frag",
                   true,
                   {kVertexReport, kFragmentReport, kProgramReport}},
        ReportCase{"MissingFragment",
                   "solid.vert",
                   "absent.frag",
                   true,
                   {kVertexReport, kFragmentReport, kProgramReport}},
        ReportCase{"EmptyPathIsUnreadable",
                   "",
                   "solid.frag",
                   true,
                   {kVertexReport, kFragmentReport, kProgramReport}},
        ReportCase{"EmptyVertexFile", "empty.vert", "solid.frag", false, {kVertexReport, kProgramReport}},
        ReportCase{
            "VertexFailsToCompile", "broken.vert", "solid.frag", false, {kVertexReport, kProgramReport}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.label; });

TEST(ShaderProgram, LifetimeOwnsTheProgramAndUseMakesItCurrent) {
    ASSERT_NE(gameWindow(), nullptr);
    glUseProgram(0);
    // Declared outside the block so that the name can still be queried once the program object is
    // gone.
    unsigned int id = 0;
    {
        const ShaderProgram program(shaderPath("solid.vert").c_str(), shaderPath("solid.frag").c_str());
        id = program.id;
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(current, 0) << "construction must not make the program current";
        GLint linked = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);

        program.use();
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(current, static_cast<GLint>(id));
        // The GL defers deleting a program while it is current, so without this glIsProgram would
        // still return GL_TRUE after the block.
        glUseProgram(0);
    }
    EXPECT_EQ(glIsProgram(id), GL_FALSE);
}

class ShaderUniforms : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gameWindow(), nullptr);
        program = std::make_unique<ShaderProgram>(shaderPath("solid.vert").c_str(),
                                                  shaderPath("uniforms.frag").c_str());
        program->use();
    }
    // Runs before the fixture's members are destroyed, so the program is no longer current when it
    // is deleted.
    void TearDown() override { glUseProgram(0); }

    std::vector<float> floats(const char* name, int count) const {
        return floatUniforms(program->id, name, count);
    }
    int integer(const char* name) const { return intUniform(program->id, name); }

    // Held by pointer because GoogleTest constructs the fixture before SetUp, which is where the
    // window is checked and the shaders can be built.
    std::unique_ptr<ShaderProgram> program;
};

TEST_F(ShaderUniforms, EachUploadReachesItsUniform) {
    // Sixteen different values expose a transposed upload: element 1 should read 2, but would read
    // 5 if rows and columns were swapped.
    const glm::mat4 model(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const int kernel[9] = {1, 1, 1, 1, -8, 1, 1, 1, 1};
    glm::vec2 offsets[9];
    for (int i = 0; i < 9; ++i) {
        // Every element differs, for example (1.0, -0.5) at i = 2, so a shifted or repeated
        // element shows. The values are exact in binary, which allows comparison with ==.
        offsets[i] = glm::vec2(0.5f * i, -0.25f * i);
    }

    program->setInt("animated", 7);
    program->setFloat("alpha", 0.75f);
    program->setVec3("tint", 1.0f, 2.0f, 3.0f);
    program->setVec3("cameraPosition", glm::vec3(-4.0f, 5.0f, -6.0f));
    program->setMat4("model", model);
    program->setIntArray("edge_kernel", 9, kernel);
    program->setVec2Array("offsets", 9, offsets);

    EXPECT_EQ(integer("animated"), 7);
    EXPECT_EQ(floats("alpha", 1), std::vector<float>({0.75f}));
    EXPECT_EQ(floats("tint", 3), std::vector<float>({1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(floats("cameraPosition", 3), std::vector<float>({-4.0f, 5.0f, -6.0f}));
    // Column-major, not transposed: the GL's element i is GLM's storage element i.
    const float* expected = glm::value_ptr(model);
    EXPECT_EQ(floats("model", 16), std::vector<float>(expected, expected + 16));
    for (int i = 0; i < 9; ++i) {
        const std::string kernelName = "edge_kernel[" + std::to_string(i) + "]";
        const std::string offsetName = "offsets[" + std::to_string(i) + "]";
        // Array elements are looked up by their own names, so "edge_kernel[4]" must hold the -8
        // from the middle of the kernel.
        EXPECT_EQ(integer(kernelName.c_str()), kernel[i]) << i;
        EXPECT_EQ(floats(offsetName.c_str(), 2), std::vector<float>({offsets[i].x, offsets[i].y})) << i;
    }
}

// The GL gives location -1 for a name that is not an active uniform and silently ignores uploads
// to it. Names match exactly, so a trailing space or a different capital is enough to miss.
TEST_F(ShaderUniforms, UploadsToAbsentOrUnusedNamesChangeNothing) {
    program->setInt("animated", 3);
    program->setFloat("alpha", 0.5f);
    // glGetError returns one recorded error per call, so earlier ones are drained first; the check
    // after the loop then sees only errors from the uploads.
    while (glGetError() != GL_NO_ERROR) {
    }
    const int kernel[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    const glm::vec2 offsets[9] = {};

    testing::internal::CaptureStdout();
    for (const char* name : {"missing", "unusedUniform", "animated ", "Animated"}) {
        // 99 and 9 differ from the 3 and 0.5 stored above, so an upload that strayed into a real
        // uniform would show in the final checks.
        program->setInt(name, 99);
        program->setFloat(name, 99.0f);
        program->setVec3(name, 9.0f, 9.0f, 9.0f);
        program->setVec3(name, glm::vec3(9.0f));
        program->setMat4(name, glm::mat4(9.0f));
        program->setIntArray(name, 9, kernel);
        program->setVec2Array(name, 9, offsets);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(isActiveUniform(program->id, "unusedUniform"));
    EXPECT_EQ(integer("animated"), 3);
    EXPECT_EQ(floats("alpha", 1), std::vector<float>({0.5f}));
}

}  // namespace
