// The game run on damaged copies of its own content: every shader file replaced by garbage, every
// model file missing, empty, cut short or replaced by garbage; a trunk texture that is missing, grey with
// alpha, of odd width or too large to decode; an animated trunk without animation, with zero length, with
// more bones than the animator has matrices, with a weight for a vertex its mesh lacks, or slower than a tick
// a second. Each must print its failure lines, keep running and keep drawing.

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "app/Game.h"
#include "app/Window.h"
#include "assets/Model.h"
#include "render/ShaderProgram.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GlContext.h"
#include "support/Picture.h"
#include "support/ScratchDirectory.h"
#include "world/Registry.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTrunkClipPath = "Models/AnimatedTrunk/AnimatedTrunk.dae";
const std::vector<std::string> kShaderFiles = {"Shaders/animation.vert", "Shaders/animation.frag",
                                               "Shaders/normal.vert",    "Shaders/normal.frag",
                                               "Shaders/outline.vert",   "Shaders/outline.frag"};
const std::vector<std::string> kModelFiles = {"Models/Earth/Earth.obj", "Models/Trunk/Trunk.obj",
                                              "Models/Player/Player.obj", kTrunkClipPath};

// ---- Damage done to one file of the copy --------------------------------------------------------

enum class Damage { Missing, Empty, Truncated, Garbage };

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::Truncated:
            return "Truncated";
        case Damage::Garbage:
            return "Garbage";
    }
    return "?";
}

void damageFile(const fs::path& file, Damage damage) {
    const std::string bytes = readFile(file);
    switch (damage) {
        case Damage::Missing:
            fs::remove(file);
            break;
        case Damage::Empty:
            writeFile(file, "");
            break;
        case Damage::Truncated:
            writeFile(file, bytes.substr(0, bytes.size() / 2));
            break;
        case Damage::Garbage: {
            // As long as the file, the same bytes on every run.
            std::mt19937 engine(20240611u);
            std::string garbage(bytes.size(), '\0');
            for (char& c : garbage) c = static_cast<char>(engine() & 0xFFu);
            writeFile(file, garbage);
            break;
        }
    }
}

// A PNG signature and header claiming 2^30 x 2^30 RGB pixels, and nothing more. The decoder refuses
// such sizes before it reads any pixel data (and it does not check chunk checksums).
void writeHugePngHeader(const fs::path& root) {
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',      // signature
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R',       // chunk
                                    0x40, 0,   0,   0,   0x40, 0,    0,    0,         // 2^30, 2^30
                                    8,    2,   0,   0,   0,    0,    0,    0,    0};  // RGB, CRC
    writeFile(root / "Models/Trunk/Trunk.png", std::string(std::begin(header), std::end(header)));
}

// Edits of the animated trunk's COLLADA text.
void editTrunkClip(const fs::path& root, const std::function<std::string(std::string)>& edit) {
    const fs::path file = root / kTrunkClipPath;
    writeFile(file, edit(readFile(file)));
}

// Where marker begins in the shipped text; a marker that is gone means the content changed under
// this test.
size_t positionOf(const std::string& text, const std::string& marker) {
    const size_t position = text.find(marker);
    if (position == std::string::npos) throw std::runtime_error("the trunk's COLLADA text lacks " + marker);
    return position;
}

std::string withoutAnimations(std::string text) {
    const std::string end = "</library_animations>\n";
    const size_t begin = positionOf(text, "  <library_animations>");
    return text.erase(begin, positionOf(text, end) + end.size() - begin);
}

// Every key at time 0: the animation lasts no time at all.
std::string withAllKeysAtZero(std::string text) {
    const std::string times = "-input-array\" count=\"";
    for (size_t at = text.find(times); at != std::string::npos; at = text.find(times, at + 1)) {
        const size_t begin = text.find('>', at) + 1;
        const int count = std::stoi(text.substr(at + times.size()));
        std::string zeros = "0";
        for (int i = 1; i < count; ++i) zeros += " 0";
        text.replace(begin, text.find('<', begin) - begin, zeros);
    }
    return text;
}

