/*
 * Decides from the saved records and one given moment whether a cell may be claimed or skipped.
 * Times are saved as text, and text that does not parse counts as no time: a missing last claim
 * leaves the claim open, and a missing cooldown end does not hold up a skip.
 */
#include "game/shell/reward/seven_day_reward_rules.h"

#include <algorithm>

#include <fmt/format.h>

namespace SevenDayRewardRules {

namespace {
std::optional<Instant> Read(const std::string& text) {
    Instant instant;
    if (!SevenDaysRewardProgressData::TryParseUtc(text, instant)) return std::nullopt;
    return instant;
}
std::chrono::sys_days Day(const Instant& instant) { return std::chrono::floor<std::chrono::days>(instant.utc); }
}  // namespace

bool IsTankUnlocked(const State& state) {
    return std::find(state.unlockedCars.begin(), state.unlockedCars.end(), kTankCarId) != state.unlockedCars.end();
}

bool IsFeatureEnabled(const State& state) { return state.settings.Enabled && !IsTankUnlocked(state); }

// Also true with fewer than seven cells open, once the tank is owned.
bool IsRewardCompleted(const State& state) {
    return state.progress.UnlockedCellsCount >= kTotalDays || IsTankUnlocked(state);
}

std::optional<Instant> LastClaim(const State& state) { return Read(state.progress.LastClaimUtcString); }

std::optional<Instant> SkipCooldownEnd(const State& state) { return Read(state.progress.SkipCooldownEndUtcString); }

bool HasClaimedToday(const State& state) {
    std::optional<Instant> last = LastClaim(state);
    return last && Day(*last) == Day(state.now);
}

// Calendar days are compared, not 24 hours: a claim at 23:59 UTC allows another at 00:00. A last
// claim dated after today, as when the clock is set back, blocks claiming until that day has
// passed.
bool CanClaimToday(const State& state) {
    if (!IsFeatureEnabled(state) || IsRewardCompleted(state)) return false;
    std::optional<Instant> last = LastClaim(state);
    return !last || Day(*last) < Day(state.now);
}

// The end itself counts as over: a cooldown ending at 12:02:00 allows a skip at 12:02:00.
bool CanSkipDay(const State& state) {
    if (!IsFeatureEnabled(state) || IsRewardCompleted(state) || !HasClaimedToday(state)) return false;
    std::optional<Instant> end = SkipCooldownEnd(state);
    return !end || state.now.utc >= end->utc;
}

// Rounding up keeps the count above 0 until the end is reached: 1.2 s left gives 2.
int SecondsLeft(const Instant& now, const Instant& end) {
    auto left = std::chrono::ceil<std::chrono::seconds>(end.utc - now.utc);
    return std::max(0, static_cast<int>(left.count()));
}

// Minutes are not carried into hours: 3600 gives "60:00".
std::string CooldownText(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

}  // namespace SevenDayRewardRules
