#pragma once

#include <memory>

struct ScenarioData;

namespace content {

/// The chase scenario: a run of hazard levels (lava, blades, junk) down a desert road with bots on the player's
/// tail. Registers its scenes, effects and menu card.
void RegisterChaseScenario();

/// The scenario and its variant G twin.
std::shared_ptr<const ScenarioData> ChaseScenarioData();
std::shared_ptr<const ScenarioData> ChaseScenarioDataG();

}  // namespace content
