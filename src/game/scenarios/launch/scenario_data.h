#pragma once

#include <string>
#include <vector>

/// A scenario: a series of levels, each played in a scene of its own. Content describes each one.
struct ScenarioData {
    std::string ScenarioName;  ///< its identity: the key of its stored progress and of its time-limited events
    std::string ScenarioNameUIKey;
    std::string ScenarioIcon;  ///< resource path of the icon on markers and cards
    int DefaultCarFromMenu = 24;
    bool ForceCarSetter = false;  ///< the run drives `DefaultCarFromMenu`, whatever the player's car
    std::string LocationAnalyticsName;
    std::string LevelSprite;          ///< resource path of a playable level's picture
    std::string InactiveLevelSprite;  ///< and of a locked one
    std::vector<std::string> LevelPhrases{"Lets_go", "Ready_set", "Just_drive", "Hit_the_gas", "Stay_in_one_piece"};
    std::string _openScenarioFirstSessionEventName;
    std::vector<std::string> _scenes;  ///< one scene per level, in base order

    const std::vector<std::string>& Scenes() const { return _scenes; }
    const std::string& OpenScenarioFirstSessionEventName() const { return _openScenarioFirstSessionEventName; }
    /// The index of the last level.
    int GetMaxLevelIndex() const { return static_cast<int>(_scenes.size()) - 1; }
};
