/*
 * Finds scenario progress and endless-road tuning by name, scanning in order so that the first
 * match wins. Missing progress is created on the spot, while missing tuning yields nullptr.
 */
#include "game/shell/save/scenario_records.h"

// Even a mere query can lengthen the saved list: migrating from format 1 may add up to four
// entries with progress 0.
RaceProgressData& RaceProgressDataHolder::GetRaceProgress(const std::string& raceName) {
    for (RaceProgressData& entry : raceProgressDatas)
        if (entry.RaceName == raceName) return entry;
    // Appending to a deque leaves references to its other entries valid, so those handed out
    // earlier still hold.
    return raceProgressDatas.emplace_back(RaceProgressData{.RaceName = raceName, .Progress = 0});
}

const StraightScenarioSettingsData::Settings* StraightScenarioSettingsData::ForScene(const std::string& scene) const {
    for (const Settings& entry : SettingsData)
        if (entry.Name == scene) return &entry;
    return nullptr;
}

std::deque<StraightScenarioSettingsData::Settings> StraightScenarioSettingsData::DefaultSettings() {
    return {
        {.Name = "EndlesCity",
         .DistanceBetweenTraffic = 40,
         .MaxCarsInOneLine = 1,
         .MaxDistanceFromPlayer = 300,
         .BackwardMinDistance = 50,
         .LanesSpeed = {20, 20, 20},
         .Time = {10, 10, 10, 10, 10},
         // The last level ends too: with a finish nowhere its bonuses would only put off the clock's running out.
         .Distance = {600, 1000, 1700, 2500, 3000}},
        {.Name = "EndlesRoadNight",
         .DistanceBetweenTraffic = 80,
         .MaxCarsInOneLine = 1,
         .MaxDistanceFromPlayer = 300,
         .BackwardMinDistance = 50,
         .LanesSpeed = {20, 20, 20},
         .Time = {25, 35, 40, 40, 40},
         .Distance = {1000, 1500, 1800, 2100, 2400}},
    };
}
