#pragma once

struct GLFWwindow;

// The process-wide game controllers, through SDL's game controller subsystem and its database of
// mappings, beside GLFW's window and with no SDL window. Every connected pad acts; pads come and go
// at any time. The face buttons go by their place, not their print: south is A on every pad,
// Nintendo's too, as in the browser's standard mapping. Where the subsystem cannot start, every
// call is silently nothing.
class Gamepads {
public:
    bool open = false;

    void start();
    // Closes every pad and the subsystem.
    void stop();
    // Takes SDL's events since the last call: pads plugged in are opened and pulled out closed,
    // button presses go to the game as its presses (a button already down when its pad is opened
    // too, once), and the game's padHeld becomes what the pads hold now. While the window has not
    // the focus, the pads press and hold nothing.
    void poll(bool focused);
};

extern Gamepads gamepads;

// The desktop's input for each frame (handed to the frame loop): the pads, polled with the
// window's focus.
void pollGamepads(GLFWwindow* window);
