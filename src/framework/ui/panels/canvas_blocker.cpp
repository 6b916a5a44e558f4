/*
 * Announces on two static events, shared by all blockers, when one locks or unlocks the screen and
 * when it is clicked.
 */
#include "framework/ui/panels/canvas_blocker.h"

#include "engine/scene/object.h"

namespace framework {

void CanvasBlocker::OnEnable() { OnCanvasLocked.Invoke(true); }

void CanvasBlocker::OnDisable() { OnCanvasLocked.Invoke(false); }

bool CanvasBlocker::OnPointerClick(engine::PointerEvent&) {
    OnClick.Invoke();
    return true;
}

void UpdateAppButton::OnCreate() { Owner().SetActive(false); }

}  // namespace framework
