#pragma once

// The values the save's numbers may take when read. A hand-edited or damaged save may hold any number; these keep
// each one where the game's arithmetic on it stays sound (a counter that is raised never overflows, an index never
// goes negative). A value outside is brought within and reported at load.

#include "engine/storage/record.h"

namespace saved {
/// Counters the game raises: sessions, races, ads watched, prompts shown, arena results.
inline constexpr engine::Bounds<int> kCount{0, 1'000'000'000};
/// Car identifiers, customisation slots, level numbers and other places in a list.
inline constexpr engine::Bounds<int> kPlace{0, 1'000'000'000};
/// Interstitial timers, in seconds: at most a day.
inline constexpr engine::Bounds<int> kTimerSeconds{0, 86'400};
/// Running sums of ad revenue.
inline constexpr engine::Bounds<double> kRevenue{0, 1e12};
}  // namespace saved
