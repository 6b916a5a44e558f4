#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

/// The arithmetic of the control-point mesh deformer (`Deform`), over plain data.
namespace deformBlend {

/// Inverse-distance weights of `controls` for every vertex, row by row: [i · n + j] is control point j's share of
/// vertex i, 1 / (distance + 0.001)^`exponent` normalised so that a row sums to 1.
std::vector<float> ControlWeights(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> controls,
                                  float exponent);

/// Each vertex moved by the weighted sum of the control points' moves from `restControls` to `controls`, and of
/// the turn of each control point's rotation about its rest position. An all-zero rotation turns nothing.
void BlendVertices(std::span<const engine::Vec3> restVertices, std::span<const engine::Vec3> controls,
                   std::span<const engine::Vec3> restControls, std::span<const engine::Quat> rotations,
                   std::span<const float> weights, std::span<engine::Vec3> result, int from, int to);

/// A quaternion times a vector in the matrix form, which leaves the vector unchanged for the all-zero quaternion.
engine::Vec3 Rotate(engine::Quat q, engine::Vec3 v);

/// Rotations that best turn each control point's rest offsets to the others into their current directions: up to
/// 50 steps each, from the rotations given. An all-zero entry stays all-zero; `useRotation` off gives identities.
void FitRotations(std::span<const engine::Vec3> controls, std::span<const engine::Vec3> restOffsets, bool useRotation,
                  std::span<engine::Quat> rotations);

/// The closest point of the segment from `start` to `end` to `point`.
engine::Vec3 ClosestOnSegment(engine::Vec3 start, engine::Vec3 end, engine::Vec3 point);

/// The share of a contact push a control point takes at a body speed of `speed`, with `fullAt` giving all of it:
/// nothing below half of `fullAt`, all of it from `fullAt` on.
float Elasticity(float speed, float fullAt);

/// Mass shares: 1 at `centre`, falling to 0.05 at the farthest point. Returns the shares; `masses` gets each share's
/// part of `totalMass`.
std::vector<float> MassShares(std::span<const engine::Vec3> points, engine::Vec3 centre, float totalMass,
                              std::vector<float>& masses);

/// The lift a control point's links ask for: the sum of each link's closeness (1 when the linked point has come onto
/// it, 0 at or beyond its authored distance) times `maxLift`, within [0, `maxLift`].
float LiftTarget(std::span<const float> closeness, float maxLift);

/// How far a control point with `current` lift moves for a new target: the whole target from rest, the increase
/// when it grows, nothing when it falls.
float LiftStep(float current, float target);

}  // namespace deformBlend
