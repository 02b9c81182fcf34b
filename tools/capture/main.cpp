// skitterfen-capture SCRIPT|-
//
// Runs the game in its real window in the build directory, where the game's content is, injecting
// the script's key events through the game's key callback and stepping frames with the script's
// fixed delta. Shot paths are taken from the folder it was started in. After each frame it prints
// one line of facts:
//   frame N world W state S player X Y Z yaw DEG camera X Y Z yaw DEG trunk DISTANCE heap KIB rss KIB
// where W counts the worlds built so far (1 for the first game), heap is the memory the process
// holds from malloc and new in KiB, and rss its resident memory in KiB. A frame in which the game
// ended also prints "gameover N" before its facts, and every shot prints
//   shot N PATH uniform R G B     or     shot N PATH mixed
// saying whether the picture is one colour. The exit code is 0, or 1 when the window could not
// be opened or a shot could not be written, or 2 for a bad script.

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <malloc.h>
#include <unistd.h>
#include <glm/glm.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "CaptureScript.h"
#include "RandomKeys.h"
#include "Screenshot.h"
#include "animation/AnimatedTrunk.h"
#include "app/Game.h"
#include "app/Platform.h"
#include "report/Report.h"
#include "world/OrbitCamera.h"
#include "world/Player.h"
#include "world/Registry.h"

namespace {

const char* stateName(GameState state) {
    switch (state) {
        case GameState::Waiting:
            return "Waiting";
        case GameState::Playing:
            return "Playing";
        case GameState::GameOver:
            return "GameOver";
    }
    return "?";
}

// Resident set size from /proc/self/statm (its second field, in pages); 0 if it cannot be read.
long residentKib() {
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes handed out by malloc and not yet freed, whatever holes the heap has between them; the
// resident size also counts freed pages inside the heap, which it keeps after scattered frees.
long heapInUseKib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

void printFacts(int frame, int worlds) {
    report(
        stdout,
        "frame %d world %d state %s player %.6f %.6f %.6f yaw %.6f camera %.6f %.6f %.6f yaw %.6f trunk %.6f "
        "heap %ld rss %ld",
        frame, worlds, stateName(game.state), player->position.x, player->position.y, player->position.z,
        player->yaw, camera->position.x, camera->position.y, camera->position.z, camera->yaw,
        glm::distance(player->position, animatedTrunk->position), heapInUseKib(), residentKib());
}

// Writes the picture to file and reports it under path, as the script names it.
bool takeShot(GLFWwindow* window, int frame, const std::string& path, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const std::vector<unsigned char> picture = readPresentedPicture(width, height);
    if (!writePng(file.string(), width, height, picture)) {
        report(stdout, "capture: cannot write %s", path.c_str());
        return false;
    }
    const PictureSummary summary = summarize(picture);
    if (summary.uniform) {
        report(stdout, "shot %d %s uniform %d %d %d", frame, path.c_str(), summary.r, summary.g, summary.b);
    } else {
        report(stdout, "shot %d %s mixed", frame, path.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        report(stdout, "usage: skitterfen-capture SCRIPT   (a file, or - for standard input)");
        return 2;
    }
    CaptureScript script;
    bool scriptRead = false;
    if (std::strcmp(argv[1], "-") == 0) {
        scriptRead = readCaptureScript(std::cin, script);
    } else {
        std::ifstream file(argv[1]);
        if (!file) {
            report(stdout, "capture: cannot open %s", argv[1]);
            return 2;
        }
        scriptRead = readCaptureScript(file, script);
    }
    if (!scriptRead) return 2;
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::filesystem::current_path(SKITTERFEN_GAME_DIR);

    // The game as the desktop plays it, but for its full screen and pads: the script's keys go
    // through the game's own key callback.
    const Platform capture{};
    GLFWwindow* window = startGame(capture);
    if (window == nullptr) return 1;

    std::vector<RandomKeys> randomKeys;
    for (const RandomPlay& play : script.randomPlays) randomKeys.emplace_back(play.seed);

    bool shotsWritten = true;
    int worlds = 1;
    for (int frame = 1; frame <= script.frames && !glfwWindowShouldClose(window); ++frame) {
        // Injected before the frame's event poll, so the input step of this frame sees them.
        for (const KeyEvent& event : script.keyEvents) {
            if (event.frame == frame) keyCallback(window, event.key, 0, event.action, 0);
        }
        for (size_t i = 0; i < randomKeys.size(); ++i) {
            if (frame >= script.randomPlays[i].from && frame <= script.randomPlays[i].to)
                randomKeys[i].play(window);
        }
        const GameState before = game.state;
        runFrame(window, script.delta);
        // Only a game in play can end, so every change into GameOver is one game over.
        if (game.state == GameState::GameOver && before != GameState::GameOver) {
            ++worlds;
            report(stdout, "gameover %d", frame);
        }
        printFacts(frame, worlds);
        for (size_t i = 0; i < randomKeys.size(); ++i) {
            if (frame == script.randomPlays[i].to) randomKeys[i].releaseAll(window);
        }
        for (const Shot& shot : script.shots) {
            if (shot.frame == frame)
                shotsWritten = takeShot(window, frame, shot.path, startFolder / shot.path) && shotsWritten;
        }
    }

    stopGame(capture);
    return shotsWritten ? 0 : 1;
}
