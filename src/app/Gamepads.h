#pragma once

// The process-wide game controllers, through SDL's game controller subsystem and its database of
// mappings, beside GLFW's window and with no SDL window. Every connected pad acts; pads come and go
// at any time. Where the subsystem cannot start (no SDL support, as in the browser, whose page hands
// the pads over itself), every call is silently nothing.
class Gamepads {
public:
    bool open = false;

    void start();
    // Closes every pad and the subsystem.
    void stop();
    // Takes SDL's events since the last call: pads plugged in are opened and pulled out closed,
    // button presses go to the game as its presses, and the game's padHeld becomes what the pads
    // hold now. While the window has not the focus, the pads press and hold nothing.
    void poll(bool focused);
};

extern Gamepads gamepads;
