/*
 * Builds a CarInput from a list of key bindings and two callbacks that report key state.
 * InputFromKeys walks the list once and merges the bindings, so several keys may drive one control
 * and their order does not matter. Gear shifts come from presses, and the other controls from held
 * keys.
 */
#include "packages/drive/key_bindings.h"

namespace drive {

void KeyBinding::Fields(engine::Record& r) {
    r("key", key);
    r("control", control);
}

std::vector<KeyBinding> DefaultKeyBindings() {
    return {
        {"W", CarControl::Throttle},       {"Up", CarControl::Throttle},      {"S", CarControl::Brake},
        {"Down", CarControl::Brake},       {"A", CarControl::SteerLeft},      {"Left", CarControl::SteerLeft},
        {"D", CarControl::SteerRight},     {"Right", CarControl::SteerRight}, {"Space", CarControl::Handbrake},
        {"Left Shift", CarControl::Nitro}, {"E", CarControl::GearUp},         {"Q", CarControl::GearDown},
    };
}

CarInput InputFromKeys(const std::vector<KeyBinding>& bindings, const std::function<bool(std::string_view)>& held,
                       const std::function<bool(std::string_view)>& pressed) {
    CarInput input;
    bool left = false, right = false;
    for (const KeyBinding& binding : bindings) {
        // Shifts are read before the held test, so a key that went down this frame counts even if
        // it is no longer held.
        if (binding.control == CarControl::GearUp) input.gearUp = input.gearUp || pressed(binding.key);
        if (binding.control == CarControl::GearDown) input.gearDown = input.gearDown || pressed(binding.key);
        if (!held(binding.key)) continue;
        switch (binding.control) {
            case CarControl::Throttle:
                input.throttle = 1;
                break;
            case CarControl::Brake:
                input.brake = 1;
                break;
            case CarControl::SteerLeft:
                left = true;
                break;
            case CarControl::SteerRight:
                right = true;
                break;
            case CarControl::Handbrake:
                input.handbrake = 1;
                break;
            case CarControl::Nitro:
                input.nitro = true;
                break;
            // Already handled above the switch; holding the key adds nothing.
            case CarControl::GearUp:
            case CarControl::GearDown:
                break;
        }
    }
    // Flags rather than a running sum: A and Left together still give -1, not -2, and left with
    // right gives 1 - 1 = 0.
    input.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    return input;
}

}  // namespace drive
