/*
 * Runs a level's countdown on a timer component and mirrors it into the HUD each frame. OnCreate
 * subscribes to the finish and to the timer running out; Initialize then finds the HUD view and
 * starts the timer. OnFrame does nothing until that view is set, and stops for good once the
 * finish is crossed. The timer, the view and the HUD parts are looked up at each use, so a missing
 * one skips its step.
 */
#include "game/scenarios/endless/time_track_controller.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/bounce_attention.h"
#include "game/level/reset_button.h"
#include "game/scenarios/endless/endless_road_scenario_content_switcher.h"
#include "game/scenarios/endless/seconds_text.h"
#include "game/scenarios/endless/views/time_track_scenario_view.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/scenarios/timer/timer_playtime.h"

void TimeTrackController::OnCreate() {
    Listen(ScenarioUIController::OnCrossFinish, &TimeTrackController::CrossFinish);
    if (TimerPlaytime* timer = _trackTimer.Get())
        Listen(*timer, timer->OnTimerUp, &TimeTrackController::TimeUp);
    else
        engine::Log::Warning("[TimeTrackController] {} has no clock", Owner().name);
}

float TimeTrackController::LevelTime() const {
    EndlessRoadScenarioContentSwitcher* levels = _endlessRoadScenarioContentSwitcher.Get();
    // Without a switcher the time comes from a default-constructed content, so the clock still
    // gets a start value.
    return levels ? levels->GetEndlessRoadScenarioContent().Time() : EndlessRoadScenarioContent{}.Time();
}

void TimeTrackController::Initialize() {
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* panel = hud->TimeTrackScenarioView.Get()) {
            _view = panel->Get<TimeTrackScenarioView>();
            panel->SetActive(true);
        }
    if (TimerPlaytime* timer = _trackTimer.Get()) timer->StartTimer(LevelTime());
    // This comes after the view lookup because ShowClock works through _view and would do nothing
    // while it is unset.
    ShowClock(true);
}

void TimeTrackController::ShowClock(bool shown) {
    if (TimeTrackScenarioView* view = _view.Get())
        if (engine::Object* root = view->TimeRoot.Get()) root->SetActive(shown);
}

void TimeTrackController::OnFrame() {
    TimeTrackScenarioView* view = _view.Get();
    TimerPlaytime* timer = _trackTimer.Get();
    // The finish flag matters here: with 5 s left at the finish, a further pass would switch on
    // again the hurry panel that CrossFinish has just hidden.
    if (!view || !timer || _passFinish) return;
    float remaining = timer->CurrentTimeRevert();
    // The comparison is strict: exactly 10 s is still calm, 9.9 s hurries. It is recomputed each
    // frame, so a bonus that lifts 8 s to 13 s brings the calm look back.
    bool hurry = remaining < kHurryBelow;
    if (engine::Text* text = view->TimeText.Get()) {
        text->color = hurry ? kHurryColour : kCalmColour;
        text->text = EndlesRoad::SecondsText(remaining, 1);
    }
    if (BounceAttention* bounce = view->TimerBounceAttention.Get()) bounce->SetEnabled(hurry);
    if (engine::Object* panel = view->HurryUpPanel.Get())
        if (panel->ActiveSelf() != hurry) panel->SetActive(hurry);
}

void TimeTrackController::AddTime(float seconds) {
    // Being static, this reaches the clock through the single instance, so callers need no
    // reference and the call does nothing when no controller or timer exists.
    if (TimeTrackController* clock = instance.Get())
        if (TimerPlaytime* timer = clock->_trackTimer.Get()) timer->AddTime(seconds);
}

void TimeTrackController::TimeUp() {
    if (resetButton* reset = resetButton::instance.Get()) reset->reset(resetButton::InterstitialSource::none, false);
}

void TimeTrackController::CrossFinish() {
    _passFinish = true;
    if (TimerPlaytime* timer = _trackTimer.Get()) timer->StopTimer();
    if (TimeTrackScenarioView* view = _view.Get())
        if (engine::Object* panel = view->HurryUpPanel.Get()) panel->SetActive(false);
    ShowClock(false);
}

void TimeTrackController::Reload() {
    TimerPlaytime* timer = _trackTimer.Get();
    if (!timer) return;
    // The old countdown is cancelled before the new one starts. The HUD is not touched here, as
    // OnFrame redraws it from the timer.
    timer->CancelTimer();
    timer->StartTimer(LevelTime());
}
