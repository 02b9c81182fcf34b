/*
 * Turns stick positions and pad buttons into keyboard controls from the arguments alone, keeping
 * no state.
 */
#include "app/PadMapping.h"

#include "app/Controls.h"

PadDirections stickDirections(float x, float y) {
    PadDirections held;
    // Each axis is tested alone, so (0.3, -0.9) holds forward and right together.
    held.forward = y < -kStickDeadZone;
    held.back = y > kStickDeadZone;
    held.left = x < -kStickDeadZone;
    held.right = x > kStickDeadZone;
    return held;
}

int keyForPadButton(PadButton button, GameState state) {
    switch (button) {
        case PadButton::South:
            return kKeyStart;
        case PadButton::East:
            return kKeyPause;
        case PadButton::Back:
            return kKeyMute;
        case PadButton::Start:
            break;
    }
    return state == GameState::Playing ? kKeyPause : kKeyStart;
}
