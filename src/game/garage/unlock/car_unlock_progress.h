#pragma once

// The rewarded-ad unlock of one car, over the save game: how many ads it takes, how many were watched, the cooldown
// between two ads and the list of unlocked cars. Plain functions, so that the showroom and its tests share them.

#include <chrono>
#include <string>

struct CarData;
struct PlayerProgress;

namespace CarUnlockProgress {

/// Real time between two rewarded ads for the same car, also after the one that unlocks it.
inline constexpr std::chrono::seconds kAdCooldown{30};
/// A car that needs fewer ads than this shows no counter.
inline constexpr int kCounterFromAds = 2;

bool IsUnlocked(const CarData& car, const PlayerProgress& progress);
/// Whether a deadline that reads is stored for the car and the local time `now` is before it.
bool IsOnCooldown(const PlayerProgress& progress, int carId, std::chrono::system_clock::time_point now);
/// The seconds left until the car's deadline, rounded up; 0 without one.
int CooldownSecondsLeft(const PlayerProgress& progress, int carId, std::chrono::system_clock::time_point now);
/// "watched/required" for a car that needs two or more ads; empty for any other.
std::string CounterText(const PlayerProgress& progress, int carId);
/// The cooldown deadline of the car becomes `now` plus the cooldown, in local time.
void StartCooldown(PlayerProgress& progress, int carId, std::chrono::system_clock::time_point now);
/// Counts one more watched ad for a car with a required count; true while more are still needed. A car without a
/// required count needs no more.
bool CountWatchedAd(PlayerProgress& progress, int carId);
/// Adds the car to the unlocked list; false when it was there already.
bool AddUnlocked(PlayerProgress& progress, int carId);

}  // namespace CarUnlockProgress
