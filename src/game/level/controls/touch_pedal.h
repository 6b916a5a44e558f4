#pragma once

#include <set>

#include "engine/ui/selectable.h"

/// A pedal or arrow of the touch controls: held while any finger (or the mouse) presses it. Its value rises and falls
/// over a short time rather than jumping, as a foot on a pedal does, so a tap is a blip and a hold is a full press.
class touchPedal : public engine::Selectable {
public:
    float riseSeconds = 0.12f;  ///< from released to full
    float fallSeconds = 0.08f;  ///< from full to released
    /// Shown as strongly as the pedal is pressed, so the thumb sees what the car gets.
    engine::Ref<engine::Graphic> glow;

    bool Held() const { return !fingers_.empty(); }
    /// 0..1
    float Value() const { return value_; }

    bool OnPointerDown(engine::PointerEvent& event) override;
    bool OnPointerUp(engine::PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

private:
    void OnDisable() override;

    std::set<int> fingers_;  ///< touches pressing it now
    float value_ = 0;
};
