#pragma once

struct GLFWwindow;

// The real game window (800 x 600, OpenGL 4.0 core, the run-wide GL state of start-up), opened
// once per test process and kept current. Fails the calling test if no window can be opened.
GLFWwindow* gameWindow();
