/*
 * Picks the sequence of scene indices a run follows. The duel scenario is decided first, by the
 * variant in the save, so the event flag has no effect on it. An event then brings its own stored
 * list, and other runs play the scenes as listed.
 */
#include "game/scenarios/launch/scenario_custom_level_order.h"

#include <numeric>

#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace {

constexpr const char* kDuelScenario = "EndlesRaceBot";
const std::vector<int> kDuelFirstVariant{0, 5, 8, 7, 2, 3, 6, 9, 4, 1};
// Index is the run's position, value the scene: position 0 plays scene 8 here.
const std::vector<int> kDuelSecondVariant{8, 7, 5, 0, 2, 3, 9, 4, 6, 1};

}  // namespace

std::vector<int> ScenarioCustomLevelOrder::GetScenarioLevelOrder(const ScenarioData& scenario,
                                                                 bool timeLimitedEvent) const {
    PlayerProgress& save = GameContext::Instance->PlayerProgress();
    if (scenario.ScenarioName == kDuelScenario) {
        switch (save.RaceWithBotScenarioVariant.Variant) {
            case 1:
                return kDuelFirstVariant;
            case 2:
                return kDuelSecondVariant;
            default:
                return ReturnDefaultScenarioLevelOrder(scenario);
        }
    }
    if (timeLimitedEvent) {
        for (const auto& event : save.TimeLimitedEventsData.Events)
            if (event.ScenarioName == scenario.ScenarioName) return event.LevelsOrder;
        // Without the event in the save the order is empty, so no position in it is valid.
        return {};
    }
    return ReturnDefaultScenarioLevelOrder(scenario);
}

std::vector<int> ScenarioCustomLevelOrder::ReturnDefaultScenarioLevelOrder(const ScenarioData& scenario) const {
    // Three scenes give 0, 1, 2.
    std::vector<int> order(scenario.Scenes().size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}
