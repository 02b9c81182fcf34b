// The game started beside damaged sound files: one missing, one empty, one cut short inside its
// samples' header, one that is not a WAV at all. Each prints one line naming it, is left out, and
// the game plays on with the others.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "audio/Audio.h"
#include "support/Files.h"
#include "support/GlContext.h"
#include "support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

int linesOf(const std::string& text) {
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

TEST(BadSoundFiles, EachIsReportedOnceAndLeftOut) {
    GLFWwindow* window = gameWindow();
    ASSERT_NE(window, nullptr);
    const ScratchDirectory scratch;
    const fs::path gameFolder = fs::current_path();
    for (const char* folder : {"Shaders", "Models"})
        fs::create_directory_symlink(gameFolder / folder, scratch.path() / folder);
    fs::create_directory(scratch.path() / "Sounds");
    const std::string creak = readFile(gameFolder / "Sounds/creak.wav");
    writeFile(scratch.path() / "Sounds/creak.wav", "");
    writeFile(scratch.path() / "Sounds/sting.wav", creak.substr(0, 40));
    // The footsteps stay missing; a fourth case, garbage, takes the place of the creak below.

    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (scratch.path() / "mix.raw").c_str(), 1);
    fs::current_path(scratch.path());
    testing::internal::CaptureStderr();
    audio.start();
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(audio.open);
    for (int sound = 0; sound < kSoundCount; ++sound) EXPECT_EQ(audio.chunks[sound], nullptr) << sound;
    for (const char* file : {"Sounds/footsteps.wav", "Sounds/creak.wav", "Sounds/sting.wav"}) {
        EXPECT_NE(reported.find(std::string("Cannot use ") + file), std::string::npos) << reported;
    }
    // SDL's two notes about its disk driver, then one line a file.
    EXPECT_EQ(linesOf(reported), 2 + kSoundCount) << reported;

    // The game plays on, silent: a game starts and the player walks.
    game.state = GameState::Waiting;
    game.shutdown();
    game.init();
    keyCallback(window, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0);
    keyCallback(window, 'W', 0, GLFW_PRESS, 0);
    for (int frame = 0; frame < 100; ++frame) {
        game.processInput(0.02f);
        game.update(0.02f);
    }
    keyCallback(window, 'W', 0, GLFW_RELEASE, 0);
    EXPECT_EQ(game.state, GameState::Playing);
    audio.stop();

    writeFile(scratch.path() / "Sounds/creak.wav", "RIFF....WAVEgarbage, not a sound");
    testing::internal::CaptureStderr();
    audio.start();
    const std::string garbage = testing::internal::GetCapturedStderr();
    EXPECT_NE(garbage.find("Cannot use Sounds/creak.wav"), std::string::npos) << garbage;
    audio.stop();

    game.shutdown();
    fs::current_path(gameFolder);
}

}  // namespace
