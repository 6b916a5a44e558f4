#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"
#include "game/garage/paint/paint_types.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

/// The panels a tab of the paint shop shows.
struct PaintPanelsHolder {
    PaintType paintType = PaintType::None;
    std::vector<engine::Ref<engine::Object>> paintPanels;
};

/// The panels a tab's sub-panel button shows, and those it hides meanwhile.
struct SubPaintPanelsHolder {
    PaintType paintType = PaintType::None;
    SubPaintType subPaintType = SubPaintType::None;
    std::vector<engine::Ref<engine::Object>> paintPanels;
    std::vector<engine::Ref<engine::Object>> paintPanelsToDisable;
};

/// A tab's button face, lit while its tab is open.
struct PaintTabFace {
    PaintType paintType = PaintType::None;
    engine::Ref<engine::Image> face;
};

/// Switches the paint shop's panels as its tab and sub-panel buttons are tapped, and lights the open tab.
class PaintUiController : public engine::Single<PaintUiController> {
public:
    std::vector<PaintPanelsHolder> _paintPanelsHolders;
    std::vector<SubPaintPanelsHolder> _subPaintPanelsHolders;
    std::vector<PaintTabFace> tabFaces;
    engine::Vec4 openTabColour{1}, closedTabColour{1};  ///< linear
    PaintType _currPaintType = PaintType::Main;
    SubPaintType _subPaintType = SubPaintType::None;

    static PaintType GetPaintType() { return instance ? instance->_currPaintType : PaintType::None; }
    static SubPaintType GetSubPaintType() { return instance ? instance->_subPaintType : SubPaintType::None; }

    void OnClick(PaintType type);
    void OnClickSubPaint(PaintType type, SubPaintType sub);
    /// A decal picture was chosen from the strip: the decal selection closes again.
    void OnDecalChosen();

private:
    void OnCreate() override;
    void OnStart() override;
};
