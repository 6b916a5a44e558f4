#include "game/scenarios/launch/scenario_custom_level_order.h"

#include <numeric>

#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace {

constexpr const char* kDuelScenario = "EndlesRaceBot";
const std::vector<int> kDuelFirstVariant{0, 5, 8, 7, 2, 3, 6, 9, 4, 1};
const std::vector<int> kDuelSecondVariant{8, 7, 5, 0, 2, 3, 9, 4, 6, 1};

}  // namespace

std::vector<int> ScenarioCustomLevelOrder::GetScenarioLevelOrder(const ScenarioArgs& args) const {
    PlayerProgress& save = GameContext::Instance->PlayerProgress();
    if (args.ScenarioData().ScenarioName == kDuelScenario) {
        switch (save.RaceWithBotScenarioVariant.Variant) {
            case 1:
                return kDuelFirstVariant;
            case 2:
                return kDuelSecondVariant;
            default:
                return ReturnDefaultScenarioLevelOrder(args);
        }
    }
    if (args.TimeLimitedEvent()) {
        for (const auto& event : save.TimeLimitedEventsData.Events)
            if (event.ScenarioName == args.ScenarioData().ScenarioName) return event.LevelsOrder;
        return {};
    }
    return ReturnDefaultScenarioLevelOrder(args);
}

std::vector<int> ScenarioCustomLevelOrder::ReturnDefaultScenarioLevelOrder(const ScenarioArgs& args) const {
    std::vector<int> order(args.ScenarioData().Scenes().size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}
