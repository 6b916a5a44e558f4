#include "game/shell/save/player_progress_migration.h"

#include <algorithm>

#include "game/shell/save/player_progress.h"

namespace {

/// Scenarios whose level count shrank to five in format 2.
constexpr const char* kShortenedScenarios[] = {"Extreme Track", "Cistern Scenario", "Down Scenario",
                                               "Accident Scenario"};
constexpr int kShortenedScenarioLevels = 5;
constexpr int kRetiredCar = 78;      ///< taken out of the unlocks in format 7
constexpr int kReplacementCar = 80;  ///< given in its place

void CapShortenedScenarios(PlayerProgress& progress) {
    for (const char* name : kShortenedScenarios) {
        RaceProgressData& race = progress.RaceProgressData.GetRaceProgress(name);
        race.Progress = std::min(race.Progress, kShortenedScenarioLevels);
    }
}

void ReplaceRetiredCar(PlayerProgress& progress) {
    std::deque<int>& cars = progress.UnlockedCars;
    auto retired = std::find(cars.begin(), cars.end(), kRetiredCar);
    if (retired == cars.end()) return;
    cars.erase(retired);
    if (std::find(cars.begin(), cars.end(), kReplacementCar) == cars.end()) cars.push_back(kReplacementCar);
}

}  // namespace

void TryToMigrateData(PlayerProgress& progress) {
    // Each step produces the next version and falls through to the one after it. Format 6 existed only briefly:
    // a save of version 5 skips its car replacement.
    switch (progress.Version) {
        case 0:
            progress.ScenarioRacesSettingsData.ScenarioVariant = ScenarioVariantEnum::D;
            progress.Version = 1;
            [[fallthrough]];
        case 1:
            CapShortenedScenarios(progress);
            progress.Version = 2;
            [[fallthrough]];
        case 2:
            progress.ScenarioRacesSettingsData.ScenarioVariant = ScenarioVariantEnum::E;
            progress.Version = 3;
            [[fallthrough]];
        case 3:
            progress.FirstSessionEventsData.IsFirstSessionReached = true;
            progress.Version = 4;
            [[fallthrough]];
        case 4:
            progress.Version = 5;
            [[fallthrough]];
        case 5:
            progress.Version = 7;
            break;
        case 6:
            ReplaceRetiredCar(progress);
            progress.Version = 7;
            break;
        default:
            break;
    }
}
