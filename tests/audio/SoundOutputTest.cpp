// What comes out of the mixer while the real game plays, through SDL's disk driver: the raw mix
// (16-bit stereo at 44,100 Hz) is written to a file as it is played, in real time. Each check
// listens to a stretch written after the game changed, by the file's growth, and measures its RMS
// level per side.
#include <GLFW/glfw3.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "animation/AnimatedTrunk.h"
#include "app/Game.h"
#include "app/GameFixture.h"
#include "audio/Audio.h"
#include "world/Player.h"
#include "world/Registry.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBytesPerSecond = 44100 * 4;
// The mixer's buffer and the one being written when the game changed: skipped before listening.
constexpr std::uintmax_t kSettleBytes = 8192;
// Silence is digital zero; the quietest sound heard here, the creak from the start, is near 0.015.
constexpr double kSilent = 1e-4;
constexpr double kHeard = 0.004;
constexpr float kDelta = 0.001f;

struct Level {
    double left;
    double right;
    double both() const { return std::sqrt((left * left + right * right) / 2.0); }
};

const fs::path kOutput =
    fs::temp_directory_path() / ("skitterfen-sound-" + std::to_string(::getpid()) + ".raw");

class SoundOutput : public GameFixture {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", kOutput.c_str(), 1);
        // The window first, as the game opens it before its sound.
        gameWindow();
        audio.start();
    }
    static void TearDownTestSuite() {
        game.shutdown();
        audio.stop();
        fs::remove(kOutput);
    }
    void SetUp() override {
        ASSERT_TRUE(audio.open) << "the disk driver did not open";
        GameFixture::SetUp();
        game.state = GameState::Waiting;
        audio.halt(Sound::Sting);
        if (audio.muted) audio.toggleMute();
    }

    // One frame of input and update, as the loop runs it, without drawing.
    static void frame() {
        game.processInput(kDelta);
        game.update(kDelta);
    }

    // Runs frames while the mix grows by seconds' worth, after settling, and measures that part.
    static Level listen(double seconds, const std::function<void()>& eachFrame = frame) {
        const std::uintmax_t from = grownBy(kSettleBytes, eachFrame);
        return levelBetween(from, grownBy(bytesOf(seconds), eachFrame));
    }

    static std::uintmax_t bytesOf(double seconds) {
        return static_cast<std::uintmax_t>(seconds * kBytesPerSecond) & ~3u;
    }

    static Level levelBetween(std::uintmax_t from, std::uintmax_t to) {
        std::ifstream file(kOutput, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(from));
        std::vector<std::int16_t> samples((to - from) / 2);
        file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        double sums[2] = {0.0, 0.0};
        for (size_t i = 0; i < samples.size(); ++i) sums[i % 2] += std::pow(samples[i] / 32768.0, 2.0);
        const double frames = static_cast<double>(samples.size() / 2);
        return {std::sqrt(sums[0] / frames), std::sqrt(sums[1] / frames)};
    }

    static std::uintmax_t grownBy(std::uintmax_t bytes, const std::function<void()>& eachFrame) {
        return grownTo(fs::file_size(kOutput) + bytes, eachFrame);
    }

    static std::uintmax_t grownTo(std::uintmax_t size, const std::function<void()>& eachFrame) {
        while (fs::file_size(kOutput) < size) {
            eachFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return size;
    }

    void tap(int key) {
        keyCallback(window, key, 0, GLFW_PRESS, 0);
        frame();
        keyCallback(window, key, 0, GLFW_RELEASE, 0);
    }
};

TEST_F(SoundOutput, WaitingIsSilentAndXPausesWhatEnterResumes) {
    EXPECT_LT(listen(0.3).both(), kSilent) << "waiting";
    tap(GLFW_KEY_ENTER);
    EXPECT_GT(listen(0.3).both(), kHeard) << "playing";
    tap(GLFW_KEY_X);
    EXPECT_LT(listen(0.3).both(), kSilent) << "paused by X";
    tap(GLFW_KEY_ENTER);
    EXPECT_GT(listen(0.3).both(), kHeard) << "resumed by Enter";
}

TEST_F(SoundOutput, MSilencesAndASecondMRestores) {
    tap(GLFW_KEY_ENTER);
    EXPECT_GT(listen(0.3).both(), kHeard);
    tap(GLFW_KEY_M);
    EXPECT_LT(listen(0.3).both(), kSilent) << "after one M";
    tap(GLFW_KEY_M);
    EXPECT_GT(listen(0.3).both(), kHeard) << "after a second M";
}

