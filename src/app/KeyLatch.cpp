#include "app/KeyLatch.h"

#include <algorithm>
#include <iterator>

bool KeyLatch::holds(int key) { return static_cast<unsigned>(key) < static_cast<unsigned>(kKeyCount); }

void KeyLatch::press(int key) {
    keys[key] = true;
    pressedSinceStep[key] = true;
    // A new press, even of a key whose last press was taken after its release had come.
    handled[key] = false;
}

void KeyLatch::release(int key) {
    keys[key] = false;
    handled[key] = false;
}

void KeyLatch::tap(int key) {
    pressedSinceStep[key] = true;
    handled[key] = false;
}

bool KeyLatch::takePress(int key) {
    if (!(keys[key] || pressedSinceStep[key]) || handled[key]) return false;
    handled[key] = true;
    return true;
}

void KeyLatch::endStep() { std::fill(std::begin(pressedSinceStep), std::end(pressedSinceStep), false); }
