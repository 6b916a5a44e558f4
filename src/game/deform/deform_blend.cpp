/*
 * Computes the deformer's weights, blends, rotation fits, contact shares and lifts from plain
 * spans. `ControlWeights` builds a table from the rest pose, and `BlendVertices` uses it with the
 * current control points and with rotations such as those `FitRotations` refines. No function
 * keeps state between calls, so blends over separate vertex ranges can run at the same time. Sizes
 * are not checked: the caller must pass tables laid out as [i · n + j] that match its point
 * counts.
 */
#include "game/deform/deform_blend.h"

#include <algorithm>
#include <cmath>

namespace deformBlend {

namespace {
constexpr float kOnPoint = 0.001f;  ///< metres added to every distance, so a vertex on a point stays finite
constexpr float kTiny = 1e-5f;      ///< metres: shorter directions count as none
constexpr int kFitSteps = 50;       ///< most rotation steps per control point
constexpr float kFitDone = 1e-9f;   ///< radians: a smaller step ends the fit
constexpr float kNearest = 0.95f;   ///< share gained at the centre over the farthest point
constexpr float kFarthest = 0.05f;  ///< share at the farthest point
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kNoElasticityBelow = 0.5f;  ///< share of the full-elasticity speed

engine::Vec3 Direction(engine::Vec3 v) {
    float length = glm::length(v);
    return length <= kTiny ? engine::Vec3(0) : v / length;
}
}  // namespace

std::vector<float> ControlWeights(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> controls,
                                  float exponent) {
    size_t n = controls.size();
    std::vector<float> weights(vertices.size() * n, 0.0f);
    for (size_t i = 0; i < vertices.size(); ++i) {
        float sum = 0;
        for (size_t j = 0; j < n; ++j) {
            // With an exponent of 2, control points at 0.999 m and 1.999 m give 1 and 0.25, which
            // normalise to 0.8 and 0.2. A larger exponent favours the nearest point more strongly.
            float u = 1 / std::pow(glm::distance(vertices[i], controls[j]) + kOnPoint, exponent);
            weights[i * n + j] = u;
            sum += u;
        }
        // Far from every point a large exponent can bring all the shares down to 0, and dividing
        // would give 0 / 0. Such a row stays zero and its vertex does not move.
        if (sum > 0 && std::isfinite(sum))
            for (size_t j = 0; j < n; ++j) weights[i * n + j] /= sum;
    }
    return weights;
}

engine::Vec3 Rotate(engine::Quat q, engine::Vec3 v) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // With x, y, z and w all zero the diagonal factors are 1 and the others 0, which returns `v`.
    // Any other quaternion must have unit length, or the result is distorted.
    return {(1 - 2 * (y * y + z * z)) * v.x + 2 * (x * y - w * z) * v.y + 2 * (x * z + w * y) * v.z,
            2 * (x * y + w * z) * v.x + (1 - 2 * (x * x + z * z)) * v.y + 2 * (y * z - w * x) * v.z,
            2 * (x * z - w * y) * v.x + 2 * (y * z + w * x) * v.y + (1 - 2 * (x * x + y * y)) * v.z};
}

void BlendVertices(std::span<const engine::Vec3> restVertices, std::span<const engine::Vec3> controls,
                   std::span<const engine::Vec3> restControls, std::span<const engine::Quat> rotations,
                   std::span<const float> weights, std::span<engine::Vec3> result, int from, int to) {
    size_t n = controls.size();
    for (auto i = static_cast<size_t>(from); i < static_cast<size_t>(to); ++i) {
        engine::Vec3 v = restVertices[i], sum(0);
        for (size_t j = 0; j < n; ++j) {
            engine::Vec3 arm = v - restControls[j];
            // Sums displacements, not positions: the point's own move plus what its turn about the
            // rest position does to the arm. If a point with share 0.8 moves 0.5 m and the others
            // stay still, the vertex moves 0.4 m.
            sum += weights[i * n + j] * ((controls[j] - restControls[j]) + (Rotate(rotations[j], arm) - arm));
        }
        result[i] = v + sum;
    }
}

