#pragma once

#include <span>

#include "engine/math/vector.h"

/// Finding one's place along a river's flow points (ordered upstream to downstream): plain functions that
/// `riverFlow` calls, and the tests too.
namespace flow {

/// The point a car that enters the water heads for: the nearest one (the first on ties), or the one after it when
/// that lies at a smaller z. -1 without points.
int PointOnEntry(std::span<const engine::Vec3> points, engine::Vec3 car);

/// The range of points the fine pass scans, `minN` up to but not including `maxN`.
struct Window {
    int minN = 0;
    int maxN = 0;
};
/// The window around coarse sample `best` of `sections` samples spread over `count` points.
Window WindowAround(int count, int sections, int best);

/// The index of the coarse sample nearest to `camera`: `samples` of them, at i / `sections` of the list and the last
/// at the last point. 0 when every one is 10 km or more away.
int NearestSample(std::span<const engine::Vec3> points, engine::Vec3 camera, int sections, int samples);

/// The point nearest `camera` in `window`; `current` when the window is empty.
int NearestIn(std::span<const engine::Vec3> points, engine::Vec3 camera, Window window, int current);

/// The river's run at point `pointN`: the segment that ends one point before it, or the first segment near the
/// start. Not normalised. Zero with fewer than two points.
engine::Vec3 SegmentBefore(std::span<const engine::Vec3> points, int pointN);

/// Moves `current` towards `target` with critically damped smoothing over about `smoothTime` seconds, keeping
/// its rate of change in `velocity`.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float deltaTime);

}  // namespace flow
