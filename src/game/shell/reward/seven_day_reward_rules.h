#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "game/shell/save/instant.h"
#include "game/shell/save/meta_records.h"

/// The ladder's rules as plain functions of the saved records and the moment: one cell a UTC calendar day, a skip
/// by rewarded ad once a day after the claim, the tank on the seventh cell.
namespace SevenDayRewardRules {

inline constexpr int kTankCarId = 80;
inline constexpr int kTotalDays = 7;
inline constexpr std::chrono::seconds kSkipCooldown{120};

/// What the rules read.
struct State {
    const SevenDaysRewardProgressData& progress;
    const SevenDaysRewardSettingsData& settings;
    const std::deque<int>& unlockedCars;
    Instant now;
};

bool IsTankUnlocked(const State& state);
/// Switched on remotely, and only until the tank is owned, by whatever road.
bool IsFeatureEnabled(const State& state);
bool IsRewardCompleted(const State& state);
bool HasClaimedToday(const State& state);
bool CanClaimToday(const State& state);
bool CanSkipDay(const State& state);
std::optional<Instant> LastClaim(const State& state);
std::optional<Instant> SkipCooldownEnd(const State& state);
/// Whole seconds left until `end`, rounded up; 0 once it has passed.
int SecondsLeft(const Instant& now, const Instant& end);
/// "02:05" for 125 seconds.
std::string CooldownText(int seconds);

}  // namespace SevenDayRewardRules
