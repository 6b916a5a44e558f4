#include "game/level/replay/replay_timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace replay {

namespace {
/// Relative difference below which two sample times are one moment.
constexpr float kSameMomentShare = 1e-6f;
/// Absolute floor of that difference, in multiples of the smallest positive float, for times near zero.
constexpr float kSameMomentFloorSteps = 8;
}  // namespace

int FindSampleAtOrAfter(const std::vector<float>& times, float time, int from) {
    const int count = static_cast<int>(times.size());
    for (int index = std::max(from, 0); index < count; ++index)
        if (time <= times[static_cast<size_t>(index)]) return index;
    return count;
}

float InterpolationFactor(float time, float previous, float next) {
    const float tolerance = std::max(kSameMomentShare * std::max(std::fabs(previous), std::fabs(next)),
                                     kSameMomentFloorSteps * std::numeric_limits<float>::denorm_min());
    if (std::fabs(previous - next) < tolerance) return 0;
    return (time - previous) / (next - previous);
}

}  // namespace replay
