#pragma once

#include "packages/drive/car_settings.h"

namespace drive {

inline constexpr int kReverseGear = -1;
inline constexpr int kNeutralGear = 0;

/// Engine turns per wheel turn in `gear` (-1 reverse, 0 neutral, 1.. forward), final drive included; negative in
/// reverse, 0 in neutral and for a gear the box does not have.
float TotalRatio(const GearboxSettings& gearbox, int gear);

int TopGear(const GearboxSettings& gearbox);

/// The forward gear the automatic wants, from `gear` with the wheels turning at `wheelRpm` under `throttle`.
/// Shifts happen only when the other gear would sit comfortably inside its own band, so the box never hunts:
/// after an upshift the rpm is above the downshift point and after a downshift below the upshift point.
/// Light throttle shifts up early; full throttle holds each gear to its upshift point.
int AutomaticGear(const GearboxSettings& gearbox, int gear, float wheelRpm, float throttle);

}  // namespace drive
