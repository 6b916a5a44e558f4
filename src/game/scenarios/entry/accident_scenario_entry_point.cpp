/*
 * Hands the run's arguments to the order changer, when both exist, before the base start reads the
 * current run itself.
 */
#include "game/scenarios/entry/accident_scenario_entry_point.h"

#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/events/levels_order_changers.h"

void AccidentScenarioEntryPoint::OnStart() {
    if (RuzazAzadozLevelsOrderChanger* changer = _ruzazAzadozLevelsOrderChanger.Get())
        if (const ScenarioArgs* args = ScenarioUtils::CurrentRun()) changer->Initialize(*args);
    ScenarioEntryPoint::OnStart();
}
