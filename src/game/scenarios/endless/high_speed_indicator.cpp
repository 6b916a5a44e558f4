/*
 * Compares the car's absolute speed with a threshold each frame, starting a stopwatch above it and
 * stopping it below, and writes the elapsed time to a HUD notice. The car is taken from the
 * gameplay manager at the first frame and replaced whenever a car change is heard. Without a car
 * or a stopwatch a frame does nothing; without the view the timing still runs.
 */
#include "game/scenarios/endless/high_speed_indicator.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/endless/seconds_text.h"
#include "game/scenarios/endless/views/notice_views.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "packages/drive/car_controller.h"

std::string HighSpeedIndicator::NoticeLine(float seconds) {
    std::string pattern = framework::LocalizationManager::GetString("EndlessScenario/HighSpeed");
    std::string figure = EndlesRoad::SecondsText(seconds, 3);
    // A translation without its placeholder, or with a broken one, gets the figure after its words.
    if (pattern.find('{') == std::string::npos) return pattern + " " + figure;
    try {
        // The figure is already text, so a pattern asking for a number format such as {:.1f}
        // throws and lands in the fallback.
        return fmt::format(fmt::runtime(pattern), figure);
    } catch (const fmt::format_error&) {
        return pattern + " " + figure;
    }
}

void HighSpeedIndicator::OnCreate() { Listen(gameplayManager::OnChangeCar, &HighSpeedIndicator::CarChanged); }

void HighSpeedIndicator::OnStart() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    _car = gameplayManager::instance->car;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* panel = hud->HighSpeedIndicatorView.Get())
            _highSpeedIndicatorView = panel->Get<HighSpeedIndicatorView>();
    if (!_timer) engine::Log::Warning("[HighSpeedIndicator] {} has no stopwatch", Owner().name);
}

void HighSpeedIndicator::CarChanged(drive::CarController& car) { _car = car; }

void HighSpeedIndicator::OnFrame() {
    drive::CarController* car = _car.Get();
    TimerPlaytime* timer = _timer.Get();
    if (!car || !timer) return;
    float kmh = std::fabs(car->SpeedKmh());
    // Exactly at the threshold, 180 by default, the stopwatch neither starts nor stops, but the
    // notice is hidden.
    if (!timer->Active() && kmh > _highSpeed) timer->StartTimer();
    HighSpeedIndicatorView* view = _highSpeedIndicatorView.Get();
    if (timer->Active()) {
        if (view) view->SetText(NoticeLine(timer->CurrentTime()));
        if (kmh < _highSpeed) timer->StopTimer();
    }
    if (view) view->SetShown(kmh > _highSpeed);
}
