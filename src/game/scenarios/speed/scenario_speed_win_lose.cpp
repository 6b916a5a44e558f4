/*
 * Switches a speed marker's result objects on and off and flags the car's entry. Results and entry
 * are ignored unless the marker's index matches the current level.
 */
#include "game/scenarios/speed/scenario_speed_win_lose.h"

#include "engine/scene/object.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_utils.h"

namespace {
void Show(const engine::Ref<engine::Object>& shown, bool on) {
    if (engine::Object* object = shown.Get()) object->SetActive(on);
}
}  // namespace

int ScenarioSpeedWinLose::CurrentLevelIndex() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    // Without launch arguments, markers with index 0 are the ones that respond.
    return args ? args->LevelIndex : 0;
}

void ScenarioSpeedWinLose::OnStart() { DisableWinLose(); }

void ScenarioSpeedWinLose::DisableWinLose() {
    // Hides both messages on any level and leaves the finish as it was.
    Show(_reachSpeed, false);
    Show(_notRaeachSpeed, false);
}

void ScenarioSpeedWinLose::ReachSpeed() {
    if (!OnItsLevel()) return;
    Show(_finish, true);
    Show(_reachSpeed, true);
    Show(_notRaeachSpeed, false);
}

void ScenarioSpeedWinLose::NotReachSpeed() {
    if (!OnItsLevel()) return;
    Show(_finish, false);
    Show(_reachSpeed, false);
    Show(_notRaeachSpeed, true);
}

void ScenarioSpeedWinLose::OnTriggerEnter(engine::Collider&) {
    // Nothing here clears the flag again.
    if (OnItsLevel()) _cam = true;
}
