// Measures the game: world builds against the floor of unskippable work, steady frames, heap
// allocations per frame, the animator, and a soak of many worlds built and released.
// Prints one "name value" line per figure. Runs in the build directory, with a display.
// glad first: its header stops the build if another GL header came before it.
#include <glad/gl.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "FrameFloor.h"
#include "GlCensus.h"
#include "WorldBuildFloor.h"
#include "animation/Animator.h"
#include "app/Game.h"
#include "app/Platform.h"
#include "desktop/FullScreen.h"
#include "render/EdgeComposite.h"
#include "render/ScenePass.h"
#include "report/Report.h"
#include "world/Registry.h"
#include "world/World.h"

namespace {

using Clock = std::chrono::steady_clock;

double elapsedMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of every thread of the process, the GL driver's rasterizer threads included: steadier
// than the clock on a busy machine, and what a software rasterizer's frame really costs.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const std::size_t index =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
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

void printCount(const char* name, long value) { report(figures, "%s %ld", name, value); }

void print(const char* name, double value) { report(figures, "%s %.3f", name, value); }

long residentKb() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

// Builds and releases worlds through the game, alternating with the floor, so that both see the
// same file cache and driver state.
void measureWorldBuild(int builds) {
    // Start-up's World warmed up Assimp's importers, the driver's shader compiler, the page cache.
    game.shutdown();
    std::vector<double> world;
    std::vector<double> floor;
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

// One frame of the loop at a fixed delta, finished by the GL so that its time is the frame's.
void playFrame(float delta) {
    game.processInput(delta);
    game.update(delta);
    clearScreen();
    game.render();
    glFinish();
}

// The GL's time of each of the three passes of World::render, from timer queries around the same
// three calls that it makes.
struct PassTimes {
    std::vector<double> cel, normal, composite;

    void measure(float delta) {
        game.processInput(delta);
        game.update(delta);
        GLuint queries[3];
        glGenQueries(3, queries);
        glBeginQuery(GL_TIME_ELAPSED, queries[0]);
        drawScenePass(currentWorld->celTarget, *animationShader, sceneCamera(), drawActors);
        glEndQuery(GL_TIME_ELAPSED);
        glBeginQuery(GL_TIME_ELAPSED, queries[1]);
        drawScenePass(currentWorld->normalTarget, *normalShader, sceneCamera(), drawActors);
        glEndQuery(GL_TIME_ELAPSED);
        glBeginQuery(GL_TIME_ELAPSED, queries[2]);
        drawEdgeComposite(*outlineShader, currentWorld->celTarget, currentWorld->normalTarget,
                          currentWorld->quadVao, game.screen);
        glEndQuery(GL_TIME_ELAPSED);
        std::vector<double>* lists[3] = {&cel, &normal, &composite};
        for (int i = 0; i < 3; ++i) {
            GLuint64 ns = 0;
            glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &ns);
            lists[i]->push_back(static_cast<double>(ns) / 1e6);
        }
        glDeleteQueries(3, queries);
    }
};

// Steady play: A held, so the player turns on the spot and the game never ends. The game's frames
// and the floor's alternate in short runs, so that both see the same machine.
void measureFrames(GLFWwindow* window, int frames) {
    game.init();
    game.state = GameState::Playing;
    keyCallback(window, GLFW_KEY_A, 0, GLFW_PRESS, 0);
    const float delta = 1.0f / 60.0f;
    FrameFloor floor;
    for (int i = 0; i < 30; ++i) playFrame(delta);
    floor.swap();
    for (int i = 0; i < 30; ++i) playFrame(delta);
    floor.swap();

    constexpr int kRun = 10;
    std::vector<double> times;
    std::vector<double> floorTimes;
    std::vector<double> cpu;
    std::vector<double> floorCpu;
    // Room for every figure up front: a vector growing inside the counted frames would count.
    for (std::vector<double>* list : {&times, &floorTimes, &cpu, &floorCpu}) {
        list->reserve(static_cast<std::size_t>(frames) + kRun);
    }
    // One short run of frames, their wall and CPU times appended to the two lists.
    auto run = [delta](std::vector<double>& wall, std::vector<double>& cpuTime) {
        for (int i = 0; i < kRun; ++i) {
            const Clock::time_point start = Clock::now();
            const double cpuStart = processCpuMs();
            playFrame(delta);
            wall.push_back(elapsedMs(start));
            cpuTime.push_back(processCpuMs() - cpuStart);
        }
    };
    std::uint64_t news = 0;
    std::uint64_t mallocs = 0;
    while (static_cast<int>(times.size()) < frames) {
        const std::uint64_t newsBefore = operatorNewCount();
        const std::uint64_t mallocsBefore = mallocCount();
        run(times, cpu);
        news += operatorNewCount() - newsBefore;
        mallocs += mallocCount() - mallocsBefore;
        floor.swap();
        run(floorTimes, floorCpu);
        floor.swap();
    }
    PassTimes passes;
    for (int i = 0; i < frames; ++i) passes.measure(delta);
    keyCallback(window, GLFW_KEY_A, 0, GLFW_RELEASE, 0);

    const double played = static_cast<double>(times.size());
    print("frame_ms_p50", percentile(times, 0.5));
    print("frame_ms_p99", percentile(times, 0.99));
    print("frame_floor_ms", percentile(floorTimes, 0.5));
    print("frame_to_floor", percentile(times, 0.5) / percentile(floorTimes, 0.5));
    print("frame_cpu_ms", percentile(cpu, 0.5));
    print("frame_floor_cpu_ms", percentile(floorCpu, 0.5));
    print("cel_pass_ms", percentile(passes.cel, 0.5));
    print("normal_pass_ms", percentile(passes.normal, 0.5));
    print("composite_ms", percentile(passes.composite, 0.5));
    print("heap_allocs_per_frame", static_cast<double>(news) / played);
    print("mallocs_per_frame", static_cast<double>(mallocs) / played);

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

bool hasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) return true;
    }
    return false;
}

// The game's full screen, and the picture's place on it once the new framebuffer size has come.
void goFullScreen(GLFWwindow* window) {
    toggleFullScreen(window);
    for (int i = 0; i < 100 && game.screen == Viewport{0, 0, kWindowWidth, kWindowHeight}; ++i) {
        glfwWaitEventsTimeout(0.02);
    }
    printCount("picture_width", game.screen.width);
    printCount("picture_height", game.screen.height);
}

}  // namespace

int main(int argc, char** argv) {
    // The game's content, and the floor's shaders, are linked into the build directory.
    std::filesystem::current_path(SKITTERFEN_GAME_DIR);
    // The game's start-up, with no platform: full screen is asked for below, and no pad is read.
    const Platform bench{};
    GLFWwindow* window = startGame(bench);
    if (window == nullptr) return 1;
    measureWorldBuild(intArgument(argc, argv, "--builds", 9));
    if (hasFlag(argc, argv, "--full-screen")) goFullScreen(window);
    measureFrames(window, intArgument(argc, argv, "--frames", 1000));
    soak(intArgument(argc, argv, "--soak-worlds", 1000));
    stopGame(bench);
    return 0;
}
