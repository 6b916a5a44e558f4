/*
 * Looks at the player's car at intervals and compares its position with the one from the look
 * before. Too little movement starts the stand-still timer, whose expiry makes the respawn button
 * ask; enough movement stops the timer and withdraws the request. `_active` remembers whether a
 * request stands.
 */
#include "game/bots/death/idle_timer_respawn.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "packages/drive/car_controller.h"

namespace {
RespawnButtonAnimation* RespawnButton() {
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    RespawnButtonAnimation* button = hud ? hud->RespawnButtonAnimation.Get() : nullptr;
    if (!button) engine::Log::Warning("[IdleTimerRespawn] There is no respawn button in the HUD to ask for attention");
    return button;
}
}  // namespace

void IdleTimerRespawn::OnCreate() {
    Listen(gameplayManager::OnCarLoaded, &IdleTimerRespawn::SetCar);
    Listen(gameplayManager::OnChangeCar, &IdleTimerRespawn::GameplayManager_OnChangeCar);
    if (TimerPlaytime* timer = _timerToEnableRespawn.Get())
        Listen(*timer, timer->OnTimerUp, &IdleTimerRespawn::Timer_OnTimerUp);
    else
        engine::Log::Warning("[IdleTimerRespawn] No stand-still timer is set: the respawn button never asks");
}

void IdleTimerRespawn::OnStart() {
    // A car loaded before this component was made was not heard of.
    if (!_car && gameplayManager::HasPlayerCar()) SetCar(*gameplayManager::instance->car);
}

void IdleTimerRespawn::SetCar(drive::CarController& car) {
    // Later loads are ignored here; only the change event replaces a car already watched.
    if (_car) return;
    GameplayManager_OnChangeCar(car);
}

void IdleTimerRespawn::GameplayManager_OnChangeCar(drive::CarController& car) {
    _car = &car.Place();
    // Measuring restarts from the new car's place, so the gap between the two cars does not count
    // as movement.
    _lastPositon = car.Place().Position();
}

void IdleTimerRespawn::OnFrame() {
    // Both values start at 1, so the first look comes after about one frame instead of a full
    // second.
    if (_checkMovementTimer <= _checkMovementTime) {
        _checkMovementTimer += engine::Time::Delta();
        return;
    }
    CheckMovement();
}

void IdleTimerRespawn::CheckMovement() {
    // Reset before the checks, so a missing car or timer is also looked for only once per
    // interval.
    _checkMovementTimer = 0;
    const engine::Transform* car = _car.Get();
    TimerPlaytime* timer = _timerToEnableRespawn.Get();
    if (!car || !timer) return;
    const float moved = glm::distance(car->Position(), _lastPositon);
    _lastPositon = car->Position();
    // Movement counts from look to look, not from where the wait began: a car creeping 1.5 m each
    // time still stands, while exactly 2 m counts as moving.
    if (moved < _minDistance) {
        // A running timer is left alone; restarting it at each look would keep it from adding up
        // the wait.
        if (!timer->Active()) timer->StartTimer();
        return;
    }
    Withdraw();
}

void IdleTimerRespawn::Withdraw() {
    // Every look that finds the car moving calls the wait off, whether or not the button is asking yet.
    if (TimerPlaytime* timer = _timerToEnableRespawn.Get(); timer && timer->Active()) {
        timer->ResetTimer();  // first, so that stopping a timer just past its target is no expiry
        timer->StopTimer();
    }
    if (!_active) return;
    if (RespawnButtonAnimation* button = RespawnButton()) button->Deactivate(this);
    _active = false;
}

void IdleTimerRespawn::Timer_OnTimerUp() {
    if (_active) return;
    if (RespawnButtonAnimation* button = RespawnButton()) button->Activate(this);
    _active = true;
}
