/*
 * Gives a race one result at a time, with the session's `IsScenarioLevelCompleted` as the lock: a
 * win or a loss is refused while it is set. A win hands over to `ScenarioUtils::CompleteLevel`. A
 * loss sets the flag itself and starts a routine that waits, clears it, resets the car and reports
 * the failure.
 */
#include "game/scenarios/race/player_result_handler.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/reset_button.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/scenarios/race/race_with_bot_views.h"
#include "game/shell/boot/game_context.h"

namespace {

// The member pointer selects the panel, so victory and defeat share this code. The view's own
// object is switched together with the panel.
void ShowPanel(engine::Ref<engine::Object> RaceWithBotScenatioPanelsView::*panel, bool show) {
    RaceWithBotScenatioPanelsView* panels = raceViews::Panels();
    if (!panels) return;
    if (engine::Object* shown = (panels->*panel).Get()) shown->SetActive(show);
    panels->Owner().SetActive(show);
}

void ShowSliders(bool show) {
    if (RaceWithBotScenarioSlidersView* sliders = raceViews::Sliders()) show ? sliders->Show() : sliders->Hide();
}

}  // namespace

// Without a game context there is no flag to read, so no result is refused.
bool PlayerResultHandler::ResultGiven() {
    GameContext* context = GameContext::Instance.Get();
    return context && context->SessionData.IsScenarioLevelCompleted;
}

void PlayerResultHandler::PlayerWin(std::function<void()> onComplete) {
    if (ResultGiven()) {
        engine::Log::Info("[PlayerResultHandler] a win after the race's result is not counted");
        return;
    }
    ShowSliders(false);
    ShowPanel(&RaceWithBotScenatioPanelsView::victory, true);
    ScenarioUtils::CompleteLevel();
    if (onComplete) onComplete();
}

void PlayerResultHandler::PlayerLose(std::function<void()> onComplete, bool showSliders) {
    if (ResultGiven()) {
        engine::Log::Info("[PlayerResultHandler] a defeat after the race's result is not counted");
        return;
    }
    ShowPanel(&RaceWithBotScenatioPanelsView::defeat, true);
    ShowSliders(false);
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Canvas* canvas = hud->MainCanvas.Get()) canvas->SetEnabled(false);
    // Set before the wait begins, so a crossing or a clock running out during the display is
    // turned away by `ResultGiven`.
    if (GameContext* context = GameContext::Instance.Get()) context->SessionData.IsScenarioLevelCompleted = true;
    // The callback is moved into the routine, which takes it by value: it must outlive this call,
    // which returns long before the wait ends.
    StartRoutine(RestartAfterDefeat(std::move(onComplete), showSliders));
}

engine::Routine PlayerResultHandler::RestartAfterDefeat(std::function<void()> onComplete, bool showSliders) {
    co_await engine::Seconds(kDefeatDisplay);
    // Cleared before the reset, so whatever the reset sets off finds the race open to a new
    // result.
    if (GameContext* context = GameContext::Instance.Get()) context->SessionData.IsScenarioLevelCompleted = false;
    if (resetButton* respawn = resetButton::instance.Get())
        respawn->reset(resetButton::InterstitialSource::fail, false);
    ShowPanel(&RaceWithBotScenatioPanelsView::defeat, false);
    if (showSliders) ShowSliders(true);
    if (onComplete) onComplete();
    ScenarioUtils::FailLevel();
}
