#pragma once

#include <memory>

struct ScenarioData;

namespace content {

/// The scenario run of arena levels: destroy ten bots on the arena floor while they keep coming back. Its card is
/// on the main menu's scenario page.
std::shared_ptr<const ScenarioData> ArenaScenarioData();
void RegisterArenaScenario();

}  // namespace content
