#pragma once

// Saved scenario and arena progress, and the tuning of the endless-road and duel scenarios.

#include <deque>
#include <string>
#include <vector>

#include "engine/storage/record.h"
#include "game/shell/save/saved_bounds.h"

/// How far the player got in one scenario.
struct RaceProgressData {
    std::string RaceName;  ///< the scenario's name
    int Progress = 0;      ///< levels completed

    void Fields(engine::Record& r) {
        r("RaceName", RaceName);
        r("Progress", Progress, saved::kCount);
    }
};

struct RaceProgressDataHolder {
    std::deque<RaceProgressData> raceProgressDatas;

    /// The entry of that scenario (the first, should there be several); a new one with progress 0 when it has none.
    RaceProgressData& GetRaceProgress(const std::string& raceName);

    void Fields(engine::Record& r) { r("raceProgressDatas", raceProgressDatas); }
};

enum class ScenarioVariantEnum { A, B, C, D, E, F, G };

struct ScenarioRacesSettingsData {
    ScenarioVariantEnum ScenarioVariant = ScenarioVariantEnum::G;
    void Fields(engine::Record& r) { r("ScenarioVariant", ScenarioVariant); }
};

/// A scenario cutscene the player has already seen.
struct ScenarioCutsceneShowedData {
    int Level_number = -1;
    std::string Level_name;

    void Fields(engine::Record& r) {
        r("Level_number", Level_number, engine::Bounds{-1, saved::kPlace.high});
        r("Level_name", Level_name);
    }
};

struct ArenaRecord {
    int MaxDestroyedInGeneral = 0;
    int MaxDestroyedInDeathMatch = 0;
    float MaxDamageInDeathMatch = 0;
    int MaxDestroyedInTimeMatch = 0;
    float MaxDamageInTimeMatch = 0;

    void Fields(engine::Record& r) {
        r("MaxDestroyedInGeneral", MaxDestroyedInGeneral, saved::kCount);
        r("MaxDestroyedInDeathMatch", MaxDestroyedInDeathMatch, saved::kCount);
        r("MaxDamageInDeathMatch", MaxDamageInDeathMatch);
        r("MaxDestroyedInTimeMatch", MaxDestroyedInTimeMatch, saved::kCount);
        r("MaxDamageInTimeMatch", MaxDamageInTimeMatch);
    }
};

struct ArenaSettingsData {
    bool Active = false;  ///< the arena entry is offered
    bool Ads = false;     ///< interstitials may run inside the arena

    void Fields(engine::Record& r) {
        r("Active", Active);
        r("Ads", Ads);
    }
};

struct StraightScenarioSettingsData {
    /// Traffic of one endless-road scenario.
    struct Settings {
        std::string Name;                   ///< the scenario's scene
        float DistanceBetweenTraffic = 15;  ///< metres
        int MaxCarsInOneLine = 2;
        float MaxDistanceFromPlayer = 100;  ///< metres
        float BackwardMinDistance = 30;     ///< metres
        std::vector<float> LanesSpeed{10, 12, 15};
        std::vector<float> Time{10, 10, 10, 10, 10};
        std::vector<float> Distance{300, 500, 700, 900, -1};

        void Fields(engine::Record& r) {
            r("Name", Name);
            r("DistanceBetweenTraffic", DistanceBetweenTraffic);
            r("MaxCarsInOneLine", MaxCarsInOneLine, saved::kCount);
            r("MaxDistanceFromPlayer", MaxDistanceFromPlayer);
            r("BackwardMinDistance", BackwardMinDistance);
            r("LanesSpeed", LanesSpeed);
            r("Time", Time);
            r("Distance", Distance);
        }
    };

    static std::deque<Settings> DefaultSettings();

    std::deque<Settings> SettingsData = DefaultSettings();
    /// The first entry of scene `scene`, or nullptr.
    const Settings* ForScene(const std::string& scene) const;
    void Fields(engine::Record& r) { r("SettingsData", SettingsData); }
};

/// Which level order the duel scenario uses.
struct RaceWithBotScenarioVariant {
    int Variant = 0;
    void Fields(engine::Record& r) { r("Variant", Variant, saved::kPlace); }
};
