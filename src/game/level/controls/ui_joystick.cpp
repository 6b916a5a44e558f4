#include "game/level/controls/ui_joystick.h"

#include <glm/geometric.hpp>

void UIJoystick::Pressed(engine::Vec2 pointer) {
    // A thumb that lands off centre steers at once rather than after it has moved past the drag threshold.
    Moved(pointer);
    OnPointerDownJoistic();
}

void UIJoystick::Moved(engine::Vec2 pointer) {
    engine::RectTransform* base = backgroundSprite.Get();
    if (!base) return;
    float reachPixels = base->ScreenArea().Size().x * 0.5f;
    if (reachPixels <= 0) return;
    engine::Vec2 offset = pointer - base->ScreenArea().Center();
    float length = glm::length(offset);
    inputVector = length > reachPixels ? offset / length : offset / reachPixels;
    if (engine::RectTransform* handle = handleSprite.Get())
        handle->anchoredPosition = inputVector * (base->Area().Size().x * 0.5f);
}

void UIJoystick::Released() {
    inputVector = engine::Vec2(0);
    if (engine::RectTransform* handle = handleSprite.Get()) handle->anchoredPosition = engine::Vec2(0);
    OnPointerUpJoistic();
}

void UIJoystick::OnUiUpdate(float seconds) {
    fingerControl::OnUiUpdate(seconds);
    // The layout may move the base (a new screen size), so its centre is read each frame, not only at the first.
    if (engine::RectTransform* base = backgroundSprite.Get()) joystickPosition = base->ScreenArea().Center();
}
