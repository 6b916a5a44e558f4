/*
 * Boils the trigger calls of a car's many colliders down to one enter and one exit, with
 * `_carInTrigger` as the gate.
 */
#include "game/level/winch/mission_marker.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {
// The controller is looked up at the root, since the collider may sit on a part far below it.
bool OfACar(const engine::Collider& other) { return other.Owner().Root().Get<drive::CarController>() != nullptr; }
}  // namespace

void missionMarker::OnCreate() {
    _isPointsOfInterestEnabled = false;
    Listen(gameplayManager::OnChangeCar, &missionMarker::CarChanged);
}

void missionMarker::OnDisable() {
    if (_carInTrigger) Leave();
}

void missionMarker::OnTriggerEnter(engine::Collider& other) {
    if (_carInTrigger || !OfACar(other)) return;
    _carInTrigger = true;
    OnEnterMission.Raise(_missionData);
}

void missionMarker::OnTriggerExit(engine::Collider& other) {
    // The first car collider to leave ends the visit; those after it find the flag down.
    if (!_carInTrigger || !OfACar(other)) return;
    Leave();
}

void missionMarker::CarChanged(drive::CarController&) {
    if (_carInTrigger) Leave();
}

void missionMarker::Leave() {
    // Lowered before the event, so a listener that disables this marker causes no second exit.
    _carInTrigger = false;
    OnExitMission.Raise(_missionData);
}
