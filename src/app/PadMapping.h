#pragma once

#include "app/GameState.h"

// What a game controller does in the game, whichever way it reached us (SDL on the desktop, the
// page's Gamepad API in the browser): its buttons press keys, its left stick and d-pad hold the
// movement keys.
enum class PadButton { South, East, Back, Start };

// The movement keys a pad holds down: W, S, A and D.
struct PadDirections {
    bool forward = false;
    bool back = false;
    bool left = false;
    bool right = false;

    PadDirections& operator|=(const PadDirections& other) {
        forward |= other.forward;
        back |= other.back;
        left |= other.left;
        right |= other.right;
        return *this;
    }
};

// A quarter of the stick's travel, on each axis alone: a resting or worn stick moves nothing,
// and a stick pushed forward a little off straight still only walks.
inline constexpr float kStickDeadZone = 0.25f;

// The left stick's position, each axis from -1 to 1 with y positive towards the player, as both
// SDL and the Gamepad API give it. An axis acts beyond the dead zone, not at its edge.
PadDirections stickDirections(float x, float y);

// The GLFW key a button press stands for in state (app/Controls.h's keys): south is Enter, east is
// X, back is M, and start is Enter where Enter goes on (waiting, game over) and X while playing.
int keyForPadButton(PadButton button, GameState state);
