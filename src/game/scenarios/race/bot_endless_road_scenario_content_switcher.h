#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

/// What one race level puts on the road beside its bots, and which bot car it races.
struct BotEndlessRoadScenarioContent {
    enum class LevelContent { Empty = 0, Traffic = 1, Obstacles = 2 };

    int Level = 0;                   ///< the content index it serves
    std::string EnemyResourcesPath;  ///< template of the bot car, one with a lane driver (`Enemy`)
    LevelContent Content = LevelContent::Empty;
};

/// The race levels' contents, looked up by content index.
class BotEndlessRoadScenarioContentSwitcher : public engine::Component {
public:
    std::vector<BotEndlessRoadScenarioContent> _endlessRoadScenarioContents;

    /// The first content of level `levelIndex`; without one, a log line and the first content listed, so that a
    /// level the contents miss still races. None only when the list is empty.
    const BotEndlessRoadScenarioContent* Initialize(int levelIndex) const;
};