TEST_F(SoundOutput, FootstepsOnlyWhileWalking) {
    // The creak left out, so that the footsteps are all there is to hear.
    audio.halt(Sound::Creak);
    Mix_Chunk* creak = audio.chunks[static_cast<int>(Sound::Creak)];
    audio.chunks[static_cast<int>(Sound::Creak)] = nullptr;
    tap(GLFW_KEY_ENTER);
    const Level standing = listen(0.4);
    keyCallback(window, GLFW_KEY_S, 0, GLFW_PRESS, 0);
    const Level walking = listen(0.6);
    keyCallback(window, GLFW_KEY_S, 0, GLFW_RELEASE, 0);
    const Level stopped = listen(0.4);
    audio.chunks[static_cast<int>(Sound::Creak)] = creak;

    EXPECT_LT(standing.both(), kSilent);
    EXPECT_GT(walking.both(), kHeard);
    // Centred: the player's own steps.
    EXPECT_NEAR(walking.left, walking.right, 0.01 * walking.right);
    EXPECT_LT(stopped.both(), kSilent);
}

TEST_F(SoundOutput, TheTrunkGrowsLouderNearerAndComesFromItsSide) {
    tap(GLFW_KEY_ENTER);
    // A whole loop of the creak each time, so that the levels compare like with like.
    const Level start = listen(2.4);
    // At the start the trunk stands ahead and to the right.
    EXPECT_GT(start.right, 1.3 * start.left);
    EXPECT_GT(start.both(), kHeard) << "audible from the start";

    // Turned right by 90 degrees, the trunk is on the left.
    currentWorld->turn(-90.0f);
    const Level turned = listen(0.5);
    EXPECT_GT(turned.left, 1.3 * turned.right);
    currentWorld->turn(90.0f);

    // Two units from the trunk, facing it.
    const glm::vec3 toTrunk = animatedTrunk->position - player->position;
    currentWorld->turn(-std::atan2(toTrunk.x, -toTrunk.z) * 57.29578f);
    currentWorld->moveForward(glm::length(toTrunk) - 2.0f);
    ASSERT_NEAR(glm::distance(player->position, animatedTrunk->position), 2.0f, 0.01f);
    const Level near = listen(2.4);
    EXPECT_GE(near.both(), 2.0 * start.both());
    EXPECT_NEAR(near.left, near.right, 0.05 * near.right) << "straight ahead";
}

TEST_F(SoundOutput, TheStingFollowsAGameOverAndEndsWithIt) {
    tap(GLFW_KEY_ENTER);
    player->position = animatedTrunk->position;
    // The sting starts before the next World is built, which can take longer than the sting lasts
    // (in a sanitized build): it is heard from where the mix stood at the game over.
    const std::uintmax_t from = fs::file_size(kOutput) + kSettleBytes;
    frame();
    ASSERT_EQ(game.state, GameState::GameOver);
    const std::uintmax_t to = grownTo(from + bytesOf(0.3), frame);
    EXPECT_GT(levelBetween(from, to).both(), 0.05) << "the sting, far louder than the creak";
    tap(GLFW_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::Waiting);
    EXPECT_LT(listen(0.3).both(), kSilent) << "waiting again";
}

// The channels of a released World stop with it, and a new World plays the sounds loaded once.
TEST_F(SoundOutput, AReleasedWorldLeavesNoChannelPlaying) {
    const Mix_Chunk* creak = audio.chunks[static_cast<int>(Sound::Creak)];
    const Mix_Chunk* footsteps = audio.chunks[static_cast<int>(Sound::Footsteps)];
    for (int world = 0; world < 3; ++world) {
        tap(GLFW_KEY_ENTER);
        keyCallback(window, GLFW_KEY_S, 0, GLFW_PRESS, 0);
        frame();
        keyCallback(window, GLFW_KEY_S, 0, GLFW_RELEASE, 0);
        EXPECT_EQ(Mix_Playing(static_cast<int>(Sound::Creak)), 1);
        EXPECT_EQ(Mix_Playing(static_cast<int>(Sound::Footsteps)), 1);
        game.shutdown();
        EXPECT_EQ(Mix_Playing(-1), 0) << "after world " << world;
        game.init();
        game.state = GameState::Waiting;
    }
    EXPECT_EQ(audio.chunks[static_cast<int>(Sound::Creak)], creak);
    EXPECT_EQ(audio.chunks[static_cast<int>(Sound::Footsteps)], footsteps);
}

}  // namespace
