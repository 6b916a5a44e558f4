/*
 * Merges keys and gamepad into the kit's axes, reading the input afresh on each call and keeping
 * no state.
 */
#include "game/kitcar/car/kit_input.h"

#include <algorithm>

#include "engine/input/input.h"

namespace KitInput {

namespace {

float Pair(std::string_view plus, std::string_view plusToo, std::string_view minus, std::string_view minusToo) {
    using engine::Input::Key;
    // Opposite keys held together cancel to 0, while both keys of one side count once.
    return static_cast<float>((Key(plus) || Key(plusToo)) - (Key(minus) || Key(minusToo)));
}

}  // namespace

float Vertical() {
    using engine::GamepadAxis;
    const float pad = engine::Input::Axis(GamepadAxis::RightTrigger) - engine::Input::Axis(GamepadAxis::LeftTrigger);
    // Keys and triggers add up before the clamp: W with 0.5 from the triggers makes 1.5, cut to 1.
    return std::clamp(Pair("W", "Up", "S", "Down") + pad, -1.0f, 1.0f);
}

float Horizontal() {
    return std::clamp(Pair("D", "Right", "A", "Left") + engine::Input::Axis(engine::GamepadAxis::LeftX), -1.0f, 1.0f);
}

float ClutchRate() {
    return engine::Input::Key("Left Ctrl") || engine::Input::GamepadButton("leftshoulder") ? 1.0f : 0.0f;
}

float Axis(std::string_view name) {
    if (name == "Vertical") return Vertical();
    if (name == "Horizontal") return Horizontal();
    if (name == "ClutchRate") return ClutchRate();
    return 0;
}

}  // namespace KitInput
