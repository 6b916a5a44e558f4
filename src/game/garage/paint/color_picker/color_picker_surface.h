#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_behaviour.h"

namespace ColorPickerModule {

/// What both pickers share: a touch or a drag on them picks the colour under the finger and tells the listeners.
class ColorPickerSurface : public engine::UiBehaviour {
public:
    engine::Vec4 currentColor{1};
    /// Every new colour: the ones it starts with and those a touch picks.
    engine::Event<engine::Vec4> ColorChanged;
    /// Only the colours a player's touch picks, on this picker or on one that feeds it (the hue strip beside it):
    /// what the paint shop's editors take. A picker that starts up when its panel is first shown says nothing here.
    engine::Event<engine::Vec4> ColorPicked;

    engine::Vec4 SelectedColor() const { return currentColor; }
    /// Picks at a pointer at `screen` (drawable pixels), clamped into the picker.
    virtual void Apply(engine::Vec2 screen) = 0;

protected:
    /// Tells both events' listeners, the second only while a touch is being handled.
    void Tell(engine::Vec4 color);

private:
    static inline int touches_ = 0;  ///< pointer events being handled by any picker, on the main thread

    bool OnPointerDown(engine::PointerEvent& event) override;
    bool OnDrag(engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
};

}  // namespace ColorPickerModule
