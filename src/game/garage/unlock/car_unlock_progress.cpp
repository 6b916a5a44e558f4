/*
 * Answers whether a car is unlocked or waiting between two ads, and records watched ads, deadlines
 * and unlocks in the `PlayerProgress` it is handed. The functions keep no state of their own and
 * do not call one another, so starting the cooldown, counting the ad and adding the car are
 * separate steps for the caller. Required and watched counts sit in separate lists, both matched
 * by car identifier.
 */
#include "game/garage/unlock/car_unlock_progress.h"

#include <algorithm>
#include <cmath>

#include "game/shell/catalogue/car_data.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/save/player_progress.h"

namespace CarUnlockProgress {

bool IsUnlocked(const CarData& car, const PlayerProgress& progress) {
    return CarUnlockResolver::IsCarUnlocked(car, progress.UnlockedCars);
}

int CooldownSecondsLeft(const PlayerProgress& progress, int carId, std::chrono::system_clock::time_point now) {
    Instant deadline;
    if (!progress.CarAdCooldownDataHolder.TryGetCooldownDeadline(carId, deadline)) return 0;
    Instant local = LocalInstant(now);
    if (!(local < deadline)) return 0;
    auto left = std::chrono::duration<double>(deadline.utc - local.utc).count();
    // Rounding up keeps the last fraction of a second from reading as 0: 0.2 left gives 1.
    return static_cast<int>(std::ceil(left));
}

bool IsOnCooldown(const PlayerProgress& progress, int carId, std::chrono::system_clock::time_point now) {
    Instant deadline;
    return progress.CarAdCooldownDataHolder.TryGetCooldownDeadline(carId, deadline) && LocalInstant(now) < deadline;
}

std::string CounterText(const PlayerProgress& progress, int carId) {
    const auto& required = progress.CarRewardUnlockDataHolder.unlockEntries;
    auto entry = std::find_if(required.begin(), required.end(), [carId](const auto& e) { return e.carId == carId; });
    if (entry == required.end() || entry->requiredAdCount < kCounterFromAds) return "";
    const auto& watched = progress.CarUnlockProgressDataHolder.UnlockEntries;
    auto seen = std::find_if(watched.begin(), watched.end(), [carId](const auto& e) { return e.CarId == carId; });
    // A car with no progress entry yet has watched none: with 3 required it shows 0/3.
    int count = seen == watched.end() ? 0 : seen->WatchedAdCount;
    return std::to_string(count) + "/" + std::to_string(entry->requiredAdCount);
}

void StartCooldown(PlayerProgress& progress, int carId, std::chrono::system_clock::time_point now) {
    progress.CarAdCooldownDataHolder.SetCooldownDeadline(carId, LocalInstant(now + kAdCooldown));
}

bool CountWatchedAd(PlayerProgress& progress, int carId) {
    const CarRewardUnlockEntryData* entry = progress.CarRewardUnlockDataHolder.GetRewardUnlockData(carId);
    // Leaves before anything is added, so a car without a required count gets no progress entry.
    if (!entry) return false;
    CarUnlockProgressDataEntry* seen = progress.CarUnlockProgressDataHolder.GetUnlockProgressData(carId);
    if (!seen) seen = &progress.CarUnlockProgressDataHolder.AddUnlockProgressData({.CarId = carId});
    ++seen->WatchedAdCount;
    // With 3 required, going from 1 to 2 gives true and from 2 to 3 false; the count is not capped
    // there.
    return seen->WatchedAdCount < entry->RequiredAdCount();
}

bool AddUnlocked(PlayerProgress& progress, int carId) {
    std::deque<int>& unlocked = progress.UnlockedCars;
    if (std::find(unlocked.begin(), unlocked.end(), carId) != unlocked.end()) return false;
    unlocked.push_back(carId);
    return true;
}

}  // namespace CarUnlockProgress
