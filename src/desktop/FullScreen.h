#pragma once

struct GLFWwindow;

// Between the 800 x 600 window and borderless full screen on the monitor the window is on, at that
// monitor's current mode (no mode switch). Back in the window, it stands where it stood, at the size
// it had (800 x 600 in the desktop's units). Where the platform has no monitor to give, the window
// stays as it is.
void toggleFullScreen(GLFWwindow* window);

// The desktop's key callback: F11 and Alt+Enter toggle full screen, once per press (repeats and
// releases change nothing, and that Enter does not reach the game); every other key goes to the
// game's keyCallback.
void desktopKeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
