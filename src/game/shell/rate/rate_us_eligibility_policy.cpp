/*
 * Checks the limits that rule a prompt out before the counts that earn one, so reaching five cars
 * or level starts cannot override them.
 */
#include "game/shell/rate/rate_us_eligibility_policy.h"

namespace RateUsEligibilityPolicy {

bool WouldShowInGame(const RateUsProgressData& progress, const RateUsData& session) {
    if (progress.IsRateSubmitted || progress.ShowsCounter >= kImpressionsAllTime ||
        session.SessionShowCounter >= kImpressionsPerSession)
        return false;
    return progress.CarUnlockedTriggerCount >= kUnlockedCarsCondition ||
           progress.LevelStartTriggerCount >= kLevelStartCondition;
}

bool CanShowInGame(RateUsProgressData& progress, const RateUsData& session) {
    if (!WouldShowInGame(progress, session)) return false;
    // Only the car count is spent: after a yes for 5 cars, asking again gives no unless 5 level
    // starts are also in.
    if (progress.CarUnlockedTriggerCount >= kUnlockedCarsCondition) progress.CarUnlockedTriggerCount = 0;
    return true;
}

bool CanRequestNativeReview(int stars) { return stars > kLowRating; }

}  // namespace RateUsEligibilityPolicy
