#pragma once

namespace engine {
class Object;
}

namespace content {

/// The driver's read-outs at the left edge, between the survival meter and the steering: bars for the pedals and
/// the steering, the g-meter with its trail and figures, and a graph of the last second of throttle and brake.
void BuildDashboard(engine::Object& screen);

}  // namespace content
