#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}

namespace content {

/// The dashboard's size in canvas units on the 1920 x 1080 reference, which what stands beside it keeps clear of.
inline constexpr engine::Vec2 kDashboardSize{300, 232};

/// The driver's read-outs at the left edge, between the survival meter and the steering: bars for the pedals and
/// the steering, the g-meter with its trail and figures, and a graph of the last second of throttle and brake.
void BuildDashboard(engine::Object& screen);

}  // namespace content
