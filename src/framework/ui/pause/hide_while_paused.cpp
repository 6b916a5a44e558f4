/*
 * Switches the owner's canvas off on pause and back on at resume, applying the current state once
 * at creation because the event reports only changes.
 */
#include "framework/ui/pause/hide_while_paused.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "framework/ui/pause/pause_manager.h"

namespace framework {

void HideWhilePaused::OnCreate() {
    Listen(PauseManager::OnPause(), &HideWhilePaused::OnPause);
    OnPause(PauseManager::IsPaused());
}

void HideWhilePaused::OnPause(bool paused) {
    if (engine::Canvas* canvas = Owner().Get<engine::Canvas>()) canvas->SetEnabled(!paused);
}

}  // namespace framework
