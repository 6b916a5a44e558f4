#include "game/level/controls/touch_pedal.h"

#include <algorithm>

namespace {
constexpr float kShortestTravelSeconds = 1e-3f;  ///< a zero travel time means at once, not a division by zero
}

bool touchPedal::OnPointerDown(engine::PointerEvent& event) {
    if (!Selectable::OnPointerDown(event)) return false;
    fingers_.insert(event.touch);
    return true;
}

bool touchPedal::OnPointerUp(engine::PointerEvent& event) {
    Selectable::OnPointerUp(event);
    fingers_.erase(event.touch);
    return true;
}

void touchPedal::OnUiUpdate(float seconds) {
    Selectable::OnUiUpdate(seconds);
    if (Held())
        value_ = std::min(1.0f, value_ + seconds / std::max(riseSeconds, kShortestTravelSeconds));
    else
        value_ = std::max(0.0f, value_ - seconds / std::max(fallSeconds, kShortestTravelSeconds));
    if (engine::Graphic* shown = glow.Get()) shown->tint = engine::Vec4(1, 1, 1, value_);
}

void touchPedal::OnDisable() {
    Selectable::OnDisable();
    fingers_.clear();
    value_ = 0;
    if (engine::Graphic* shown = glow.Get()) shown->tint = engine::Vec4(1, 1, 1, 0);
}
