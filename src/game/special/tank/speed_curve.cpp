/*
 * Evaluates a keyed curve by finding the span around the time and blending its two keys; keys must
 * be in time order.
 */
#include "game/special/tank/speed_curve.h"

#include <cmath>

float SpeedCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The negated test also sends a NaN time here.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t next = 1;
    while (next < keys.size() && keys[next].time < time) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float span = b.time - a.time;
    if (!(span > 0)) return b.value;
    // Linear() at 0.5 sums 0 + 0.125 + 0.5 - 0.125 = 0.5.
    const float t = (time - a.time) / span, t2 = t * t, t3 = t2 * t;
    // Cubic Hermite basis over the span, slopes scaled to it.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outSlope * span + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * b.inSlope * span;
}

SpeedCurve SpeedCurve::Linear() { return {.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}}}; }
