#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/garage/paint/paint_types.h"

/// On a tab or sub-panel button of the paint shop: its tap (the button's click, wired to `Press`) tells every editor
/// which tab, or which panel of it, was chosen.
class CustomizationButton : public engine::Component {
public:
    PaintType _paintType = PaintType::Main;
    SubPaintType _subPaintType = SubPaintType::None;

    static inline engine::Event<PaintType> OnClick;
    static inline engine::Event<PaintType, SubPaintType> OnClickSubPaint;

    /// What a tap does: the sub-panel's event when it has one, else the tab's.
    void Press() const;
};
