#pragma once

struct GLFWwindow;

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr const char* kWindowTitle = "Skitterfen";

// A platform's own window hints, set after the game's and before the window is made: the desktop's
// scale to the monitor, which the browser's GLFW does not know.
using WindowHints = void (*)();

// Start-up up to the first World: GLFW, the 800 x 600 OpenGL 4.0 core window, the GL loader,
// the callbacks, the run-wide GL state and the image flip. Prints the failure line and returns
// nullptr when GLFW or the GL loader cannot be started.
GLFWwindow* openGameWindow(WindowHints platformHints = nullptr);

// The GL state that every frame relies on, set once per context: the viewport, blending, culling
// and the depth test.
void setRunWideGlState();

// Places the picture on the new framebuffer (the game's screen, and the viewport): the largest
// 4:3 part of it, centred. The render targets and the projection keep their 800 x 600.
void framebufferSizeCallback(GLFWwindow* window, int width, int height);

// The frame's clear of the default framebuffer: black, with the picture's place the clear colour
// that shows while no game is played.
void clearScreen();

// A platform's own input for one frame, read after the window's events and before the input step:
// the desktop's pads. The loop knows no platform; each entry point hands its own in.
using PlatformInput = void (*)(GLFWwindow* window);

// The frame loop: time, events (the keyboard's, then the platform's input where there is one),
// input, update, clear, render, swap, until the close flag is set.
void runFrameLoop(GLFWwindow* window, PlatformInput platformInput = nullptr);

// One frame of the loop with a given delta; the capture tool drives frames with a fixed delta.
void runFrame(GLFWwindow* window, float deltaTime, PlatformInput platformInput = nullptr);