// 100 more joints beside the armature, each with a channel of its own: with the five mesh bones,
// 105 names that need a bone id.
std::string withExtraAnimatedJoints(std::string text) {
    constexpr int kExtra = 100;
    const std::string identity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    std::ostringstream nodes;
    std::ostringstream channels;
    for (int i = 0; i < kExtra; ++i) {
        const std::string joint = "Extra" + std::to_string(i);
        nodes << "      <node id=\"" << joint << "\" sid=\"" << joint << "\" name=\"" << joint
              << "\" type=\"JOINT\"><matrix sid=\"transform\">" << identity << "</matrix></node>\n";
        const auto source = [&](const std::string& kind, const std::string& array, const std::string& values,
                                int stride, const char* param, const char* type) {
            channels << "<source id=\"" << joint << "-" << kind << "\"><" << array << " id=\"" << joint << "-"
                     << kind << "-array\" count=\"" << 2 * stride << "\">" << values << "</" << array
                     << "><technique_common><accessor source=\"#" << joint << "-" << kind
                     << "-array\" count=\"2\" stride=\"" << stride << "\"><param name=\"" << param
                     << "\" type=\"" << type << "\"/></accessor></technique_common></source>\n";
        };
        source("input", "float_array", "0 1", 1, "TIME", "float");
        source("output", "float_array", identity + " " + identity, 16, "TRANSFORM", "float4x4");
        source("interpolation", "Name_array", "LINEAR LINEAR", 1, "INTERPOLATION", "name");
        channels << "<sampler id=\"" << joint << "-sampler\"><input semantic=\"INPUT\" source=\"#" << joint
                 << "-input\"/><input semantic=\"OUTPUT\" source=\"#" << joint
                 << "-output\"/><input semantic=\"INTERPOLATION\" source=\"#" << joint
                 << "-interpolation\"/></sampler>\n<channel source=\"#" << joint << "-sampler\" target=\""
                 << joint << "/transform\"/>\n";
    }
    text.insert(positionOf(text, "    </animation>\n  </library_animations>"), channels.str());
    text.insert(positionOf(text, "      <node id=\"Trunk\""), nodes.str());
    return text;
}

// ---- Changes to the imported scene, for what no COLLADA file can say -----------------------------

// Reads the shipped trunk into the World's trunk model, clip and animator again, from a scene that
// change has altered in memory: the trunk then stands as if its file had said so.
void reloadTrunkFrom(const std::function<void(aiScene&)>& change) {
    Assimp::Importer importer;
    if (!importer.ReadFile(kTrunkClipPath, kModelImportFlags)) {
        throw std::runtime_error(std::string("the shipped trunk does not import: ") +
                                 importer.GetErrorString());
    }
    const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
    change(*scene);

    Model& model = *animatedTrunkModel;
    model.meshes.clear();
    model.boneInfoTable.clear();
    model.boneCount = 0;
    model.importNode(scene->mRootNode, scene.get());
    delete animatedTrunkAnimator;
    delete animatedTrunkClip;
    animatedTrunkClip = new AnimationClip();
    animatedTrunkClip->readScene(*scene, kTrunkClipPath, model);
    animatedTrunkAnimator = new Animator(animatedTrunkClip);
}

// COLLADA importers hand over only weights of vertices that the faces use, so a weight for a
// vertex beyond the mesh can only be made in memory.
void weightBeyondTheMesh(aiScene& scene) {
    const aiMesh& mesh = *scene.mMeshes[0];
    if (mesh.mNumBones == 0 || mesh.mBones[0]->mNumWeights == 0)
        throw std::runtime_error("the trunk has no weights");
    mesh.mBones[0]->mWeights[0].mVertexId = mesh.mNumVertices + 7;
}

// COLLADA files always import at 1000 ticks a second.
void halfATickASecond(aiScene& scene) { scene.mAnimations[0]->mTicksPerSecond = 0.5; }

// ---- The table ----------------------------------------------------------------------------------

// One kind of bad content and what the game must make of it. A row says only what differs from
// the defaults: the failure lines it must print (beside the import failures, see
// importFailureLines), and whether the animated trunk still moves.
struct BadInput {
    std::string name;
    // Applied to a fresh copy of Shaders/ and Models/ (its root is the argument).
    std::function<void(const fs::path&)> damage;
    // A change to the imported trunk, for what no file can say (see reloadTrunkFrom).
    std::function<void(aiScene&)> sceneChange;
    // Starts of the lines that must appear; every failure line must start like one of them.
    std::vector<std::string> lines;
    // Whether the animated trunk's time moves (it cannot when its clip could not be read).
    bool animates = true;

