#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "game/level/controls/finger_control.h"

/// A thumb stick: the knob follows the finger within the base and gives a direction of length at most 1. Lying on
/// its side in a thin base it is the steering slider of the touch controls; the free cameras use it whole.
class UIJoystick : public fingerControl {
public:
    static inline engine::Event<> OnPointerDownJoistic;
    /// Raised after the input has gone back to zero.
    static inline engine::Event<> OnPointerUpJoistic;

    engine::Ref<engine::RectTransform> backgroundSprite;  ///< the base; half its width is the reach
    engine::Ref<engine::RectTransform> handleSprite;      ///< the knob
    engine::Vec2 inputVector{0};                          ///< each part -1..1, length at most 1
    engine::Vec2 joystickPosition{0};                     ///< the base's centre on the screen, pixels

    float inputHorizontal() const { return inputVector.x; }
    float inputVertical() const { return inputVector.y; }

    void OnUiUpdate(float seconds) override;

private:
    void Pressed(engine::Vec2 pointer) override;
    void Moved(engine::Vec2 pointer) override;
    void Released() override;
};