void FitRotations(std::span<const engine::Vec3> controls, std::span<const engine::Vec3> restOffsets, bool useRotation,
                  std::span<engine::Quat> rotations) {
    size_t n = controls.size();
    for (size_t i = 0; i < n; ++i) {
        if (!useRotation) {
            // Also replaces all-zero entries, so a later fit with `useRotation` on has a real
            // rotation to refine.
            rotations[i] = engine::Quat(1, 0, 0, 0);
            continue;
        }
        for (int step = 0; step < kFitSteps; ++step) {
            engine::Vec3 omega(0);
            float s = 0;
            for (size_t k = 0; k < n; ++k) {
                if (k == i) continue;
                // `restOffsets` must run from point i to point k, the same sense as the current
                // offset below, or the two directions would be opposed.
                engine::Vec3 a = Direction(Rotate(rotations[i], restOffsets[i * n + k]));
                engine::Vec3 b = Direction(controls[k] - controls[i]);
                omega += glm::cross(a, b);
                s += glm::dot(a, b);
            }
            // The summed cross products give the axis of the turn still missing, and dividing by
            // the summed dot products gives roughly its angle. For one pair 10° apart this is tan
            // 10° = 0.176 radians, about 10.1°, so repeated steps close in on the answer. The
            // small term keeps the division finite when the dot products cancel out.
            engine::Vec3 w = omega / std::abs(s + 1e-9f);
            float d = glm::length(w);
            if (d < kFitDone) break;
            // The step was measured on directions already turned by the current rotation, so it is
            // multiplied on the left. The break above ensures that `d` is not zero here.
            rotations[i] = engine::AngleAxis(d * kRadiansToDegrees, w / d) * rotations[i];
        }
    }
}

engine::Vec3 ClosestOnSegment(engine::Vec3 start, engine::Vec3 end, engine::Vec3 point) {
    float length = glm::distance(start, end);
    engine::Vec3 direction = Direction(end - start);
    // For a segment from 0 to 2 along x, a point at x = 3 projects to 3 and is clamped to the end
    // at 2. A segment of almost no length has a zero direction and gives its start.
    float t = std::clamp(glm::dot(point - start, direction), 0.0f, length);
    return start + direction * t;
}

float Elasticity(float speed, float fullAt) {
    float share = fullAt > 0 ? speed / fullAt : 1;
    if (share > 1) return 1;
    // The share jumps instead of rising from zero: with `fullAt` 50, a speed of 24 gives 0 and 25
    // gives 0.5. A `fullAt` of 0 or less gives full elasticity at any speed.
    if (share < kNoElasticityBelow) return 0;
    return share;
}

std::vector<float> MassShares(std::span<const engine::Vec3> points, engine::Vec3 centre, float totalMass,
                              std::vector<float>& masses) {
    float farthest = 0;
    for (engine::Vec3 p : points) farthest = std::max(farthest, glm::distance(p, centre));
    std::vector<float> shares(points.size(), 1.0f);
    masses.assign(points.size(), 0.0f);
    // With every point on the centre there is no distance to divide by, so the mass is split
    // evenly. An empty list also ends here, and the loop then has nothing to divide.
    if (farthest <= 0) {
        for (float& mass : masses) mass = totalMass / static_cast<float>(points.size());
        return shares;
    }
    float sum = 0;
    for (size_t j = 0; j < points.size(); ++j) {
        // Points at 0 m and 2 m from the centre get 1 and 0.05. The masses are scaled by the sum
        // of 1.05, so a total of 21 splits into 20 and 1.
        shares[j] = kNearest - kNearest * glm::distance(points[j], centre) / farthest + kFarthest;
        sum += shares[j];
    }
    for (size_t j = 0; j < points.size(); ++j) masses[j] = shares[j] / sum * totalMass;
    return shares;
}

float LiftTarget(std::span<const float> closeness, float maxLift) {
    float sum = 0;
    for (float d : closeness) sum += d * maxLift;
    // Three links at closeness 0.5 with a `maxLift` of 0.2 ask for 0.3 and get 0.2: the lift is
    // full once the closeness values add up to 1.
    return std::max(std::min(sum, maxLift), 0.0f);
}

float LiftStep(float current, float target) {
    if (target == current) return 0;
    if (current == 0) return target;
    return target > current ? target - current : 0;
}

}  // namespace deformBlend
