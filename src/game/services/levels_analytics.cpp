/*
 * Passes each drive's start to the analytics sender under a running number, and turns scene names
 * into place names.
 */
#include "game/services/levels_analytics.h"

#include "engine/core/time.h"
#include "game/services/game_analytics.h"

void LevelsAnalytics::SendLevelEvent(std::string_view mode, std::string_view location, std::string_view road) {
    GameAnalytics::SendLevelStartEvent(ID, mode, location, road, static_cast<int>(engine::Time::Unscaled()));
    ++ID;
}

std::string LevelsAnalytics::LocationOf(std::string_view sceneName) {
    constexpr std::string_view kScenePrefix = "one ";
    // "one utah" becomes "utah"; a name without the prefix stays whole.
    if (sceneName.starts_with(kScenePrefix)) sceneName.remove_prefix(kScenePrefix.size());
    return std::string(sceneName);
}
