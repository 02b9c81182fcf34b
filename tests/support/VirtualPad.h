#pragma once

#include <SDL.h>

// A pad plugged in: SDL's virtual game controller, its buttons and axes in SDL's controller order
// (A, B, X, Y, Back, Guide, Start, ..., d-pad up, down, left, right; left stick x, y, ...). Needs
// SDL's game controller subsystem started (gamepads.start()); unplugged when it goes.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void hold(SDL_GameControllerButton button, bool down);
    // The left stick, SDL's -32768 to 32767 on each axis, y negative forward.
    void stick(Sint16 x, Sint16 y);
    // Pressed and released before the game's next frame: the driver reports both at once, as a
    // real pad's events arrive together within one frame.
    void tap(SDL_GameControllerButton button);
    void unplug();

    SDL_Joystick* joystick = nullptr;
};

// A full push of the stick.
constexpr Sint16 kFull = 32767;
