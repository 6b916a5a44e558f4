#pragma once

// The keyboard's car controls as data, by key name: W or Up throttle, S or Down brake and reverse, A D or the side
// arrows steer, Space handbrake, Left Shift nitro, E and Q shift up and down with the manual gearbox.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/drive/car_input.h"

namespace drive {

enum class CarControl { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Nitro, GearUp, GearDown };

struct KeyBinding {
    std::string key;  ///< key name as the input layer spells it ("W", "Left", "Space", "Left Shift")
    CarControl control;
    void Fields(engine::Record& r);
};

std::vector<KeyBinding> DefaultKeyBindings();

/// The input that the held keys ask for. Digital steering is ramped by the car's steering speed, not here.
/// `pressed` tells whether a key went down this frame (gear shifts take presses, not holds).
CarInput InputFromKeys(const std::vector<KeyBinding>& bindings, const std::function<bool(std::string_view)>& held,
                       const std::function<bool(std::string_view)>& pressed);

}  // namespace drive
