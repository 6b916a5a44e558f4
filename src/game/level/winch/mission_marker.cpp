#include "game/level/winch/mission_marker.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"

namespace {
bool OfACar(const engine::Collider& other) { return other.Owner().Root().Get<drive::CarController>() != nullptr; }
}  // namespace

void missionMarker::OnTriggerEnter(engine::Collider& other) {
    if (_carInTrigger || !OfACar(other)) return;
    _carInTrigger = true;
    OnEnterMission.Raise(_missionData);
}

void missionMarker::OnTriggerExit(engine::Collider& other) {
    if (!_carInTrigger || !OfACar(other)) return;
    _carInTrigger = false;
    OnExitMission.Raise(_missionData);
}
