#pragma once

// The keys as the input step reads them, by GLFW key code. A key that acts on every frame while
// held reads keys; one that acts once per press (Enter, X, M) takes its press with takePress. A
// press counts until the input step that follows it, even if the key is up again by then, and
// once: a key held on counts again only when it is pressed again.
struct KeyLatch {
    static constexpr int kKeyCount = 1024;

    // Down now.
    bool keys[kKeyCount] = {};
    // The key's press is taken; cleared by its next press or release.
    bool handled[kKeyCount] = {};
    // Pressed since the last input step.
    bool pressedSinceStep[kKeyCount] = {};

    // Whether the tables hold key: 0 to kKeyCount - 1 (GLFW_KEY_UNKNOWN, -1, is none of them).
    static bool holds(int key);
    void press(int key);
    void release(int key);
    // A press of a key that is not held, as a pad's button gives: it counts as a tap does.
    void tap(int key);
    // Takes key's press if it has one not yet taken (down, or pressed since the last step): true
    // once per press.
    bool takePress(int key);
    // The input step is over: the presses it did not take are dropped.
    void endStep();
};
