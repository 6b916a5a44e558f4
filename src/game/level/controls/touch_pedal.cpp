#include "game/level/controls/touch_pedal.h"

#include <algorithm>

namespace {
constexpr float kShortestTravelSeconds = 1e-3f;  ///< a zero travel time means at once, not a division by zero
}

bool touchPedal::OnPointerDown(engine::PointerEvent& event) {
    if (!Selectable::OnPointerDown(event)) return false;
    bool first = !Held();
    if (first) StartTravel();
    fingers_.insert(event.touch);
    if (first) OnPressButton.Raise(buttonType);
    return true;
}

bool touchPedal::OnPointerUp(engine::PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (fingers_.size() == 1 && fingers_.count(event.touch) == 1) StartTravel();
    fingers_.erase(event.touch);
    return true;
}

// Called before the fingers change, so that the travel starts from where the old one had got to.
void touchPedal::StartTravel() {
    double frameStart = engine::Time::Unscaled() - engine::Time::UnscaledDelta();
    travelFrom_ = ValueAt(frameStart);
    travelStart_ = frameStart;
}

float touchPedal::ValueAt(double now) const {
    float travelled = static_cast<float>(std::max(0.0, now - travelStart_));
    if (Held()) return std::min(1.0f, travelFrom_ + travelled / std::max(riseSeconds, kShortestTravelSeconds));
    return std::max(0.0f, travelFrom_ - travelled / std::max(fallSeconds, kShortestTravelSeconds));
}

void touchPedal::OnUiUpdate(float seconds) {
    Selectable::OnUiUpdate(seconds);
    if (engine::Graphic* shown = glow.Get()) shown->tint = engine::Vec4(1, 1, 1, Value());
}

void touchPedal::OnDisable() {
    Selectable::OnDisable();
    fingers_.clear();
    travelFrom_ = 0;
    if (engine::Graphic* shown = glow.Get()) shown->tint = engine::Vec4(1, 1, 1, 0);
}
