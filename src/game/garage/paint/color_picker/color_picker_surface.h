#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_behaviour.h"

namespace ColorPickerModule {

/// What both pickers share: a touch or a drag on them picks the colour under the finger and tells the listeners.
class ColorPickerSurface : public engine::UiBehaviour {
public:
    engine::Vec4 currentColor{1};
    engine::Event<engine::Vec4> ColorChanged;

    engine::Vec4 SelectedColor() const { return currentColor; }
    /// Picks at a pointer at `screen` (drawable pixels), clamped into the picker.
    virtual void Apply(engine::Vec2 screen) = 0;

private:
    bool OnPointerDown(engine::PointerEvent& event) override;
    bool OnDrag(engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
};

}  // namespace ColorPickerModule
