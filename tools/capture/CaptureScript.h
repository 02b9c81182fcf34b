#pragma once

#include <istream>
#include <string>
#include <vector>

// A capture script, one command a line; '#' starts a comment, blank lines are skipped:
//   delta S                 fixed frame delta in seconds (default 1/60)
//   frames N                frames to run, numbered 1 .. N (default: the last frame named below)
//   frame N press KEY       key event injected before frame N runs; KEY is ENTER, ESCAPE,
//   frame N release KEY     a letter A-Z or a digit 0-9
//   frame N shot PATH       after frame N, the presented picture as a PNG at PATH (folders made)
// A press and its release need different frames: the game sees only keys that are down when it
// reads them.

struct KeyEvent {
    int frame;
    int key;     // GLFW key code
    int action;  // GLFW_PRESS or GLFW_RELEASE
};

struct Shot {
    int frame;
    std::string path;
};

struct CaptureScript {
    float delta = 1.0f / 60.0f;
    int frames = 0;
    std::vector<KeyEvent> keyEvents;  // in script order, which is the order of injection
    std::vector<Shot> shots;
};

// Reads a whole script; on the first bad line prints "capture: line N: ..." and returns false.
bool readCaptureScript(std::istream& input, CaptureScript& script);
