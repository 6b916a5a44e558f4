#pragma once

// Which cars the player may drive, what unlocking each costs, and the cooldowns between rewarded ads.

#include <deque>
#include <string>

#include "engine/storage/record.h"
#include "game/shell/save/instant.h"
#include "game/shell/save/saved_bounds.h"

/// The unified unlock rule: with it on, only the default car is free and every other free car takes rewarded ads.
struct CarSpawnSettingsData {
    bool UnifiedSpawnEnabled = true;
    int DefaultCar = 24;

    void Fields(engine::Record& r) {
        r("UnifiedSpawnEnabled", UnifiedSpawnEnabled);
        r("DefaultCar", DefaultCar, saved::kPlace);
    }
};

/// How many rewarded ads unlock one car.
struct CarRewardUnlockEntryData {
    int carId = 0;
    int requiredAdCount = 0;

    CarRewardUnlockEntryData() = default;
    CarRewardUnlockEntryData(int carId, int requiredAdCount) : carId(carId), requiredAdCount(requiredAdCount) {}
    int CarId() const { return carId; }
    int RequiredAdCount() const { return requiredAdCount; }

    void Fields(engine::Record& r) {
        r("carId", carId, saved::kPlace);
        r("requiredAdCount", requiredAdCount, saved::kCount);
    }
};

struct CarRewardUnlockDataHolder {
    std::deque<CarRewardUnlockEntryData> unlockEntries;

    CarRewardUnlockDataHolder() = default;
    explicit CarRewardUnlockDataHolder(std::deque<CarRewardUnlockEntryData> entries)
        : unlockEntries(std::move(entries)) {}
    /// The first entry of that car, or nullptr.
    CarRewardUnlockEntryData* GetRewardUnlockData(int carId);

    void Fields(engine::Record& r) { r("unlockEntries", unlockEntries); }
};

/// Rewarded ads the player has watched towards one car.
struct CarUnlockProgressDataEntry {
    int CarId = 0;
    int WatchedAdCount = 0;

    void Fields(engine::Record& r) {
        r("CarId", CarId, saved::kPlace);
        r("WatchedAdCount", WatchedAdCount, saved::kCount);
    }
};

struct CarUnlockProgressDataHolder {
    std::deque<CarUnlockProgressDataEntry> UnlockEntries;

    /// The first entry of that car, or nullptr.
    CarUnlockProgressDataEntry* GetUnlockProgressData(int carId);
    /// Appends without looking for an entry of the same car: callers look first.
    CarUnlockProgressDataEntry& AddUnlockProgressData(CarUnlockProgressDataEntry entry);

    void Fields(engine::Record& r) { r("UnlockEntries", UnlockEntries); }
};

/// Until when one car's rewarded ad is cooling down, a local instant.
struct CarAdCooldownDataEntry {
    int CarId = 0;
    std::string DeadlineString;

    void Fields(engine::Record& r) {
        r("CarId", CarId, saved::kPlace);
        r("DeadlineString", DeadlineString);
    }
};

struct CarAdCooldownDataHolder {
    std::deque<CarAdCooldownDataEntry> Entries;

    /// The deadline of that car when it has one that reads; otherwise false and the zero instant.
    bool TryGetCooldownDeadline(int carId, Instant& deadline) const;
    /// Writes the deadline as it stands (no zone conversion) into the car's entry, adding one when it has none.
    void SetCooldownDeadline(int carId, const Instant& deadline);

    void Fields(engine::Record& r) { r("Entries", Entries); }
};

/// The garage shows its newer cars.
struct AvailabilityOfNewCars {
    bool Enabled = false;
    void Fields(engine::Record& r) { r("Enabled", Enabled); }
};

/// Opens the gated group of the newest cars to everyone.
struct NewCars130SettingsData {
    bool Enabled = false;
    void Fields(engine::Record& r) { r("Enabled", Enabled); }
};
