#pragma once

struct GLFWwindow;

// What the desktop adds to the start-up and the frame loop that every platform shares.

// The window hints of the desktop: the 800 x 600 window is in the desktop's own units, 1600 x 1200
// pixels on a desktop at 200 % (X11's Xft.dpi, Windows' display scale). The two scene images stay
// 800 x 600; the composite fills the larger framebuffer with them, as in full screen.
void desktopWindowHints();

// The desktop's own part of each frame, handed to the frame loop as its platform input: the pads,
// polled with the window's focus, then the screen kept awake while a game is played.
void desktopFrame(GLFWwindow* window);
