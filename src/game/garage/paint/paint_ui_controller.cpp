/*
 * Reacts to the paint shop's button events by switching lists of panels on and off. A tab press
 * goes through OnClick, which records the open tab; sub-panel presses and chosen decals go through
 * OnClickSubPaint, which ignores a request for any tab but the recorded one.
 */
#include "game/garage/paint/paint_ui_controller.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/garage/paint/customization_button.h"
#include "game/garage/paint/select_decal_click.h"

namespace {
void ShowAll(const std::vector<engine::Ref<engine::Object>>& panels, bool shown) {
    for (const engine::Ref<engine::Object>& panel : panels)
        if (panel) panel->SetActive(shown);
}
}  // namespace

void PaintUiController::OnCreate() {
    Listen(CustomizationButton::OnClick, &PaintUiController::OnClick);
    Listen(CustomizationButton::OnClickSubPaint, &PaintUiController::OnClickSubPaint);
    // The event's picture and index are dropped: here it matters only that a choice was made.
    Listen(selectDecalClick::OnClickDecal, [this](const std::shared_ptr<engine::Texture>&, int) { OnDecalChosen(); });
}

void PaintUiController::OnStart() {
    // The shop opens on its first tab as though it had been tapped: its panels alone show, and every editor knows it.
    CustomizationButton::OnClick(_currPaintType);
}

void PaintUiController::OnClick(PaintType type) {
    // Everything is hidden before the match is shown, so a panel listed under two tabs still ends
    // up visible.
    for (const PaintPanelsHolder& holder : _paintPanelsHolders) ShowAll(holder.paintPanels, false);
    for (const PaintPanelsHolder& holder : _paintPanelsHolders)
        if (holder.paintType == type) {
            _currPaintType = type;
            ShowAll(holder.paintPanels, true);
            for (const PaintTabFace& tab : tabFaces)
                if (engine::Image* face = tab.face.Get())
                    face->color = tab.paintType == type ? openTabColour : closedTabColour;
            return;
        }
}

void PaintUiController::OnClickSubPaint(PaintType type, SubPaintType sub) {
    if (type != _currPaintType) return;
    for (const SubPaintPanelsHolder& holder : _subPaintPanelsHolders) ShowAll(holder.paintPanels, false);
    for (const SubPaintPanelsHolder& holder : _subPaintPanelsHolders)
        if (holder.subPaintType == sub) {
            // A second press closes the open sub-panel, whichever it is.
            _subPaintType = _subPaintType != SubPaintType::None ? SubPaintType::None : sub;
            bool open = _subPaintType != SubPaintType::None;
            // The two lists take opposite states: closing hides the sub-panel and brings back the
            // panels it had replaced.
            ShowAll(holder.paintPanels, open);
            ShowAll(holder.paintPanelsToDisable, !open);
            return;
        }
}

// Reuses the toggle: with SelectDecals open this counts as the second press, so _subPaintType goes
// back to None and the panels hidden meanwhile return.
void PaintUiController::OnDecalChosen() { OnClickSubPaint(PaintType::Decals, SubPaintType::SelectDecals); }
