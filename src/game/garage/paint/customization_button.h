#pragma once

#include "engine/core/event.h"
#include "engine/ui/ui_behaviour.h"
#include "game/garage/paint/paint_types.h"

/// A tab or sub-panel button of the paint shop: a tap tells every editor which tab, or which panel of it, was
/// chosen.
class CustomizationButton : public engine::UiBehaviour {
public:
    PaintType _paintType = PaintType::Main;
    SubPaintType _subPaintType = SubPaintType::None;

    static inline engine::Event<PaintType> OnClick;
    static inline engine::Event<PaintType, SubPaintType> OnClickSubPaint;

    /// What a tap does: the sub-panel's event when it has one, else the tab's.
    void Press() const;

private:
    bool OnPointerClick(engine::PointerEvent& event) override;
};
