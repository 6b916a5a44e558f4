#pragma once

#include "packages/drive/car_settings.h"

namespace drive {

/// Spring force in N at a compression in m (0 fully extended); never pulls.
float SpringForce(const SuspensionSettings& suspension, float compression);

/// Damper force in N at a compression speed in m/s (+ compressing): two stages each way, a firm slow stage that
/// settles the body and a softer fast stage that lets a bump or a landing through without a kick.
float DamperForce(const SuspensionSettings& suspension, float compressionSpeed);

/// Anti-roll bar force in N added to the left wheel (and taken from the right) for their compressions in m.
float AntiRollForce(float stiffness, float leftCompression, float rightCompression);

}  // namespace drive
