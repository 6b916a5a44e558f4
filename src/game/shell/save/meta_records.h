#pragma once

// Counters and switches of the meta-game: sessions, the rate-us prompt, the seven-day reward, the fast start.

#include <string>

#include "engine/storage/record.h"
#include "game/shell/save/instant.h"
#include "game/shell/save/saved_bounds.h"

struct RateUsProgressData {
    int ShowsCounter = 0;
    bool IsRateSubmitted = false;
    int LevelStartTriggerCount = 0;
    int CarUnlockedTriggerCount = 0;

    void ClearTriggerProgress() {
        LevelStartTriggerCount = 0;
        CarUnlockedTriggerCount = 0;
    }
    void Fields(engine::Record& r) {
        r("ShowsCounter", ShowsCounter, saved::kCount);
        r("IsRateSubmitted", IsRateSubmitted);
        r("LevelStartTriggerCount", LevelStartTriggerCount, saved::kCount);
        r("CarUnlockedTriggerCount", CarUnlockedTriggerCount, saved::kCount);
    }
};

/// Set once the player has entered a driving scene.
struct FirstSessionEventsData {
    bool IsFirstSessionReached = false;
    void Fields(engine::Record& r) { r("IsFirstSessionReached", IsFirstSessionReached); }
};

struct SessionsCounter {
    int Count = -1;  ///< raised at every start before anything reads it, so the first run sees 0
    int TotalRacesCount = 0;

    void Fields(engine::Record& r) {
        r("Count", Count, engine::Bounds{-1, saved::kCount.high});
        r("TotalRacesCount", TotalRacesCount, saved::kCount);
    }
};

/// The location picker's fast start.
struct FastStartEvironmentData {
    bool IsFastStartEnabled = false;
    void Fields(engine::Record& r) { r("IsFastStartEnabled", IsFastStartEnabled); }
};

struct SevenDaysRewardSettingsData {
    bool Enabled = false;
    void Fields(engine::Record& r) { r("Enabled", Enabled); }
};

struct SevenDaysRewardProgressData {
    static constexpr int kDays = 7;        ///< cells of the reward
    int UnlockedCellsCount = 0;            ///< cells claimed so far, 0..kDays
    std::string LastClaimUtcString;        ///< UTC instant
    std::string SkipCooldownEndUtcString;  ///< UTC instant

    /// Reads an instant text; false and the zero instant for an empty or unreadable one.
    static bool TryParseUtc(std::string_view text, Instant& instant);
    void ClearSkipCooldown() { SkipCooldownEndUtcString.clear(); }

    void Fields(engine::Record& r) {
        r("UnlockedCellsCount", UnlockedCellsCount, engine::Bounds{0, kDays});
        r("LastClaimUtcString", LastClaimUtcString);
        r("SkipCooldownEndUtcString", SkipCooldownEndUtcString);
    }
};
