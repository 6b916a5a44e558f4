/*
 * Maps a pointer's x along a track to a value between two limits and mirrors that value in the
 * anchors of the fill and the handle. All changes go through Set, which limits, rounds and
 * compares before it notifies. The visuals follow in the next update, also for values set
 * silently.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/numbers.h"
#include "engine/scene/object.h"

namespace engine {

float Slider::Normalised() const {
    // Reversed limits work too: from 10 down to 0, the value 7.5 gives 0.25.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    // NaN would pass the clamp and never equal the stored value, so each call would notify.
    if (std::isnan(value)) return;
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::nearbyint(value);
    if (value == value_) return;
    value_ = value;
    if (notify) onValueChanged(value_);
}

void Slider::FollowPointer(Vec2 position) {
    // The handle's travel: the fill's parent when there is one, else the slider itself.
    Rect track = Box().ScreenArea();
    if (RectTransform* fillRect = fill.Get(); fillRect && fillRect->Owner().Parent())
        if (RectTransform* area = fillRect->Owner().Parent()->Get<RectTransform>()) track = area->ScreenArea();
    float width = track.Size().x;
    // A track from 100 to 300 with the pointer at 150 gives 0.25; a track without width gives the
    // minimum.
    float fraction = width > 0 ? std::clamp((position.x - track.min.x) / width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * fraction);
}

bool Slider::OnPointerDown(PointerEvent& event) {
    if (!Selectable::OnPointerDown(event)) return false;
    FollowPointer(event.position);
    return true;
}

bool Slider::OnPointerUp(PointerEvent& event) {
    // Read first, because the base call clears the flag. The base raises its own onRelease; the
    // name used below is the slider's separate event.
    bool wasPressed = Pressed();
    Selectable::OnPointerUp(event);
    if (wasPressed) onRelease();
    return true;
}

bool Slider::OnDrag(PointerEvent& event) {
    if (!IsInteractable()) return false;
    FollowPointer(event.position);
    return true;
}

void Slider::OnUiUpdate(float seconds) {
    Selectable::OnUiUpdate(seconds);
    float at = Normalised();
    if (RectTransform* fillRect = fill.Get()) {
        fillRect->anchorMin = Vec2(0, 0);
        fillRect->anchorMax = Vec2(at, 1);
    }
    if (RectTransform* handleRect = handle.Get()) {
        // Both x anchors are equal, so the handle's width comes from its size delta alone.
        handleRect->anchorMin = Vec2(at, 0);
        handleRect->anchorMax = Vec2(at, 1);
    }
}

}  // namespace engine
