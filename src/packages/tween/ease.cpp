/*
 * Turns a progress of 0..1 into an eased one. Most families are written once as an "in" curve,
 * from which Out and InOut build the other forms by mirroring; bounce starts from its "out" form
 * instead. Eased cleans up the progress before choosing a curve, so the helpers can count on 0..1.
 * The back and elastic curves leave that range on the way, so results may too.
 */
#include "packages/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  ///< gives a 10% overshoot
constexpr float kElasticPeriod = 0.3f;      ///< of the spring's swing, in units of the duration
constexpr float kBounceScale = 7.5625f;     ///< parabola steepness so that the first arc lands at 1/2.75
constexpr float kBounceStep = 2.75f;

// Four arcs of one parabola, each shifted to its own centre and raised to its lowest point. They
// meet at 1: the second is 0.5/2.75 wide on either side, which adds 0.25 to its 0.75.
float OutBounce(float t) {
    if (t < 1 / kBounceStep) return kBounceScale * t * t;
    if (t < 2 / kBounceStep) {
        t -= 1.5f / kBounceStep;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceStep) {
        t -= 2.25f / kBounceStep;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceStep;
    return kBounceScale * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are pinned because the formula gives about -0.0005 at 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period puts the sine at -1 when t is 1, so the curve arrives at 1.
    float shift = kElasticPeriod / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * kPi / kElasticPeriod);
}

/// The in-out form of an "in" curve: the first half speeds up, the second mirrors it.
template <class In>
float InOut(In in, float t) {
    // With InQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
/// The "out" form of an "in" curve, played backwards.
template <class In>
float Out(In in, float t) {
    return 1 - in(1 - t);
}

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would start at 2^-10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Dips below 0 before it rises, to about -0.1 near t = 0.42.
float InBack(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }

}  // namespace

float Eased(Ease ease, float t) {
    // Tested before the clamp, which would let a NaN through.
    if (!std::isfinite(t)) return 0;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(InSine, t);
        case Ease::InOutSine:
            return InOut(InSine, t);
        case Ease::InExpo:
            return t >= 1 ? 1 : InExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : Out(InExpo, t);
        case Ease::InOutExpo:
            return t >= 1 ? 1 : InOut(InExpo, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    // Reached only by a value that none of the cases names, which then reads as linear.
    return t;
}

}  // namespace tween
