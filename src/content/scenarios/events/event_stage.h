#pragma once

#include <vector>

namespace content {
struct ScenarioLevel;
}

namespace content::events {

/// The event stage's clock on a scenario level: a time limit per level (seconds, by level index) that loses the stage
/// when it runs out, and the time left at the top of the HUD.
void AddStageClock(ScenarioLevel& level, std::vector<float> stageSeconds);

}  // namespace content::events
