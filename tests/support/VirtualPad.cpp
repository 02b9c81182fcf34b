/*
 * Drives a virtual SDL joystick whose new button and axis values reach the game only when SDL next
 * pumps events.
 */
#include "support/VirtualPad.h"

VirtualPad::VirtualPad() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    joystick = SDL_JoystickOpen(index);
}

void VirtualPad::hold(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
}

void VirtualPad::stick(Sint16 x, Sint16 y) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
}

void VirtualPad::tap(SDL_GameControllerButton button) {
    hold(button, true);
    // Without this pump the release would overwrite the press before SDL saw it.
    SDL_PumpEvents();
    hold(button, false);
    SDL_PumpEvents();
}

void VirtualPad::unplug() {
    // Makes the destructor harmless after an explicit unplug.
    if (joystick == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    // Detaching takes a device index, which shifts as devices come and go, so the lasting instance
    // id finds it.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}
