#include "playtest/endless_fields.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/scenarios/endless/time_bonus.h"
#include "game/scenarios/endless/time_bonus_spawner.h"
#include "game/scenarios/endless/time_track_controller.h"
#include "game/scenarios/endless/views/straight_race_progress_bar.h"
#include "game/scenarios/endless/views/time_track_scenario_view.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "playtest/script.h"

namespace playtest {

namespace {

bool Up(const engine::Ref<engine::Object>& view) { return view && view->ActiveInHierarchy(); }

/// "timeTrack": {"left" (seconds on the clock), "running", "shown" (the clock is on the HUD), "hurry" (its hurry
/// panel), "finished" (the finish was crossed), "bonuses" ([x, z, taken] of each bonus of the level's set),
/// "progress" (the bar's fill), "bar" and "endless" (the bar, or the endless sign in its place, is up), "wrongWay",
/// "crashed", "highSpeed" (those notices are up)}. Absent without the clock.
void TimeTrackReport(Json& report) {
    TimeTrackController* clock = TimeTrackController::instance.Get();
    if (!clock) return;
    Json& fields = report["timeTrack"];
    if (TimerPlaytime* timer = clock->_trackTimer.Get()) {
        fields["left"] = timer->CurrentTimeRevert();
        fields["running"] = timer->Active();
    }
    TimeTrackScenarioView* view = clock->_view.Get();
    fields["shown"] = view && Up(view->TimeRoot);
    fields["hurry"] = view && Up(view->HurryUpPanel);
    fields["finished"] = clock->PassedFinish();
    Json bonuses = Json::array();
    if (TimeBonusSpawner* spawner = clock->Owner().Get<TimeBonusSpawner>())
        for (const engine::Ref<TimeBonus>& each : spawner->TimeBonuses())
            if (TimeBonus* bonus = each.Get())
                bonuses.push_back(
                    {bonus->Owner().Position().x, bonus->Owner().Position().z, !bonus->Owner().ActiveSelf()});
    fields["bonuses"] = bonuses;
    if (const GameplayUiHolder* hud = GameplayUiHolder::Instance.Get()) {
        fields["bar"] = Up(hud->StraightRaceProgressBar);
        if (const engine::Object* panel = hud->StraightRaceProgressBar.Get())
            if (const StraightRaceProgressBar* bar = panel->Get<StraightRaceProgressBar>(); bar && bar->_filler)
                fields["progress"] = bar->_filler->fillAmount;
        fields["endless"] = Up(hud->InfinityIcon);
        fields["wrongWay"] = Up(hud->ReverseMovementDetectorView);
        fields["crashed"] = Up(hud->AutoRespawnView);
        fields["highSpeed"] = Up(hud->HighSpeedIndicatorView);
    }
}

}  // namespace

void AddEndlessFields() { Runner::AddField(TimeTrackReport); }

}  // namespace playtest
