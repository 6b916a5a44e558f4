#pragma once

// Values that live for one run of the game and are never saved, held by the game context.

#include <map>
#include <memory>
#include <string>
#include <vector>

class ScenarioArgs;

enum class MatchMode { DeathMatch = 0, Endless = 1, TimeMatch = 2 };

/// What the arena menu chose for the next arena match.
struct ArenaGameSettings {
    static constexpr int kDefaultBotsCount = 10;

    int BotsCount = kDefaultBotsCount;
    ::MatchMode MatchMode = ::MatchMode::Endless;
    std::vector<int> SelectedBots{1, 2, 3, 4, 5, 6, 7, 8};
};

/// The arena scenario's level in this run.
struct ArenaScenarioData {
    int LevelIndex = 0;
};

/// The rate-us prompt's counters of this run.
struct RateUsData {
    int SessionShowCounter = 0;  ///< prompts shown in this run
};

struct SessionData {
    ::ArenaGameSettings ArenaGameSettings;
    ::ArenaScenarioData ArenaScenarioData;
    /// Calls per interstitial trigger source in this run, counted by the ad policy.
    std::map<std::string, int, std::less<>> InterstitialTriggerCallCounts;
    bool GamepadAnalyticsSent = false;
    ::RateUsData RateUsData;
    /// Launch arguments of the running scenario level; empty until a scenario is launched.
    std::shared_ptr<::ScenarioArgs> ScenarioArgs;
    bool IsScenarioLevelCompleted = false;
    bool IsNowScenarioSession = false;  ///< the current driving scene was started as a scenario
};
