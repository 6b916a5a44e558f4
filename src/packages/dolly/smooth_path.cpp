/*
 * Turns a parameter of 0..1 into a point or a direction on a curve through the waypoints. The
 * curve is worked out in the object's own frame and only then taken to the world, so the path
 * follows its object. The tangent is measured between two evaluated points, and nothing is kept
 * between calls, so waypoints may change at any time.
 */
#include "packages/dolly/smooth_path.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"

namespace dolly {

engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

namespace {

/// The local point at `normalised` on `points` (at least two).
engine::Vec3 LocalPoint(const std::vector<engine::Vec3>& points, float normalised) {
    int last = static_cast<int>(points.size()) - 1;
    // With three waypoints `last` is 2, so 0.75 becomes 1.5: segment 1 at t = 0.5.
    float along = std::clamp(normalised, 0.0f, 1.0f) * static_cast<float>(last);
    // Without the cap, an input of 1 would start a segment at the last waypoint; with it, the last
    // segment ends at t = 1.
    int segment = std::min(static_cast<int>(std::floor(along)), last - 1);
    float t = along - static_cast<float>(segment);
    auto at = [&](int i) -> engine::Vec3 {
        // Beyond the ends the path runs straight on, so the end segments have no bend they were not given.
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i > last) return 2.0f * points[last] - points[last - 1];
        return points[static_cast<size_t>(i)];
    };
    return CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

}  // namespace

engine::Vec3 SmoothPath::EvaluatePosition(float normalised) const {
    if (waypoints.empty()) return Owner().Position();
    if (waypoints.size() == 1) return Owner().TransformPoint(waypoints[0]);
    return Owner().TransformPoint(LocalPoint(waypoints, normalised));
}

engine::Vec3 SmoothPath::EvaluateTangent(float normalised) const {
    if (waypoints.size() >= 2) {
        // A thirty-second of a segment to either side; at the path's ends the clamp makes the
        // measure one-sided.
        float step = 0.5f / (static_cast<float>(waypoints.size() - 1) * 16.0f);
        float a = std::clamp(normalised - step, 0.0f, 1.0f), b = std::clamp(normalised + step, 0.0f, 1.0f);
        engine::Vec3 way = EvaluatePosition(b) - EvaluatePosition(a);
        // Waypoints on one spot give no direction to normalise.
        if (glm::length(way) > 1e-6f) return glm::normalize(way);
    }
    return Owner().Forward();
}

engine::Vec3 SmoothPath::WaypointPosition(int index) const {
    if (waypoints.empty()) return Owner().Position();
    index = std::clamp(index, 0, WaypointCount() - 1);
    return Owner().TransformPoint(waypoints[static_cast<size_t>(index)]);
}

}  // namespace dolly
