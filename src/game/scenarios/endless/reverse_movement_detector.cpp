/*
 * Tests on each frame whether the car's velocity points towards the start, and drives a warning
 * and a countdown from the answer. The test runs only while the watcher is active: the end of the
 * grace timer switches it on, and the finish or Reload switches it off. When the countdown runs
 * out, the watcher reloads itself and asks the reset button to reset the car. Without a grace
 * timer it is never switched on.
 */
#include "game/scenarios/endless/reverse_movement_detector.h"

#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/endless/seconds_text.h"
#include "game/scenarios/endless/views/notice_views.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "packages/drive/car_controller.h"
#include "packages/tween/tweens.h"

bool ReverseMovementDetector::HeadsBack(engine::Vec3 velocity, engine::Vec3 position, engine::Vec3 start) {
    if (glm::length(velocity) < kHeadingSpeed) return false;
    engine::Vec3 toStart = engine::Normalised(start - position);
    // A positive dot product means less than 90 degrees between the travel and the way to the
    // start. With the start at Z 0 and the car at Z 100, a velocity of -10 along Z gives 1 and
    // counts; driving straight across the road gives 0 and does not.
    return glm::dot(engine::Normalised(velocity), toStart) > 0;
}

void ReverseMovementDetector::OnCreate() {
    Listen(gameplayManager::OnChangeCar, &ReverseMovementDetector::CarChanged);
    Listen(ScenarioUIController::OnCrossFinish, &ReverseMovementDetector::Finished);
    if (TimerPlaytime* countdown = _timerPlaytime.Get())
        Listen(*countdown, countdown->OnTimerUp, &ReverseMovementDetector::CountdownUp);
    else
        engine::Log::Warning("[ReverseMovementDetector] {} has no countdown", Owner().name);
    if (TimerPlaytime* grace = _timerInitCouldown.Get())
        Listen(*grace, grace->OnTimerUp, &ReverseMovementDetector::GraceUp);
    else
        engine::Log::Warning("[ReverseMovementDetector] {} has no grace timer", Owner().name);
}

void ReverseMovementDetector::OnStart() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    _car = gameplayManager::instance->car;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* panel = hud->ReverseMovementDetectorView.Get())
            _view = panel->Get<ReverseMovementDetectorView>();
    if (ReverseMovementDetectorView* view = _view.Get())
        _pulse = tween::Tweens::Scale(view->Owner(), engine::Vec3(kPulseScale), kPulseSeconds)
                     .SetLoops(tween::Tween::kInfinite, tween::LoopType::Yoyo);
    if (TimerPlaytime* grace = _timerInitCouldown.Get()) grace->StartTimer();
}

void ReverseMovementDetector::OnFrame() {
    drive::CarController* car = _car.Get();
    if (!_active || !car) return;
    engine::Vec3 velocity = car->Body().Velocity();
    // Below 0.1 m/s the warning and countdown are left as they were. From 0.1 up to 0.15 the frame
    // goes on but HeadsBack returns false, so the warning is hidden and a running countdown
    // stopped.
    if (glm::length(velocity) < kStillSpeed) return;
    // Without a start marker the world origin is used.
    engine::Vec3 start = _start ? _start->Position() : engine::Vec3(0);
    bool wrong = HeadsBack(velocity, car->Owner().Position(), start);
    ReverseMovementDetectorView* view = _view.Get();
    if (view) view->SetShown(wrong);
    TimerPlaytime* countdown = _timerPlaytime.Get();
    if (!countdown) return;
    if (wrong) {
        // The countdown is started only when it is not active; later wrong-way frames just unpause
        // it, so it is not begun afresh each frame.
        if (countdown->Active())
            countdown->UnpauseTimer();
        else
            countdown->StartTimer();
        if (view)
            view->SetText(framework::LocalizationManager::GetString("EndlessScenario/WrongWay ") + " " +
                          EndlesRoad::kFigureColour + EndlesRoad::SecondsText(countdown->CurrentTimeRevert(), 3) +
                          "</color>");
    } else if (countdown->Active()) {
        countdown->StopTimer();
    }
}

void ReverseMovementDetector::CountdownUp() {
    // Reloaded before the reset, so the watcher is back in its grace period even in a level
    // without a reset button.
    Reload();
    if (resetButton* reset = resetButton::instance.Get())
        reset->reset(resetButton::InterstitialSource::auto_respawn, false);
}

void ReverseMovementDetector::Reload() {
    _active = false;
    if (TimerPlaytime* countdown = _timerPlaytime.Get()) countdown->CancelTimer();
    if (TimerPlaytime* grace = _timerInitCouldown.Get()) grace->StartTimer();
    if (ReverseMovementDetectorView* view = _view.Get()) view->Hide();
}

void ReverseMovementDetector::CarChanged(drive::CarController& car) { _car = car; }
