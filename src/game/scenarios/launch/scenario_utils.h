#pragma once

struct ScenarioData;

namespace ScenarioUtils {
/// The stored progress has passed the last level.
bool IsScenarioCompleted(const ScenarioData& data);
/// The save's scenario variant is G and a G variant exists: markers and cards show it in place of the scenario.
bool IsCanGetScenarioDataVariantG(const ScenarioData* variantG);
}  // namespace ScenarioUtils
