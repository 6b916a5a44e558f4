#include "playtest/scenario_fields.h"

#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "playtest/script.h"

namespace playtest {

namespace {

bool Shown(const engine::Object* frame, const char* banner) {
    if (!frame || !frame->ActiveInHierarchy()) return false;
    const engine::Object* found = frame->Find(banner);
    return found && found->ActiveInHierarchy();
}

/// "scenarioSession": the session counts the scene as a scenario's; "savedProgress": {scenario name: levels the save
/// counts as done}. "scenario": {"name", "level" (index of the level
/// played), "levels", "event" (a time-limited event's run), "completed" (the level is won), "progress" (levels the
/// save counts as done), "victory" and "defeat" (their banners are up), "failPopUp" (the fail pop-up is up)}. Absent
/// outside a scenario run.
void ScenarioReport(Json& report) {
    const ScenarioArgs* run = ScenarioUtils::CurrentRun();
    GameContext* context = GameContext::Instance.Get();
    if (context) report["scenarioSession"] = context->SessionData.IsNowScenarioSession;
    if (context && context->PlayerProgressService && context->PlayerProgressService->Progress)
        for (const RaceProgressData& each : context->PlayerProgress().RaceProgressData.raceProgressDatas)
            report["savedProgress"][each.RaceName] = each.Progress;
    if (!run || !context || !context->SessionData.IsNowScenarioSession) return;
    const ScenarioData& data = run->ScenarioData();
    Json& fields = report["scenario"];
    fields["name"] = data.ScenarioName;
    fields["level"] = run->LevelIndex;
    fields["levels"] = static_cast<int>(data.Scenes().size());
    fields["event"] = run->TimeLimitedEvent();
    fields["completed"] = context->SessionData.IsScenarioLevelCompleted;
    int progress = 0;
    if (context->PlayerProgressService && context->PlayerProgressService->Progress)
        for (const RaceProgressData& each : context->PlayerProgress().RaceProgressData.raceProgressDatas)
            if (each.RaceName == data.ScenarioName) {
                progress = each.Progress;
                break;
            }
    fields["progress"] = progress;
    const GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    const engine::Object* results = hud ? hud->RaceWithBotScenatioPanelsView.Get() : nullptr;
    fields["victory"] = Shown(results, "victory");
    fields["defeat"] = Shown(results, "defeat");
    const engine::Object* popUp = hud ? hud->FailScenarioPopUp.Get() : nullptr;
    fields["failPopUp"] = popUp && popUp->ActiveInHierarchy();
}

}  // namespace

void AddScenarioFields() { Runner::AddField(ScenarioReport); }

}  // namespace playtest
