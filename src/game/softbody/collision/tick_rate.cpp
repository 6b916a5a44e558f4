#include "game/softbody/collision/tick_rate.h"

#include <algorithm>
#include <cmath>

#include "game/softbody/clocks.h"

static constexpr float kRetuneSpeedChange = 5;  ///< m/s the speed must move before the tick is set again

float CollisionTickPeriod(float speed) {
    return std::clamp(1000 / speed / 7000, softbody::kFineStep, softbody::kCoarseStep);
}

bool TickSpeedMoved(float setFor, float now) {
    // Any speed not within the band counts, one that is not a number too.
    return !(std::fabs(setFor - now) <= kRetuneSpeedChange);
}

float StepForceDivisor(float step) { return step / softbody::kFineStep; }
