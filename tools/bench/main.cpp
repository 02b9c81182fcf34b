// Measures the game: world builds against the floor of unskippable work, steady frames, heap
// allocations per frame, the animator, and a soak of many worlds built and released.
// Prints one "name value" line per figure. Run from the repository root, with a display.
#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "GlCensus.h"
#include "WorldBuildFloor.h"
#include "animation/Animator.h"
#include "app/Game.h"
#include "app/Window.h"
#include "world/Registry.h"

namespace {

using Clock = std::chrono::steady_clock;

double elapsedMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// The figures go to the original standard output. The game's own lines (its construction line
// during static initialisation, the loading lines) are silenced, so this runs before any other
// static initialiser.
struct FigureOutput {
    std::FILE* file;
    FigureOutput() : file(fdopen(dup(STDOUT_FILENO), "w")) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    }
};
__attribute__((init_priority(101))) FigureOutput figureOutput;
std::FILE* const figures = figureOutput.file;

void printCount(const char* name, long value) {
    std::fprintf(figures, "%s %ld\n", name, value);
    std::fflush(figures);
}

void print(const char* name, double value) {
    std::fprintf(figures, "%s %.3f\n", name, value);
    std::fflush(figures);
}

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

// Builds and releases worlds through the game, alternating with the floor, so that both see the
// same file cache and driver state.
void measureWorldBuild(int builds) {
    game.init();  // warm up: Assimp's importers, the driver's shader compiler, the page cache
    game.shutdown();
    std::vector<double> world, floor;
    for (int i = 0; i < builds; ++i) {
        Clock::time_point start = Clock::now();
        game.init();
        glFinish();
        world.push_back(elapsedMs(start));
        game.shutdown();

        start = Clock::now();
        buildWorldFloor();
        floor.push_back(elapsedMs(start));
    }
    print("world_build_ms", percentile(world, 0.5));
    print("world_build_floor_ms", percentile(floor, 0.5));
}

// Steady play: A held, so the player turns on the spot and the game never ends.
void measureFrames(GLFWwindow* window, int frames) {
    game.init();
    game.state = GameState::Playing;
    keyCallback(window, GLFW_KEY_A, 0, GLFW_PRESS, 0);
    const float delta = 1.0f / 60.0f;
    auto frame = [delta] {
        game.processInput(delta);
        game.update(delta);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.render();
        glFinish();
    };
    for (int i = 0; i < 30; ++i) frame();

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    const std::uint64_t newsBefore = operatorNewCount();
    const std::uint64_t mallocsBefore = mallocCount();
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        frame();
        times.push_back(elapsedMs(start));
    }
    const double news = static_cast<double>(operatorNewCount() - newsBefore);
    const double mallocs = static_cast<double>(mallocCount() - mallocsBefore);
    keyCallback(window, GLFW_KEY_A, 0, GLFW_RELEASE, 0);

    print("frame_ms_p50", percentile(times, 0.5));
    print("frame_ms_p99", percentile(times, 0.99));
    print("heap_allocs_per_frame", news / frames);
    print("mallocs_per_frame", mallocs / frames);

    // The shipped trunk's animator, one update at a time, in batches to rise above the clock.
    constexpr int kBatch = 1000;
    std::vector<double> batches;
    for (int b = 0; b < 50; ++b) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kBatch; ++i) animatedTrunkAnimator->updateAnimation(delta);
        batches.push_back(elapsedMs(start) * 1000.0 / kBatch);
    }
    print("animator_update_us", percentile(batches, 0.5));
    game.shutdown();
}

// Leaked GL objects: every name alive after the last world that was not alive before the first.
void soak(int worlds) {
    const std::set<std::string> before = liveGlNames();
    long rssAt100 = 0;
    for (int i = 1; i <= worlds; ++i) {
        game.init();
        game.shutdown();
        if (i == std::min(100, worlds)) rssAt100 = residentKb();
    }
    const long leaked = static_cast<long>(namesAdded(before, liveGlNames()).size());
    printCount("soak_worlds", worlds);
    printCount("soak_gl_objects_leaked", leaked);
    printCount("soak_rss_growth_kb", residentKb() - rssAt100);
}

int intArgument(int argc, char** argv, const char* flag, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) return std::atoi(argv[i + 1]);
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    GLFWwindow* window = openGameWindow();
    if (window == nullptr) return 1;
    measureWorldBuild(intArgument(argc, argv, "--builds", 9));
    measureFrames(window, intArgument(argc, argv, "--frames", 1000));
    soak(intArgument(argc, argv, "--soak-worlds", 1000));
    glfwTerminate();
    return 0;
}
