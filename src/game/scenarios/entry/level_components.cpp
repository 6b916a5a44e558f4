/*
 * Small independent level helpers: two choose which objects stay on for the run, one returns its
 * object to its start place, and one hints at the respawn button. RespawnHelper is driven by
 * survival chance events, which arm or disarm its watch, and by OnFrame, which times how long the
 * car stands still while armed.
 */
#include "game/scenarios/entry/level_components.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/damage/meter/survival_chance.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "packages/drive/car_controller.h"

void ScenarioInit::OnStart() {
    const ScenarioData* current = nullptr;
    if (const ScenarioArgs* args = ScenarioUtils::CurrentRun()) current = &args->ScenarioData();
    if (!current)
        if (gameplayManager* level = gameplayManager::instance.Get()) current = level->DefaultScenarioData.get();
    for (ScenarioDataContentHolder& holder : scenarioDataContentHolders) {
        // Scenarios are matched by address, not by name, so a holder must point at the very object
        // the run or the level driver uses. Only the first match is switched on, and the other
        // holders are left as they are.
        if (holder.scanarioData != current) continue;
        if (engine::Object* content = holder.content.Get()) content->SetActive(true);
        break;
    }
}

void LeftEnabledOnscenarioIndex::OnEnable() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    // Without a run the object stays on, whatever its target index.
    if (args && args->LevelIndex != _targetIndex) Owner().SetActive(false);
}

void ResetOnPlayerRespawn::OnCreate() {
    Listen(resetButton::OnResetCar, &ResetOnPlayerRespawn::MoveBack);
    Listen(gameplayManager::OnChangeCar, &ResetOnPlayerRespawn::MoveBackForCar);
}

// The place is taken once, at start, so later moves of the object do not shift where it returns
// to.
void ResetOnPlayerRespawn::OnStart() { _startPositoin = Owner().Position(); }

void ResetOnPlayerRespawn::MoveBack() { Owner().SetPosition(_startPositoin); }

void RespawnHelper::OnCreate() {
    Listen(survivalChance::OnChangeSurvavialChance, &RespawnHelper::OnSurvivalChance);
    Listen(resetButton::OnResetCar, &RespawnHelper::OnRespawnButtonClicked);
}

void RespawnHelper::Initialize(drive::CarController* car) { _car = car; }

void RespawnHelper::OnSurvivalChance(float chance) {
    // Strictly below 80 arms the watch: 79.9 does, 80 does not, and recovering to 80 or more also
    // ends a running pulse.
    _checkPositionChange = chance < 80;
    if (!_checkPositionChange && _isAnimating) StopHint();
    // Each change of chance restarts the wait from the car's present place, so a car that keeps
    // taking damage is not counted as standing still.
    _immobilityTimer = 0;
    if (drive::CarController* car = _car.Get()) _lastCarPosition = car->Owner().Position();
}

void RespawnHelper::OnFrame() {
    if (!_checkPositionChange) return;
    drive::CarController* car = _car.Get();
    if (!car) {
        // The car may be unknown when the watch is armed; it is taken from the level here, and
        // timing begins on a later frame.
        if (gameplayManager* level = gameplayManager::instance.Get()) _car = level->car;
        return;
    }
    engine::Vec3 at = car->Owner().Position();
    // The reference place moves only once the threshold is passed, so slow creeping adds up: at
    // 0.04 m a frame the distance reads 0.04, 0.08, then 0.12, which exceeds 0.1 and counts as
    // movement.
    if (glm::distance(at, _lastCarPosition) > _immobilityThreshold) {
        _immobilityTimer = 0;
        _lastCarPosition = at;
        if (_isAnimating) StopHint();
        return;
    }
    _immobilityTimer += engine::Time::Delta();
    // The flag lets the pulse start once per standstill; without it Activate would be called every
    // frame after the third second.
    if (_immobilityTimer >= _checkInterval && !_isAnimating) {
        _isAnimating = true;
        GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
        if (RespawnButtonAnimation* pulse = hud ? hud->RespawnButtonAnimation.Get() : nullptr) pulse->Activate(this);
    }
}

void RespawnHelper::OnRespawnButtonClicked() {
    StopHint();
    // The watch stays armed, so a car still motionless after the press gets the hint again after
    // another full interval.
    _immobilityTimer = 0;
}

void RespawnHelper::StopHint() {
    _isAnimating = false;
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    if (RespawnButtonAnimation* pulse = hud ? hud->RespawnButtonAnimation.Get() : nullptr) pulse->Deactivate(this);
}

// A disabled helper gets no more frames in which to end the pulse, so it is ended here.
void RespawnHelper::OnDisable() { StopHint(); }

void RespawnHelper::OnDestroy() { StopHint(); }