    explicit BadInput(std::string inputName) : name(std::move(inputName)) {}
    BadInput& damagedBy(std::function<void(const fs::path&)> change) {
        damage = std::move(change);
        return *this;
    }
    BadInput& importedWith(std::function<void(aiScene&)> change) {
        sceneChange = std::move(change);
        return *this;
    }
    BadInput& reports(std::vector<std::string> starts) {
        lines = std::move(starts);
        return *this;
    }
    BadInput& stopsTheTrunk() {
        animates = false;
        return *this;
    }
};

void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

std::string trunkClipLine(const std::string& problem) {
    return std::string("ERROR::ANIMATION:: ") + kTrunkClipPath + ": " + problem;
}

// Damage done to one file of the copy.
std::function<void(const fs::path&)> damaging(const std::string& file, Damage damage) {
    return [file, damage](const fs::path& root) { damageFile(root / file, damage); };
}

// Trunk.png, the texture of the 80 static trunks, replaced by an image of another shape.
std::function<void(const fs::path&)> trunkTextureOf(int width, int height, int channels) {
    return [=](const fs::path& root) { writePng(root / "Models/Trunk/Trunk.png", width, height, channels); };
}

// An edit of the animated trunk's COLLADA text.
std::function<void(const fs::path&)> trunkClipEdited(std::string (*edit)(std::string)) {
    return [edit](const fs::path& root) { editTrunkClip(root, edit); };
}

std::vector<BadInput> badInputs() {
    std::vector<BadInput> table;
    // One row a shader file: whatever the damage, the GL gets no program from its pair, and how
    // ShaderProgram reports each kind of damage (missing, empty, broken) is its own tests' matter.
    for (const std::string& file : kShaderFiles) {
        const std::string stage = file.substr(file.size() - 5) == ".vert" ? "VERTEX" : "FRAGMENT";
        table.push_back(BadInput(file + "_Garbage")
                            .damagedBy(damaging(file, Damage::Garbage))
                            .reports({"ERROR::SHADER_COMPILATION_ERROR of type: " + stage,
                                      "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM"}));
    }
    // Every damage to every model file: the importer's own verdict is what must be reported.
    for (const std::string& file : kModelFiles) {
        for (Damage damage : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage}) {
            table.push_back(BadInput(file + "_" + damageName(damage)).damagedBy(damaging(file, damage)));
        }
    }
    const std::string trunkTexture = "texturepath= Trunk.png";
    const std::string trunkTextureFailed = "Texture failed to load at path: Trunk.png";
    const auto removeTrunkTexture = [](const fs::path& root) { fs::remove(root / "Models/Trunk/Trunk.png"); };
    // clang-format off
    table.push_back(BadInput("TrunkTexture_Missing").damagedBy(removeTrunkTexture)
                        .reports({trunkTexture, trunkTextureFailed}));
    table.push_back(BadInput("TrunkTexture_GreyWithAlpha").damagedBy(trunkTextureOf(64, 64, 2))
                        .reports({trunkTexture}));
    table.push_back(BadInput("TrunkTexture_OddWidth").damagedBy(trunkTextureOf(101, 37, 3))
                        .reports({trunkTexture}));
    table.push_back(BadInput("TrunkTexture_TooLarge").damagedBy(writeHugePngHeader)
                        .reports({trunkTexture, trunkTextureFailed}));
    table.push_back(BadInput("TrunkClip_NoAnimation").damagedBy(trunkClipEdited(withoutAnimations))
                        .reports({trunkClipLine("the scene has no animation")}).stopsTheTrunk());
    table.push_back(BadInput("TrunkClip_ZeroDuration").damagedBy(trunkClipEdited(withAllKeysAtZero))
                        .stopsTheTrunk());
    table.push_back(BadInput("TrunkClip_MoreThan100Bones").damagedBy(trunkClipEdited(withExtraAnimatedJoints))
                        .reports({trunkClipLine("105 bones, only ids 0 to 99 are animated")}));
    table.push_back(BadInput("TrunkClip_WeightBeyondTheMesh").importedWith(weightBeyondTheMesh));
    table.push_back(BadInput("TrunkClip_SpeedBelowOne").importedWith(halfATickASecond).stopsTheTrunk());
    // clang-format on
    return table;
}

