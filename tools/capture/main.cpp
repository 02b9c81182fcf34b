// skitterfen-capture SCRIPT|-
//
// Runs the game in its real window from the repository root, injecting the script's key events
// through the game's key callback and stepping frames with the script's fixed delta. After each
// frame it prints one line of facts:
//   frame N world W state S player X Y Z yaw DEG camera X Y Z yaw DEG trunk DISTANCE
// where W counts the worlds built so far (1 for the first game). A frame in which the game ended
// also prints "gameover N" before its facts, and every shot prints
//   shot N PATH uniform R G B     or     shot N PATH mixed
// saying whether the picture is one colour. The exit code is 0, or 1 when the window could not
// be opened or a shot could not be written, or 2 for a bad script.

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "CaptureScript.h"
#include "Screenshot.h"
#include "animation/AnimatedTrunk.h"
#include "app/Game.h"
#include "app/Window.h"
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

void printFacts(int frame, int worlds) {
    std::printf("frame %d world %d state %s", frame, worlds, stateName(game.state));
    std::printf(" player %.6f %.6f %.6f yaw %.6f", player->position.x, player->position.y, player->position.z,
                player->yaw);
    std::printf(" camera %.6f %.6f %.6f yaw %.6f", camera->position.x, camera->position.y, camera->position.z,
                camera->yaw);
    std::printf(" trunk %.6f\n", glm::distance(player->position, animatedTrunk->position));
}

bool takeShot(GLFWwindow* window, int frame, const std::string& path) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const std::vector<unsigned char> picture = readPresentedPicture(width, height);
    if (!writePng(path, width, height, picture)) {
        std::printf("capture: cannot write %s\n", path.c_str());
        return false;
    }
    const PictureSummary summary = summarize(picture);
    if (summary.uniform) {
        std::printf("shot %d %s uniform %d %d %d\n", frame, path.c_str(), summary.r, summary.g, summary.b);
    } else {
        std::printf("shot %d %s mixed\n", frame, path.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: skitterfen-capture SCRIPT   (a file, or - for standard input)\n");
        return 2;
    }
    CaptureScript script;
    bool scriptRead = false;
    if (std::strcmp(argv[1], "-") == 0) {
        scriptRead = readCaptureScript(std::cin, script);
    } else {
        std::ifstream file(argv[1]);
        if (!file) {
            std::printf("capture: cannot open %s\n", argv[1]);
            return 2;
        }
        scriptRead = readCaptureScript(file, script);
    }
    if (!scriptRead) return 2;

    GLFWwindow* window = openGameWindow();
    if (window == nullptr) {
        glfwTerminate();
        return 1;
    }
    game.init();

    bool shotsWritten = true;
    int worlds = 1;
    for (int frame = 1; frame <= script.frames && !glfwWindowShouldClose(window); ++frame) {
        // Injected before the frame's event poll, so the input step of this frame sees them.
        for (const KeyEvent& event : script.keyEvents) {
            if (event.frame == frame) keyCallback(window, event.key, 0, event.action, 0);
        }
        const GameState before = game.state;
        runFrame(window, script.delta);
        // Only a game in play can end, so every change into GameOver is one game over.
        if (game.state == GameState::GameOver && before != GameState::GameOver) {
            ++worlds;
            std::printf("gameover %d\n", frame);
        }
        printFacts(frame, worlds);
        for (const Shot& shot : script.shots) {
            if (shot.frame == frame) shotsWritten = takeShot(window, frame, shot.path) && shotsWritten;
        }
        std::fflush(stdout);
    }

    game.shutdown();
    glfwTerminate();
    return shotsWritten ? 0 : 1;
}
