#pragma once

#include <random>

struct GLFWwindow;

// Seeded random play of W A S D X and ENTER, the same for the same seed and game. Every few frames
// it picks new keys to hold: mostly walking, turning more often towards the animated trunk than
// away from it (so that games end), now and then a tap of X or ENTER. Keys go to the game through
// its key callback, as presses and releases of the keys whose state changes.
class RandomKeys {
public:
    explicit RandomKeys(unsigned int seed);

    // Injects this frame's presses and releases.
    void play(GLFWwindow* window);
    // Releases every key still held.
    void releaseAll(GLFWwindow* window);

private:
    static constexpr int kKeyCount = 6;  // W A S D X ENTER

    // A whole number in [0, n). mt19937's output is fixed by the standard and the modulo is ours,
    // so a seed gives the same play with every standard library (its distributions differ).
    unsigned int roll(unsigned int n) { return engine() % n; }
    void hold(GLFWwindow* window, const bool (&wanted)[kKeyCount]);

    std::mt19937 engine;
    bool down[kKeyCount] = {};
};
