#pragma once

#include <memory>
#include <optional>
#include <string>

struct ScenarioData;

/// The launch arguments of one scenario run, kept in the session until the next launch.
class ScenarioArgs {
public:
    class Builder {
    public:
        Builder& WithScenarioData(std::shared_ptr<const ::ScenarioData> data);
        Builder& WithPlayerCarId(int carId);
        Builder& AsTimeLimitedEvent();
        std::shared_ptr<ScenarioArgs> Build() const;

    private:
        std::shared_ptr<const ::ScenarioData> _scenarioData;
        std::optional<int> _playerCarIdOverride;
        bool _timeLimitedEvent = false;
    };

    ScenarioArgs(std::shared_ptr<const ::ScenarioData> data, std::optional<int> carOverride, bool timeLimitedEvent);

    /// The level's position in the run's level order.
    int LevelIndex = 0;

    const ::ScenarioData& ScenarioData() const { return *scenarioData_; }
    const std::shared_ptr<const ::ScenarioData>& SharedScenarioData() const { return scenarioData_; }
    std::optional<int> PlayerCarOverride() const { return playerCarOverride_; }
    bool TimeLimitedEvent() const { return timeLimitedEvent_; }

    /// The car of the run: the override, else the scenario's own car when it forces one or the run starts from the
    /// in-game menu, else the player's current car.
    int GetPlayerCarId(bool inGameMenu) const;
    /// The level to play from the stored progress; a completed scenario replays its last level.
    void CalculateLevelIndex();
    std::string GetScene() const;
    /// One more level done, unless the scenario is already completed.
    void CompleteLevel();
    int GetProgress() const;

private:
    std::shared_ptr<const ::ScenarioData> scenarioData_;
    std::optional<int> playerCarOverride_;
    bool timeLimitedEvent_ = false;
};
