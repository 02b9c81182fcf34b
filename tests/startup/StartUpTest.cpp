// The one start-up and shut-down that every entry point shares, with a platform's own steps in
// their places. Each test starts GLFW and ends it again, so these run apart from the suites that
// share one game window.
#include <GLFW/glfw3.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "app/Platform.h"
#include "audio/Audio.h"
#include "world/Registry.h"

namespace {

// What was there when the platform's start and stop ran.
struct Moment {
    GLFWwindow* window = nullptr;
    bool contextCurrent = false;
    bool glLoaded = false;
    bool soundOpen = false;
    bool worldBuilt = false;
};

std::optional<Moment> atStart;
std::optional<Moment> atStop;

Moment now(GLFWwindow* window) {
    return {window, window != nullptr && glfwGetCurrentContext() == window, GLAD_GL_VERSION_4_0 != 0,
            audio.open, currentWorld != nullptr};
}

void startStep(GLFWwindow* window) { atStart = now(window); }
void stopStep() { atStop = now(atStart ? atStart->window : nullptr); }

const Platform kRecorded{nullptr, startStep, nullptr, stopStep};

// GLFW's own answer to whether it is still running: any call after glfwTerminate fails so.
bool glfwTerminated() {
    glfwGetError(nullptr);
    glfwGetCurrentContext();
    return glfwGetError(nullptr) == GLFW_NOT_INITIALIZED;
}

class StartUp : public testing::Test {
protected:
    void SetUp() override {
        // A sound device on every machine: SDL's dummy driver, which plays into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        atStart.reset();
        atStop.reset();
    }
};

TEST_F(StartUp, RunsThePlatformsStepsBetweenTheSoundAndTheWorlds) {
    GLFWwindow* window = startGame(kRecorded);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(atStart.has_value());
    EXPECT_EQ(atStart->window, window);
    EXPECT_TRUE(atStart->contextCurrent);
    EXPECT_TRUE(atStart->glLoaded);
    EXPECT_TRUE(atStart->soundOpen) << "the platform starts after the sound";
    EXPECT_FALSE(atStart->worldBuilt) << "the platform starts before the first World";
    EXPECT_NE(currentWorld, nullptr);
    EXPECT_FALSE(atStop.has_value());
    const GLFWkeyfun key = glfwSetKeyCallback(window, nullptr);
    EXPECT_EQ(key, &keyCallback);

    stopGame(kRecorded);
    ASSERT_TRUE(atStop.has_value());
    EXPECT_FALSE(atStop->worldBuilt) << "the platform stops after the last World";
    EXPECT_TRUE(atStop->contextCurrent) << "the platform stops before the window closes";
    EXPECT_TRUE(atStop->soundOpen) << "the platform stops before the sound";
    EXPECT_EQ(currentWorld, nullptr);
    EXPECT_FALSE(audio.open);
    EXPECT_TRUE(glfwTerminated());
}

// A start-up that cannot get its window: the line that says why on standard output, and then
// nothing started and GLFW ended, whichever entry point asked.
struct FailureCase {
    std::string name;
    std::function<void()> prepare;
    std::string expectedOutput;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedStartUp : public StartUp, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedStartUp, StartsNothingAndEndsGlfw) {
    const FailureCase& c = GetParam();
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    c.prepare();
    testing::internal::CaptureStdout();
    GLFWwindow* window = startGame(kRecorded);
    const std::string output = testing::internal::GetCapturedStdout();
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(output, c.expectedOutput);
    EXPECT_FALSE(atStart.has_value());
    EXPECT_FALSE(audio.open);
    EXPECT_EQ(currentWorld, nullptr);
    EXPECT_TRUE(glfwTerminated());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedStartUp,
    testing::Values(FailureCase{"NoDisplay", [] { unsetenv("DISPLAY"); },
                                "GLFW : Error : Failed to initialize.\n"},
                    // GLFW up, but a window that no GL configuration of the display can give
                    // (stereo is a hard constraint): no context, so the loader fails.
                    FailureCase{"NoWindow",
                                [] {
                                    ASSERT_TRUE(glfwInit());
                                    glfwWindowHint(GLFW_STEREO, GLFW_TRUE);
                                },
                                "Glad : Error : Failed to initialize.\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
