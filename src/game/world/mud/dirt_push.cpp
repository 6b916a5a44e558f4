#include "game/world/mud/dirt_push.h"

#include <cmath>

#include "game/world/common/sphere_reach.h"

namespace dirt {

namespace {
constexpr float kWheelMargin = 0.25f;   ///< metres added to a wheel's radius
constexpr float kSmallWheels = 0.7f;    ///< metres of sphere radius below which mud vertices reach 0.2 m
constexpr float kLargeWheels = 1.0f;    ///< metres of sphere radius from which they reach 1 m
constexpr float kSmallReach = 0.2f;     ///< metres
constexpr float kMiddleReach = 0.24f;   ///< metres
constexpr float kLargeReach = 1.0f;     ///< metres
constexpr float kRutNarrowing = 1.5f;   ///< the sink variant's sphere is the wheel's divided by this
constexpr float kVerticalShare = 0.5f;  ///< of the depth, added straight down (sink) or up (bulge)
const engine::Vec3 kUp{0, 1, 0};
}  // namespace

Ranges RangesFor(float wheelRadius) {
    Ranges ranges;
    ranges.sphereRadius = wheelRadius + kWheelMargin;
    ranges.nodeRange = ranges.sphereRadius < kSmallWheels   ? kSmallReach
                       : ranges.sphereRadius < kLargeWheels ? kMiddleReach
                                                            : kLargeReach;
    return ranges;
}

float PushRadius(float sphereRadius, int variant) {
    return variant == kSink ? sphereRadius / kRutNarrowing : sphereRadius;
}

bool Push(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> wheels, float radius, float nodeRange,
          int variant, std::span<engine::Vec3> results) {
    bool touched = false;
    bool deforms = variant == kSink || variant == kBulge;
    float reach = nodeRange + radius;
    for (size_t i = 0; i < vertices.size(); ++i) {
        engine::Vec3 v = vertices[i];
        results[i] = v;
        if (!deforms) continue;
        for (engine::Vec3 wheel : wheels) {
            engine::Vec3 normal;
            float depth;
            // A vertex at the very centre has no direction out: it only sinks.
            if (!WithinReach(v, wheel, reach, normal, depth)) continue;
            float vertical = variant == kSink ? kVerticalShare * depth : -kVerticalShare * depth;
            results[i] = v + normal * depth + kUp * vertical;
            touched = true;
        }
    }
    return touched;
}

}  // namespace dirt
