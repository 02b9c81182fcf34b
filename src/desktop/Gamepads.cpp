#include "desktop/Gamepads.h"

#include <GLFW/glfw3.h>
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

// The buttons that press something, SDL's by their place (start sets the hint): A is south.
struct ButtonMeaning {
    SDL_GameControllerButton sdl;
    PadButton button;
};
constexpr ButtonMeaning kButtons[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::South},
                                      {SDL_CONTROLLER_BUTTON_B, PadButton::East},
                                      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
                                      {SDL_CONTROLLER_BUTTON_START, PadButton::Start}};

void pressButton(Uint8 button) {
    for (const ButtonMeaning& b : kButtons) {
        if (b.sdl == button) game.padPress(b.button);
    }
}

// SDL sends no button-down for a button that is already down when its pad is opened (held as the
// pad was plugged in, or pressed within the same poll): such a button is pressed now, once.
void pressHeldButtons(SDL_GameController* pad) {
    for (const ButtonMeaning& b : kButtons) {
        if (SDL_GameControllerGetButton(pad, b.sdl) != 0) game.padPress(b.button);
    }
}

}  // namespace

void Gamepads::start() {
    // The game keeps the default handling of SIGINT and SIGTERM; SDL would turn them into a quit
    // event that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With no SDL window, SDL cannot tell the focus: the window's focus is checked in poll.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would name a Nintendo pad's buttons by their labels, its east button A.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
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
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad != nullptr && focused) pressHeldButtons(pad);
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

void pollGamepads(GLFWwindow* window) {
    gamepads.poll(glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE);
}
