/*
 * Turns a tyre's slip and load into a road force in two steps: GripOf folds axle, ground and
 * deflation into a TyreGrip, and CombinedTyreForce applies that to the load and slips of the
 * moment. Nothing is stored here, so a TyreGrip must be made again when an input of GripOf
 * changes.
 */
#include "packages/drive/tyre.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"
#include "engine/physics/tyre_slip.h"

namespace drive {

namespace {
constexpr float kSlideFalloff = 0.9f;  ///< how quickly grip falls from the peak towards the slide value
constexpr float kMinLoadFactor = 0.5f;
constexpr float kMaxLoadFactor = 1.25f;
constexpr float kTinySlip = 1e-6f;
}  // namespace

TyreGrip GripOf(const TyreSettings& tyres, float loadRating, float groundGrip, bool front, bool deflated) {
    float axle = front ? tyres.frontGripScale : tyres.rearGripScale;
    float flat = deflated ? tyres.deflatedGripFraction : 1.0f;
    float scale = axle * flat * groundGrip;
    // The floors keep the later divisions by both peaks and the load rating away from zero. A
    // stiffer tyre peaks earlier: a peak ratio of 0.12 at stiffness 2 becomes 0.06.
    return {
        .forwardFriction = tyres.forwardGrip * scale,
        .sideFriction = tyres.sideGrip * scale,
        .peakSlipRatio = std::max(0.01f, tyres.peakSlipRatio / std::max(0.05f, tyres.forwardStiffness)),
        .peakSlipAngle =
            std::max(0.5f, tyres.peakSlipAngle / std::max(0.05f, tyres.sideStiffness)) * engine::kRadiansPerDegree,
        .slideFraction = std::clamp(tyres.slideGripFraction, 0.05f, 1.0f),
        .loadRating = std::max(1.0f, loadRating),
        .loadSensitivity = tyres.loadSensitivity,
    };
}

float FrictionCurve(float slip, float slideFraction) {
    slip = std::fabs(slip);
    if (slip <= 1) return engine::tyre::RisingGrip(slip);
    return slideFraction + (1 - slideFraction) * std::exp(-(slip - 1) * kSlideFalloff);
}

float LoadFactor(const TyreGrip& grip, float load) {
    // With a sensitivity of 0.2, twice the rated load gives 0.8 and half of it gives 1.1.
    return std::clamp(1 - grip.loadSensitivity * (load / grip.loadRating - 1), kMinLoadFactor, kMaxLoadFactor);
}

TyreForce CombinedTyreForce(const TyreGrip& grip, float load, float slipRatio, float slipAngle) {
    // Written as a negated test so that a NaN load also gives no force.
    if (!(load > 0)) return {0, 0, 0};
    float ratio = slipRatio / grip.peakSlipRatio;
    float angle = slipAngle / grip.peakSlipAngle;
    float slip = std::sqrt(ratio * ratio + angle * angle);
    float loadGrip = LoadFactor(grip, load) * load;
    // Below a tiny slip the curve is its slope at zero (2), which also avoids dividing by the slip.
    float perSlip = slip > kTinySlip ? FrictionCurve(slip, grip.slideFraction) / slip : 2.0f;
    // One curve value is split along the direction of the slip; the lateral part is negated so
    // that it opposes the slide.
    return {
        .longitudinal = grip.forwardFriction * loadGrip * perSlip * ratio,
        .lateral = -grip.sideFriction * loadGrip * perSlip * angle,
        .combinedSlip = slip,
    };
}

}  // namespace drive
