/*
 * Carries what a scenario launch needs: the scenario's data, an optional car and whether it is a
 * time-limited event. The builder collects these, and the built object turns the stored progress
 * into a level index or a scene name. Progress is looked up by scenario name in the player's
 * progress at each call, so separate instances for one scenario work on the same record.
 */
#include "game/scenarios/launch/scenario_args.h"

#include "engine/core/log.h"
#include "game/level/config.h"
#include "game/scenarios/launch/scenario_custom_level_order.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace {

// Returns a reference, so callers change the stored record itself; `GameContext::Instance` has to
// exist by then.
RaceProgressData& Progress(const ScenarioData& data) {
    return GameContext::Instance->PlayerProgress().RaceProgressData.GetRaceProgress(data.ScenarioName);
}

}  // namespace

ScenarioArgs::Builder& ScenarioArgs::Builder::WithScenarioData(std::shared_ptr<const ::ScenarioData> data) {
    _scenarioData = std::move(data);
    return *this;
}

ScenarioArgs::Builder& ScenarioArgs::Builder::WithPlayerCarId(int carId) {
    _playerCarIdOverride = carId;
    return *this;
}

ScenarioArgs::Builder& ScenarioArgs::Builder::AsTimeLimitedEvent() {
    _timeLimitedEvent = true;
    return *this;
}

// Each call makes a new object from the current settings, so a builder can be used again.
std::shared_ptr<ScenarioArgs> ScenarioArgs::Builder::Build() const {
    return std::make_shared<ScenarioArgs>(_scenarioData, _playerCarIdOverride, _timeLimitedEvent);
}

// Null data is replaced by an empty `ScenarioData`, which lets the other methods use the pointer
// without a check.
ScenarioArgs::ScenarioArgs(std::shared_ptr<const ::ScenarioData> data, std::optional<int> carOverride,
                           bool timeLimitedEvent)
    : scenarioData_(data ? std::move(data) : std::make_shared<const ::ScenarioData>()),
      playerCarOverride_(carOverride),
      timeLimitedEvent_(timeLimitedEvent) {}

// An explicit car wins over everything, then the scenario's default when it is forced or the game
// menu asks, and last the current car.
int ScenarioArgs::GetPlayerCarId(bool inGameMenu) const {
    if (playerCarOverride_) return *playerCarOverride_;
    if (scenarioData_->ForceCarSetter || inGameMenu) return scenarioData_->DefaultCarFromMenu;
    return config::curcar;
}

void ScenarioArgs::CalculateLevelIndex() {
    RaceProgressData& progress = Progress(*scenarioData_);
    if (ScenarioUtils::IsScenarioCompleted(*scenarioData_)) {
        // Sets a completed scenario's record to its number of scenes, such as 10 for ten scenes,
        // while the level index goes to the scenario's highest.
        progress.Progress = static_cast<int>(scenarioData_->Scenes().size());
        LevelIndex = scenarioData_->GetMaxLevelIndex();
    } else if (progress.Progress < 0) {
        engine::Log::Error("Scenario " + scenarioData_->ScenarioName + " has a stored progress of " +
                           std::to_string(progress.Progress) + ": its first level is played");
        LevelIndex = 0;
    } else {
        LevelIndex = progress.Progress;
    }
}

// The progress is a position in the level order, and the order's entry there is the index of the
// scene. With the order 2, 0, 1 and a progress of 1, the entry is 0 and the first scene is
// returned. An empty string means that there is no order or no scene.
std::string ScenarioArgs::GetScene() const {
    const std::vector<std::string>& scenes = scenarioData_->Scenes();
    std::vector<int> order =
        GameContext::Instance->ScenarioCustomLevelOrder.GetScenarioLevelOrder(*scenarioData_, timeLimitedEvent_);
    int position = ScenarioUtils::IsScenarioCompleted(*scenarioData_) ? scenarioData_->GetMaxLevelIndex()
                                                                      : Progress(*scenarioData_).Progress;
    // An event's run without its event has no order at all: the launch stops there.
    if (order.empty()) {
        engine::Log::Error("Scenario " + scenarioData_->ScenarioName + " has no level order");
        return {};
    }
    // A position outside the order becomes -1, so it takes the same fallback as a wrong entry.
    int level = position >= 0 && position < static_cast<int>(order.size()) ? order[static_cast<size_t>(position)] : -1;
    // A short or wrong order, or a stored progress below 0, is a content or save fault: the first level is played,
    // and the save is left as it is.
    if (level < 0 || level >= static_cast<int>(scenes.size())) {
        engine::Log::Error("Scenario " + scenarioData_->ScenarioName + " has no level at position " +
                           std::to_string(position) + ": its first level is played");
        return scenes.empty() ? std::string{} : scenes.front();
    }
    return scenes[static_cast<size_t>(level)];
}

void ScenarioArgs::CompleteLevel() {
    RaceProgressData& progress = Progress(*scenarioData_);
    bool completed = ScenarioUtils::IsScenarioCompleted(*scenarioData_);
    engine::Log::Info("Progress {} LevelCompleted| {}", progress.Progress, completed ? "True" : "False");
    // A completed scenario may be replayed without its progress rising further. The log above
    // shows the value before the step.
    if (!completed) ++progress.Progress;
}

int ScenarioArgs::GetProgress() const { return Progress(*scenarioData_).Progress; }
