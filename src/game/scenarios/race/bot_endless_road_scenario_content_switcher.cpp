/*
 * Finds a race level's content by a linear search in which the first match wins. The pointer
 * returned leads into the component's own list, so it is valid only until that list changes or the
 * component goes.
 */
#include "game/scenarios/race/bot_endless_road_scenario_content_switcher.h"

#include "engine/core/log.h"

const BotEndlessRoadScenarioContent* BotEndlessRoadScenarioContentSwitcher::Initialize(int levelIndex) const {
    for (const BotEndlessRoadScenarioContent& content : _endlessRoadScenarioContents)
        if (content.Level == levelIndex) return &content;
    if (_endlessRoadScenarioContents.empty()) {
        engine::Log::Error("[BotEndlessRoadScenarioContentSwitcher] the race has no contents at all");
        return nullptr;
    }
    engine::Log::Warning("[BotEndlessRoadScenarioContentSwitcher] no content for level {}: the first one is raced",
                         levelIndex);
    return &_endlessRoadScenarioContents.front();
}
