#pragma once

#include "game/scenarios/entry/scenario_entry_point.h"

class RuzazAzadozLevelsOrderChanger;

/// The accident scene's entry point: in an event run the event's order picks the level's content and flight first,
/// then the level starts as any other.
class AccidentScenarioEntryPoint : public ScenarioEntryPoint {
public:
    engine::Ref<RuzazAzadozLevelsOrderChanger> _ruzazAzadozLevelsOrderChanger;

protected:
    void OnStart() override;
};
