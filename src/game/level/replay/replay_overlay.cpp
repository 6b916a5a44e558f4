/*
 * Switches the replay canvas between its controls and its title, passes held buttons to the run
 * recorder as movement values, and toggles the cinematic bars.
 */
#include "game/level/replay/replay_overlay.h"

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/level/replay/run_recorder.h"

void canvasReplay::OnStart() { recorder = runRecorder::instance.Get(); }

void canvasReplay::Fade(bool shown) {
    if (engine::CanvasGroup* fade = group.Get()) fade->alpha = shown ? 1.0f : 0.0f;
    if (engine::Object* controls = uiHolder.Get()) controls->SetActive(shown);
    if (engine::Object* heading = title.Get()) heading->SetActive(!shown);
}

void canvasReplay::show() { Fade(true); }

void canvasReplay::hide() { Fade(false); }

void canvasReplay::close() {
    if (runRecorder* front = recorder.Get()) front->showVehicleCam();
    // Stands outside the check, so time returns to normal speed even without a recorder.
    engine::Time::SetScale(1);
}

void valueTransitor::OnStart() { recorder = runRecorder::instance.Get(); }

void valueTransitor::plus() {
    val = 1;
    Write();
}

void valueTransitor::minus() {
    val = -1;
    Write();
}

// Also runs when the button is disabled, so one hidden while held does not leave its last 1 or -1
// steering the camera.
void valueTransitor::off() {
    val = 0;
    Write();
}

void valueTransitor::Write() {
    runRecorder* front = recorder.Get();
    if (!front) return;
    // The sign flips here only: `plus` writes -1 to `fieldMovement` but 1 to `upMovement`.
    if (isField) front->fieldMovement = -val;
    if (isUp) front->upMovement = val;
}

void overlayCinematic::show() {
    if (engine::MeshRenderer* bars = overlay.Get()) bars->SetEnabled(true);
}

void overlayCinematic::hide() {
    if (engine::MeshRenderer* bars = overlay.Get()) bars->SetEnabled(false);
}
