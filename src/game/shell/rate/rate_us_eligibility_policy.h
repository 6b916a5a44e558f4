#pragma once

#include "game/shell/boot/session_data.h"
#include "game/shell/save/meta_records.h"

/// When the game may ask for a rating: never after one was given, at most three times ever and once a run, and only
/// after five new cars or five level starts since it last asked.
namespace RateUsEligibilityPolicy {

inline constexpr int kImpressionsPerSession = 1;
inline constexpr int kImpressionsAllTime = 3;
inline constexpr int kLowRating = 3;  ///< ratings above this go on to the store's own review
inline constexpr int kUnlockedCarsCondition = 5;
inline constexpr int kLevelStartCondition = 5;

/// Whether the prompt may show now. Answering yes for the new cars uses them up.
bool CanShowInGame(RateUsProgressData& progress, const RateUsData& session);
/// The same question without using anything up, for a button that only shows while the answer is yes.
bool WouldShowInGame(const RateUsProgressData& progress, const RateUsData& session);
bool CanRequestNativeReview(int stars);

}  // namespace RateUsEligibilityPolicy
