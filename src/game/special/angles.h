#pragma once

// Angle arithmetic in degrees shared by the special vehicles.

namespace special {

/// `degrees` wrapped into (-180, 180].
float WrapDegrees(float degrees);
/// The signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaDegrees(float from, float to);
/// `current` turned toward `target` the shorter way by at most `maxStep` degrees; within the step, the target itself.
float MoveTowardsDegrees(float current, float target, float maxStep);

}  // namespace special
