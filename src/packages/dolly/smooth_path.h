#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace dolly {

/// A smooth path through waypoints, given in its object's frame. Positions along it are normalised: 0 at the
/// first waypoint, 1 at the last, and waypoint i of N at i / (N - 1). Between waypoints the path is a Catmull-Rom
/// curve, so it passes through every waypoint without a corner; the ends run straight on.
class SmoothPath : public engine::Component {
public:
    std::vector<engine::Vec3> waypoints;

    int WaypointCount() const { return static_cast<int>(waypoints.size()); }
    /// The world point at `normalised` (clamped to 0..1). A path of one waypoint is that point; of none, its object.
    engine::Vec3 EvaluatePosition(float normalised) const;
    /// The world direction of travel at `normalised`, of unit length (the object's forward on a path too short).
    engine::Vec3 EvaluateTangent(float normalised) const;
    /// The world position of waypoint `index` (clamped to the list).
    engine::Vec3 WaypointPosition(int index) const;
};

/// A point of the curve through `p1` and `p2` at `t` (0..1), shaped by their neighbours `p0` and `p3`.
engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);

}  // namespace dolly
