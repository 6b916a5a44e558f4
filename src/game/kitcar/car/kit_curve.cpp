/*
 * Reads a curve by finding the first point not left of x and interpolating from the one before.
 */
#include "game/kitcar/car/kit_curve.h"

float KitCurve::Evaluate(float x) const {
    if (points.empty()) return 0;
    // Negated so that a NaN x also lands here.
    if (!(x > points.front().first)) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& [x1, y1] = points[i];
        if (x > x1) continue;
        const auto& [x0, y0] = points[i - 1];
        const float width = x1 - x0;
        return width > 0 ? y0 + (y1 - y0) * (x - x0) / width : y1;
    }
    return points.back().second;
}
