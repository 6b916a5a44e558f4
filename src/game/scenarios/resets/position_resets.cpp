/*
 * Puts scripted cars, loose bodies and the player's car where a scenario needs them. The two
 * respawn components record a start pose in `OnStart` and reapply it when the cutscene, reset
 * button, thorn timer or car change events fire; the scripted car uses the cutscene event to start
 * driving instead. The crash car watches its tilt each frame and brakes its mover once, until that
 * mover reports a reset. The debug panel works apart from these, from a marker list built at
 * creation.
 */
#include "game/scenarios/resets/position_resets.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/level/winch/mission_marker.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/hazards/thorns_zone.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/world/movers/move_position.h"
#include "packages/drive/car_controller.h"

namespace {

/// Degrees between two directions; 0 when either has no length.
float AngleBetween(engine::Vec3 a, engine::Vec3 b) {
    float lengths = glm::length(a) * glm::length(b);
    // Guards the division below, which would give NaN for a zero vector.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where `acos` returns NaN. A NaN angle would fail
    // the `<=` test in `OnFrame` and mark an upright car as flipped.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void AccidentScenarioCar::OnCreate() {
    _movePosition = Owner().Get<movePosition>();
    // The mover's reset is what clears the flag; without a mover on this object a flip is final.
    if (movePosition* mover = _movePosition.Get()) Listen(*mover, mover->OnReset, &AccidentScenarioCar::Unflip);
}

void AccidentScenarioCar::OnStart() { _initialRotation = Owner().Rotation(); }

void AccidentScenarioCar::OnFrame() {
    // The flag latches, so the brake is set once per flip and a car that rolls back upright stays
    // braked.
    if (_isFlipped) return;
    // Only the up directions are compared, so turning on level ground counts as 0 degrees. With a
    // threshold of 90, a car exactly on its side is not flipped yet, but one at 91 is.
    if (AngleBetween(Owner().Up(), _initialRotation * engine::Vec3(0, 1, 0)) <= _flipThreshold) return;
    _isFlipped = true;
    if (movePosition* mover = _movePosition.Get()) mover->SetBrake();
}

void MovePositionRespawn::OnCreate() {
    Listen(CutsceneCamera::OnCompletePathStatic, &MovePositionRespawn::StartMoving);
    Listen(resetButton::OnResetCar, &MovePositionRespawn::ResetCar);
    Listen(ThornsZone::OnCompleteTimer, &MovePositionRespawn::ResetCar);
    Listen(gameplayManager::OnChangeCar, &MovePositionRespawn::ResetForCar);
}

void MovePositionRespawn::OnStart() {
    _movePosition = Owner().Get<movePosition>();
    _rigid = Owner().Get<engine::RigidBody>();
    _startRotation = Owner().Rotation();
    // An empty optional leaves the mover's own `move` setting alone; only a definite answer
    // overrides it.
    if (movePosition* mover = _movePosition.Get())
        if (std::optional<bool> start = ScenarioUtils::ScriptedStartAllowed(ShowCutsceneKey)) mover->move = *start;
}

void MovePositionRespawn::StartMoving() {
    if (movePosition* mover = _movePosition.Get()) mover->move = true;
}

void MovePositionRespawn::ResetCar() {
    if (movePosition* mover = _movePosition.Get()) mover->Reset();
    // The mover's reset comes first, so the recorded rotation is the one that stands whatever the
    // mover did to it. The position is left to the mover.
    Owner().SetRotation(_startRotation);
    if (engine::RigidBody* body = _rigid.Get()) body->SetVelocity(engine::Vec3(0));
}

void ScenarioResetPosition::OnCreate() {
    Listen(CutsceneCamera::OnCompletePathStatic, &ScenarioResetPosition::ResetPlace);
    Listen(resetButton::OnResetCar, &ScenarioResetPosition::ResetPlace);
    Listen(ThornsZone::OnCompleteTimer, &ScenarioResetPosition::ResetPlace);
    Listen(gameplayManager::OnChangeCar, &ScenarioResetPosition::ResetForCar);
}

void ScenarioResetPosition::OnStart() {
    _rigid = Owner().Get<engine::RigidBody>();
    // The resets reuse this pose, so it has to be recorded before the first of their events
    // arrives.
    _startPosition = Owner().Position();
    _startRotation = Owner().Rotation();
}

void ScenarioResetPosition::ResetPlace() {
    Owner().SetPosition(_startPosition);
    Owner().SetRotation(_startRotation);
    if (engine::RigidBody* body = _rigid.Get()) {
        // Moving the object does not by itself stop the body; without clearing both velocities it
        // could drift or spin away from its start.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
}

void DebugMissionsController::OnCreate() {
    Owner().SetActive(false);
    _missionMarkers.clear();
    // The active scene is scanned once, so markers added later do not appear in the list.
    for (engine::Object* root : engine::Scenes::Active().Roots())
        for (missionMarker* marker : root->GetAllInChildren<missionMarker>()) _missionMarkers.emplace_back(marker);
    // Options are filled in this order, so a dropdown position doubles as an index into
    // `_missionMarkers`. Sorting one without the other would send the car to the wrong marker.
    // Markers with equal numbers keep their scene order.
    std::stable_sort(_missionMarkers.begin(), _missionMarkers.end(),
                     [](const auto& a, const auto& b) { return a->Data().missionIndex < b->Data().missionIndex; });
    if (engine::Dropdown* list = _missionsDropdown.Get()) {
        list->options.clear();
        for (const auto& marker : _missionMarkers) list->options.push_back(std::to_string(marker->Data().missionIndex));
        list->SetValueWithoutNotify(0);
    }
    if (engine::Button* button = _spawnButton.Get()) button->onClick.Add(this, [this] { Spawn(); });
}

void DebugMissionsController::Spawn() {
    engine::Dropdown* list = _missionsDropdown.Get();
    gameplayManager* level = gameplayManager::instance.Get();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    if (!list || !car) return;
    int chosen = list->Value();
    // With no markers the dropdown still holds value 0, which this test rejects; it also skips a
    // marker destroyed since the list was built.
    if (chosen < 0 || chosen >= static_cast<int>(_missionMarkers.size()) ||
        !_missionMarkers[static_cast<size_t>(chosen)])
        return;
    car->Owner().SetPosition(_missionMarkers[static_cast<size_t>(chosen)]->Owner().Position() + engine::Vec3(0, 2, 0));
}
