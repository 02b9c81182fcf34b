/*
 * Turns stick positions and pad buttons into keyboard terms by plain comparison, keeping no state
 * between calls.
 */
#include "app/PadMapping.h"

#include <GLFW/glfw3.h>

PadDirections stickDirections(float x, float y) {
    PadDirections held;
    held.forward = y < -kStickDeadZone;
    held.back = y > kStickDeadZone;
    held.left = x < -kStickDeadZone;
    held.right = x > kStickDeadZone;
    return held;
}

int keyForPadButton(PadButton button, GameState state) {
    switch (button) {
        case PadButton::South:
            return GLFW_KEY_ENTER;
        case PadButton::East:
            return GLFW_KEY_X;
        case PadButton::Back:
            return GLFW_KEY_M;
        case PadButton::Start:
            break;
    }
    // Start leaves the switch to be settled by state; the other three buttons ignore it.
    return state == GameState::Playing ? GLFW_KEY_X : GLFW_KEY_ENTER;
}
