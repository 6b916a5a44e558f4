#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A value between two limits, set by pressing or dragging along the control from left to right.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fill;    ///< stretched from the left to the value
    Ref<RectTransform> handle;  ///< moved to the value
    Event<float> onValueChanged;
    /// Raised when the pointer that pressed the slider lets go, wherever it was dragged.
    Event<> onRelease;

    float Value() const { return value_; }
    /// The value in 0..1 between the limits.
    float Normalised() const;
    /// Clamps and rounds, then raises `onValueChanged` when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    bool WantsDrag() const override { return true; }
    bool OnPointerDown(PointerEvent& event) override;
    bool OnPointerUp(PointerEvent& event) override;
    bool OnBeginDrag(PointerEvent& event) override { return IsInteractable(); }
    bool OnDrag(PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

private:
    void Set(float value, bool notify);
    void FollowPointer(Vec2 position);
    float value_ = 0;
};

}  // namespace engine
