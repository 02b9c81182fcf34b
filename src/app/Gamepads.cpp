#include "app/Gamepads.h"

#include <SDL.h>

#include "app/Game.h"

Gamepads gamepads;

namespace {

// SDL's axes run from -32768 to 32767.
float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f;
}

PadDirections heldBy(SDL_GameController* pad) {
    auto down = [pad](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(pad, button) != 0;
    };
    PadDirections held =
        stickDirections(axis(pad, SDL_CONTROLLER_AXIS_LEFTX), axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    held |= PadDirections{down(SDL_CONTROLLER_BUTTON_DPAD_UP), down(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                          down(SDL_CONTROLLER_BUTTON_DPAD_LEFT), down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)};
    return held;
}

void pressButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            game.padPress(PadButton::South);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            game.padPress(PadButton::East);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            game.padPress(PadButton::Back);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            game.padPress(PadButton::Start);
            break;
        default:
            break;
    }
}

}  // namespace

void Gamepads::start() {
    // The game keeps the default handling of SIGINT and SIGTERM; SDL would turn them into a quit
    // event that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With no SDL window, SDL cannot tell the focus: the window's focus is checked in poll.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void Gamepads::stop() {
    if (!open) return;
    // Closes the pads still open too.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open = false;
}

void Gamepads::poll(bool focused) {
    if (!open) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            SDL_GameControllerOpen(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        } else if (event.type == SDL_CONTROLLERBUTTONDOWN && focused) {
            pressButton(event.cbutton.button);
        }
    }
    game.padHeld = PadDirections{};
    if (!focused) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad != nullptr) game.padHeld |= heldBy(pad);
    }
}
