#pragma once

// The arithmetic every wheel on a ray shares, whoever drives it: how far a tyre slips over the ground, and what a
// brake or other friction torque does to a spinning wheel.

#include <algorithm>
#include <cmath>

namespace engine::tyre {

/// m/s below which slip is measured against this speed, so that a car pulling away has a finite slip.
inline constexpr float kLowSpeed = 2.5f;

/// How a tyre slides: `ratio` along it (+ when it spins faster than the ground passes, -1 locked) and `angle`
/// across it (radians, + when the contact slides to the tyre's right).
struct Slip {
    float ratio, angle;
};

/// The slip of a tyre turning at `spin` rad/s on a wheel of `radius` m over ground that passes at `forwardSpeed`
/// along the tyre and `sideSpeed` across it (m/s).
inline Slip SlipOf(float spin, float radius, float forwardSpeed, float sideSpeed) {
    float reference = std::max(std::fabs(forwardSpeed), kLowSpeed);
    return {(spin * radius - forwardSpeed) / reference, std::atan(sideSpeed / reference)};
}

/// A wheel's spin after `friction` rad/s worth of brake and rolling torque: it stops a wheel but never turns it back.
inline float SpinAfterFriction(float spin, float friction) {
    if (std::fabs(spin) <= friction) return 0;
    return spin - std::copysign(friction, spin);
}

/// The rising part of a friction curve, over slip normalised to its peak (0..1): 0 at 0, 1 at the peak, with its
/// steepest slope (2) at 0 and a flat top.
inline float RisingGrip(float normalisedSlip) { return normalisedSlip * (2 - normalisedSlip); }

}  // namespace engine::tyre
