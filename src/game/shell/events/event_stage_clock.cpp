/*
 * Runs the countdown of an event stage and the defeat that follows when it expires. Events from
 * the content switcher, the respawn hub, a car change and the intro flight all lead to starting
 * the timer with the level's limit. When the timer runs out, a routine shows the banner, waits,
 * and has the stage reset. The session's completed flag is asked at every step that could restart
 * or lose the stage, so a win stops the cycle.
 */
#include "game/shell/events/event_stage_clock.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/shell/boot/game_context.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kWithoutTable = 60;  ///< seconds a stage gets when the scene gives no limits

// Without a game context the stage counts as not won, so the clock still works there.
bool StageWon() {
    GameContext* context = GameContext::Instance.Get();
    return context && context->SessionData.IsScenarioLevelCompleted;
}
}  // namespace

void EventStageClock::OnCreate() {
    // The switcher and the timer are listened to only if they are already set at creation; the
    // other events are static and need no reference.
    if (ScenarioContentSwitcher* switcher = _switcher.Get())
        Listen(*switcher, switcher->OnInitializationCompleted, [this] { Begin(); });
    if (TimerPlaytime* timer = _timer.Get()) Listen(*timer, timer->OnTimerUp, [this] { TimeUp(); });
    Listen(resetButton::OnResetCar, &EventStageClock::Restart);
    Listen(gameplayManager::OnChangeCar, &EventStageClock::RestartForCar);
    Listen(ScenarioUtils::OnCompleteLevel, &EventStageClock::StopOnWin);
    // A stage's intro flight takes none of its time: the clock starts again once the flight is over.
    Listen(CutsceneCamera::OnCompletePathStatic, &EventStageClock::Begin);
}

float EventStageClock::StageSeconds(int level) const {
    if (_stageSeconds.empty()) return kWithoutTable;
    // A negative level fails this test as well, so it also logs the error and gets the last limit,
    // not the first.
    if (level >= 0 && level < static_cast<int>(_stageSeconds.size())) return _stageSeconds[static_cast<size_t>(level)];
    engine::Log::Error("[EventStageClock] no time limit for level {}: the last one is used", level);
    return _stageSeconds.back();
}

void EventStageClock::Begin() {
    TimerPlaytime* timer = _timer.Get();
    ScenarioContentSwitcher* switcher = _switcher.Get();
    if (!timer || StageWon()) return;
    // Without a switcher to name the level, level 0's limit is used.
    timer->StartTimer(StageSeconds(switcher ? switcher->LevelIndex() : 0));
}

void EventStageClock::Restart() {
    // The respawn hub reports the attempt's end and the new start.
    if (StageWon()) return;
    Begin();
}

void EventStageClock::RestartForCar(drive::CarController&) {
    if (StageWon()) return;
    // The new car is put at the stage's start by the repair that follows every change of car.
    Begin();
}

void EventStageClock::StopOnWin() {
    if (TimerPlaytime* timer = _timer.Get()) timer->PauseTimer();
}

void EventStageClock::TimeUp() {
    // `_losing` keeps a second expiry during the defeat from starting a second routine.
    if (StageWon() || _losing) return;
    StartRoutine(ShowDefeat());
}

engine::Routine EventStageClock::ShowDefeat() {
    _losing = true;
    ShowBanner(true);
    co_await engine::Seconds(kDefeatSeconds);
    ShowBanner(false);
    // The stage may be won while the banner is up, so the win is asked again after the wait; a won
    // stage is neither reset nor failed.
    if (!StageWon()) {
        if (resetButton* hub = resetButton::instance.Get())
            hub->reset(resetButton::InterstitialSource::fail, false);  // its respawn event starts the clock again
        else
            Begin();
    }
    _losing = false;
    if (!StageWon()) ScenarioUtils::FailLevel();
}

void EventStageClock::ShowBanner(bool shown) {
    // The frame is switched on before the banner and off after it, so the banner is never left
    // active under a hidden frame.
    if (engine::Object* frame = _resultsFrame.Get(); frame && shown) frame->SetActive(true);
    if (engine::Object* banner = _defeatBanner.Get()) banner->SetActive(shown);
    if (engine::Object* frame = _resultsFrame.Get(); frame && !shown) frame->SetActive(false);
}

void EventStageClock::OnFrame() {
    engine::Text* text = _clockText.Get();
    TimerPlaytime* timer = _timer.Get();
    if (!text || !timer) return;
    // Rounding up keeps 0:00 for the moment no time is left: 41.3 seconds shows as 0:42 and 0.2 as
    // 0:01. An inactive timer reads as zero.
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, timer->Active() ? timer->CurrentTimeRevert() : 0.0f)));
    // The text is rebuilt only when the whole second changes. The field starts at -1, which no
    // clamped value equals, so the first update is written.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    text->text = fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}