// What the model loader and the trunk's clip must report for the model files as they now are: the
// importer's own verdict on each, with the same steps the game asks for.
std::vector<std::string> importFailureLines(bool& trunkClipRead) {
    std::vector<std::string> lines;
    trunkClipRead = true;
    for (const std::string& file : kModelFiles) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(file, kModelImportFlags);
        if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
            lines.push_back(std::string("ERROR::ASSIMP:: ") + importer.GetErrorString());
        }
        if (file == kTrunkClipPath && !importer.ReadFile(file, kClipImportFlags)) {
            lines.push_back(trunkClipLine(importer.GetErrorString()));
            trunkClipRead = false;
        }
    }
    return lines;
}

bool isFailureLine(const std::string& line) {
    return line.rfind("ERROR::", 0) == 0 || line.rfind("Texture failed to load at path: ", 0) == 0 ||
           line.rfind("Framebuffer incomplete", 0) == 0;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// A copy of the game's content in a fresh directory that is the working directory for the test.
class ContentCopy {
public:
    ContentCopy() : home_(fs::current_path()) {
        for (const char* folder : {"Shaders", "Models"}) {
            fs::copy(fs::path(SKITTERFEN_BINARY_DIR) / folder, root() / folder, fs::copy_options::recursive);
        }
        fs::current_path(root());
    }
    ~ContentCopy() { fs::current_path(home_); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const fs::path& root() const { return scratch_.path(); }

private:
    ScratchDirectory scratch_;
    fs::path home_;
};

class BadContent : public testing::TestWithParam<BadInput> {};

INSTANTIATE_TEST_SUITE_P(Files, BadContent, testing::ValuesIn(badInputs()),
                         [](const testing::TestParamInfo<BadInput>& info) {
                             return caseName(info.param.name);
                         });

TEST_P(BadContent, IsReportedAndTheGameGoesOnDrawing) {
    const BadInput& input = GetParam();
    GLFWwindow* window = gameWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(fs::exists(fs::path(SKITTERFEN_BINARY_DIR) / "Models/Earth/earth.jpg"))
        << "the build links it";
    const ContentCopy content;
    if (input.damage) input.damage(content.root());
    if (HasFailure()) return;  // the damage could not be done
    bool trunkClipRead = true;
    std::vector<std::string> expected = importFailureLines(trunkClipRead);
    expected.insert(expected.end(), input.lines.begin(), input.lines.end());

    testing::internal::CaptureStdout();
    game.init();
    if (input.sceneChange) reloadTrunkFrom(input.sceneChange);
    game.state = GameState::Playing;
    constexpr int kFrames = 4;
    for (int frame = 0; frame < kFrames; ++frame) runFrame(window, 1.0f / 60.0f);
    // One more frame without its swap, to read what it drew.
    game.update(1.0f / 60.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game.render();
    const Picture picture = readFramebuffer(kWindowWidth, kWindowHeight);
    const float animationTime = animatedTrunkAnimator->currentTime;
    GLint compositeLinked = GL_FALSE;
    glGetProgramiv(outlineShader->id, GL_LINK_STATUS, &compositeLinked);
    const GameState state = game.state;
    game.shutdown();
    game.state = GameState::Waiting;
    const std::string output = testing::internal::GetCapturedStdout();

    const std::vector<std::string> lines = linesOf(output);
    for (const std::string& start : expected) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.rfind(start, 0) == 0; }))
            << "no line starting with \"" << start << "\" in:\n"
            << output;
    }
    for (const std::string& line : lines) {
        if (!isFailureLine(line)) continue;
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const std::string& start) { return line.rfind(start, 0) == 0; }))
            << "unexpected failure line \"" << line << "\" in:\n"
            << output;
    }
    EXPECT_EQ(state, GameState::Playing);
    EXPECT_EQ(animationTime > 0.0f, input.animates && trunkClipRead) << "animation time " << animationTime;
    // Whatever failed, the composite (where it links) still shows a scene: not just the clear colour.
    if (compositeLinked == GL_TRUE) {
        bool oneColour = true;
        for (size_t i = 3; i < picture.rgb.size(); ++i)
            oneColour = oneColour && picture.rgb[i] == picture.rgb[i % 3];
        EXPECT_FALSE(oneColour) << "the picture is all one colour";
    }
}

}  // namespace
