/*
 * Switches its object off when a car enters and on again at reload, keeping the linked mark in
 * step.
 */
#include "game/scenarios/endless/time_bonus.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/scenarios/endless/time_track_controller.h"
#include "game/scenarios/endless/views/straight_race_progress_bar.h"
#include "packages/drive/car_controller.h"

void TimeBonus::Initialize(TimeBonusView* view) { _timeBonusView = view; }

void TimeBonus::OnTriggerEnter(engine::Collider& other) {
    // Every collider of the car enters; the first takes it.
    if (!Owner().ActiveSelf() || !other.Owner().Root().Get<drive::CarController>()) return;
    // Switched off first, so the car's remaining colliders fail the ActiveSelf check and the
    // seconds are added once.
    Owner().SetActive(false);
    TimeTrackController::AddTime(_addTime);
    if (TimeBonusView* view = _timeBonusView.Get()) view->SetCollected(true);
}

void TimeBonus::Reload() {
    Owner().SetActive(true);
    if (TimeBonusView* view = _timeBonusView.Get()) view->SetCollected(false);
}
