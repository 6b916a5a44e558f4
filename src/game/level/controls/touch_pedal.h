#pragma once

#include <set>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"

/// A pedal or arrow of the touch controls: held while any finger (or the mouse) presses it. Its value rises and falls
/// over a short time rather than jumping, as a foot on a pedal does, so a tap is a blip and a hold is a full press.
class touchPedal : public engine::Selectable {
public:
    /// Which pedal a pad is, for those that listen to presses.
    enum class ButtonType { None, Gas, Break };
    /// Raised when a finger first presses a pad, with its kind.
    static inline engine::Event<ButtonType> OnPressButton;

    ButtonType buttonType = ButtonType::None;
    float riseSeconds = 0.12f;  ///< from released to full
    float fallSeconds = 0.08f;  ///< from full to released
    /// Shown as strongly as the pedal is pressed, so the thumb sees what the car gets.
    engine::Ref<engine::Graphic> glow;

    bool Held() const { return !fingers_.empty(); }
    /// 0..1 at the end of this frame. It is known as soon as the fingers have been read at the frame's start, so
    /// the car gets a press or a release before the frame's physics.
    float Value() const { return ValueAt(engine::Time::Unscaled()); }

    bool OnPointerDown(engine::PointerEvent& event) override;
    bool OnPointerUp(engine::PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

private:
    void OnDisable() override;
    /// The value at unscaled time `now`, travelling from where it was when the pedal was last pressed or let go.
    float ValueAt(double now) const;
    /// Starts the travel from this frame's start, where the finger's press or release is taken to fall.
    void StartTravel();

    std::set<int> fingers_;   ///< touches pressing it now
    float travelFrom_ = 0;    ///< 0..1, the value when the travel started
    double travelStart_ = 0;  ///< unscaled s
};
