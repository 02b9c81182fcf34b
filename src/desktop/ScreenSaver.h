#pragma once

#include "app/GameState.h"

// Keeps the screen awake while a game is played, as a video player does while it plays: a pad's
// input is no activity to the desktop, which would blank the screen under a pad player. Through
// SDL's video subsystem beside GLFW's window (SDL makes no window of its own): on Linux the
// freedesktop ScreenSaver inhibit over the session bus where the desktop answers it, X11's
// MIT-SCREEN-SAVER suspend where it does not; on Windows the thread's execution state. Where the
// subsystem cannot start, every call is silently nothing.
class ScreenSaver {
public:
    bool open = false;

    // Starts with the screen saver allowed.
    void start();
    // Allows the screen saver again and stops the subsystem.
    void stop();
    // Once a frame: held off while the state is Playing, allowed in every other state. Only a
    // change reaches the desktop.
    void follow(GameState state);
};

extern ScreenSaver screenSaver;
