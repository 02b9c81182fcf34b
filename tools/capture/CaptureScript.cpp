/*
 * Parses a capture script line by line into the delta, frame count and event lists that the
 * capture program's frame loop replays. Each line gets its own word stream: the first word picks
 * the branch, the branch reads its values, and atEnd turns away leftovers. The first bad line ends
 * the reading through fail, but what earlier lines stored stays in the script, so a caller must
 * not use it after false.
 */
#include "CaptureScript.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <sstream>

#include "report/Report.h"

namespace {

// GLFW's codes for letters and digits are their ASCII upper-case characters.
int keyCode(const std::string& name) {
    if (name == "ENTER") return GLFW_KEY_ENTER;
    if (name == "ESCAPE") return GLFW_KEY_ESCAPE;
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return name[0];
    }
    return GLFW_KEY_UNKNOWN;
}

bool fail(int lineNumber, const char* problem, const std::string& line) {
    report(stdout, "capture: line %d: %s: %s", lineNumber, problem, line.c_str());
    return false;
}

// True when nothing but blanks and a comment is left on the line.
bool atEnd(std::istringstream& words) {
    std::string rest;
    // The '#' has to open a word: 'delta 0.5 # slow' passes, 'delta 0.5 slow' does not.
    return !(words >> rest) || rest[0] == '#';
}

}  // namespace

bool readCaptureScript(std::istream& input, CaptureScript& script) {
    int lastNamedFrame = 0;
    bool framesGiven = false;
    std::string line;
    for (int lineNumber = 1; std::getline(input, line); ++lineNumber) {
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        if (command == "delta") {
            // The negated comparison refuses NaN as well, which a plain test for below zero would
            // let through.
            if (!(words >> script.delta) || !(script.delta >= 0.0f) || !atEnd(words)) {
                return fail(lineNumber, "expected 'delta SECONDS'", line);
            }
        } else if (command == "frames") {
            if (!(words >> script.frames) || script.frames < 0 || !atEnd(words)) {
                return fail(lineNumber, "expected 'frames COUNT'", line);
            }
            framesGiven = true;
        } else if (command == "frame") {
            int frame = 0;
            std::string action;
            std::string argument;
            if (!(words >> frame >> action >> argument) || frame < 1 || !atEnd(words)) {
                return fail(lineNumber, "expected 'frame N press|release KEY' or 'frame N shot PATH'", line);
            }
            if (action == "shot") {
                script.shots.push_back({frame, argument});
            } else if (action == "press" || action == "release") {
                const int key = keyCode(argument);
                if (key == GLFW_KEY_UNKNOWN) return fail(lineNumber, "unknown key", line);
                script.keyEvents.push_back({frame, key, action == "press" ? GLFW_PRESS : GLFW_RELEASE});
            } else {
                return fail(lineNumber, "unknown frame action", line);
            }
            lastNamedFrame = std::max(lastNamedFrame, frame);
        } else if (command == "random") {
            RandomPlay play{};
            if (!(words >> play.seed >> play.from >> play.to) || play.from < 1 || play.to < play.from ||
                !atEnd(words)) {
                return fail(lineNumber, "expected 'random SEED FROM TO'", line);
            }
            script.randomPlays.push_back(play);
            // The run has to reach the last random frame, because keys still held are released
            // after it: 'random 7 10 40' makes the default count at least 40.
            lastNamedFrame = std::max(lastNamedFrame, play.to);
        } else {
            return fail(lineNumber, "unknown command", line);
        }
    }
    // A flag rather than a test for 0, since 'frames 0' is a valid count. A given count wins over
    // named frames: with 'frames 5', a shot at frame 9 is never taken.
    if (!framesGiven) script.frames = lastNamedFrame;
    return true;
}
