#pragma once

#include <vector>

struct ScenarioData;

/// The order in which a run's levels follow each other: two fixed orders of the duel scenario, an event's own
/// order, or the scenario's.
class ScenarioCustomLevelOrder {
public:
    /// A fresh list each call.
    std::vector<int> GetScenarioLevelOrder(const ScenarioData& scenario, bool timeLimitedEvent) const;
    std::vector<int> ReturnDefaultScenarioLevelOrder(const ScenarioData& scenario) const;
};
