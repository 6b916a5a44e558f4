/*
 * Watches the survival chance and the engine block, and runs a countdown while the car counts as
 * wrecked. Events keep `_currentChance` and the block up to date, the frame step starts the
 * countdown and writes the notice, and `TimeUp` asks the reset button for the restart. `Reload` is
 * the other way out: it cancels the countdown without a restart.
 */
#include "game/scenarios/endless/auto_respawn.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"
#include "game/damage/meter/survival_chance.h"
#include "game/damage/parts/engine_joint.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/endless/seconds_text.h"
#include "game/scenarios/endless/views/notice_views.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "packages/drive/car_controller.h"

void AutoRespawn::OnCreate() {
    Listen(survivalChance::OnChangeSurvavialChance, &AutoRespawn::ChanceChanged);
    Listen(gameplayManager::OnChangeCar, &AutoRespawn::CarChanged);
    Listen(resetButton::OnResetCar, &AutoRespawn::Reload);
    if (TimerPlaytime* timer = _respawnTimer.Get())
        Listen(*timer, timer->OnTimerUp, &AutoRespawn::TimeUp);
    else
        engine::Log::Warning("[AutoRespawn] {} has no countdown", Owner().name);
}

void AutoRespawn::OnStart() {
    // Where this check fails, the car, the notice and the engine block are not fetched.
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    _car = gameplayManager::instance->car;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* panel = hud->AutoRespawnView.Get()) _view = panel->Get<AutoRespawnView>();
    engineJoint = ::engineJoint::instance;
}

bool AutoRespawn::Wrecked() const {
    const ::engineJoint* block = engineJoint.Get();
    // Either sign is enough. A chance of exactly 5 is not yet wrecked, and without an engine block
    // the chance alone decides.
    return _currentChance < kWreckedBelow || (block && block->engineKilled);
}

void AutoRespawn::OnFrame() {
    if (!Wrecked()) return;
    TimerPlaytime* timer = _respawnTimer.Get();
    if (!timer) return;
    // The wrecked state lasts many frames, so the countdown is started only when none is running;
    // the notice is rewritten every frame to follow the time left.
    if (!timer->Active()) timer->StartTimer(kCountdownSeconds);
    if (AutoRespawnView* view = _view.Get()) {
        view->Show();
        view->SetText(framework::LocalizationManager::GetString("EndlessScenario/CarCrashed") + " " +
                      EndlesRoad::kFigureColour + " " + EndlesRoad::SecondsText(timer->CurrentTimeRevert(), 0) +
                      " </color>");
    }
}

void AutoRespawn::TimeUp() {
    if (AutoRespawnView* view = _view.Get()) view->Hide();
    if (resetButton* reset = resetButton::instance.Get())
        reset->reset(resetButton::InterstitialSource::auto_respawn, false);
    // Without this the old low chance would still count as a wreck on the next frame and start
    // another countdown.
    _currentChance = kWholeChance;
}

void AutoRespawn::CarChanged(drive::CarController& car) {
    // The block held so far belongs to the previous car, and its killed engine must not count
    // against the new one.
    engineJoint = ::engineJoint::instance;
    _car = car;
    _currentChance = kWholeChance;
    Reload();
}

void AutoRespawn::Reload() {
    // Called off, not run out: a wreck put right by a reset does not also restart the level.
    if (TimerPlaytime* timer = _respawnTimer.Get()) timer->CancelTimer();
    if (AutoRespawnView* view = _view.Get()) view->Hide();
}
