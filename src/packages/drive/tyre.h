#pragma once

#include "packages/drive/car_settings.h"

namespace drive {

/// One tyre's friction as it stands now: the sheet's figures with the axle, ground and deflation folded in.
struct TyreGrip {
    float forwardFriction;  ///< coefficient along the tyre
    float sideFriction;     ///< coefficient across it
    float peakSlipRatio;
    float peakSlipAngle;  ///< radians
    float slideFraction;  ///< share of the peak left far past it
    float loadRating;     ///< N
    float loadSensitivity;
};

/// The sheet's tyre on a ground of `groundGrip`, on the front or rear axle, flat or not.
TyreGrip GripOf(const TyreSettings& tyres, float loadRating, float groundGrip, bool front, bool deflated);

/// Force from the road on the tyre, in the tyre's frame: +longitudinal forward, +lateral to the tyre's right.
struct TyreForce {
    float longitudinal;
    float lateral;
    float combinedSlip;  ///< 0 rolling freely, 1 at the peak, more when sliding
};

/// The friction curve of one normalised slip: rises to 1 at 1, then falls progressively towards `slideFraction`.
float FrictionCurve(float slip, float slideFraction);

/// Friction factor for a load: a tyre grips less per newton the harder it is pressed.
float LoadFactor(const TyreGrip& grip, float load);

/// Combined-slip force: longitudinal slip ratio and slip angle (radians, + when the contact slides to the right)
/// are each measured against their peak, and their sum as a vector shares one friction ellipse. Braking hard
/// therefore leaves less grip for cornering, and a locked or spinning wheel slides sideways.
TyreForce CombinedTyreForce(const TyreGrip& grip, float load, float slipRatio, float slipAngle);

}  // namespace drive
