/*
 * Angle differences are wrapped first, so their sign gives the shorter way round.
 */
#include "game/special/angles.h"

#include <cmath>

namespace special {

float WrapDegrees(float degrees) {
    // fmod keeps the input's sign, so both ends need folding: 270 becomes -90, -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180) wrapped -= 360;
    if (wrapped <= -180) wrapped += 360;
    return wrapped;
}

float DeltaDegrees(float from, float to) { return WrapDegrees(to - from); }

float MoveTowardsDegrees(float current, float target, float maxStep) {
    float delta = DeltaDegrees(current, target);
    if (std::fabs(delta) <= maxStep) return target;
    return current + (delta > 0 ? maxStep : -maxStep);
}

}  // namespace special
