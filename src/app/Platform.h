#pragma once

#include "app/Window.h"

// What a platform provides, and the one start-up and shut-down that every entry point shares (the
// desktop's, the browser's, the capture tool's and the benchmark's). A platform is a folder of
// src/ with its own link target (src/desktop, src/web); nothing else in src/ names it. It provides:
//
// - Its entry point: startGame with its Platform; then the frames, either by runFrameLoop with its
//   input or, where something else owns the loop (the browser's page), by calling runFrame itself
//   until the window should close; then stopGame with the same Platform.
// - Its Platform, below: its window hints, and its own steps at start, in every frame and at
//   stop. Any may be null.
// - Its key callback, if it takes keys of its own (the desktop's full screen), set by its start
//   step: it hands every other key to the game's keyCallback, and never Enter with Alt held
//   (isAltEnter in app/Controls.h), on every platform.
// - Anything that its host calls (the page's functions, web/main.cpp), kept in its folder.
struct Platform {
    // Window hints of its own, after the game's and before the window is made (the desktop's scale).
    WindowHints hints = nullptr;
    // After the window, its GL context and the sound are up, before the first World: the
    // platform's own devices and callbacks.
    void (*start)(GLFWwindow* window) = nullptr;
    // Once a frame, after the window's events and before the input step.
    PlatformInput input = nullptr;
    // After the last World is released, while the sound and the window are still open.
    void (*stop)() = nullptr;
};

// Start-up: the window with its GL context and the run-wide state (openGameWindow), the sound,
// the platform's start, the first World. Where GLFW or the GL loader cannot start it prints the
// line that says so, terminates GLFW and returns nullptr, having started nothing else.
GLFWwindow* startGame(const Platform& platform);

// Shut-down, the start-up's steps undone newest first: the current World (its GL objects while the
// context is there), the platform's stop, the sound, then glfwTerminate closes the window.
void stopGame(const Platform& platform);
