/*
 * Passes the desktop's window hint and frame work on to GLFW, the pads and the screen saver.
 */
#include "desktop/DesktopHooks.h"

#include <GLFW/glfw3.h>

#include "app/Game.h"
#include "desktop/Gamepads.h"
#include "desktop/ScreenSaver.h"

// Counts only for windows created after it.
void desktopWindowHints() { glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE); }

void desktopFrame(GLFWwindow* window) {
    pollGamepads(window);
    screenSaver.follow(game.state);
}
