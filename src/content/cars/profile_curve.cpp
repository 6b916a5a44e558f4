/*
 * Sorts the points and works out a slope at each one up front, so that a call only finds the
 * segment round x and blends its two ends as a cubic Hermite.
 */
#include "content/cars/profile_curve.h"

#include <algorithm>
#include <cmath>

namespace content {

ProfileCurve::ProfileCurve(std::initializer_list<engine::Vec2> points) : ProfileCurve(std::vector(points)) {}

ProfileCurve::ProfileCurve(std::vector<engine::Vec2> points) : points_(std::move(points)) {
    std::sort(points_.begin(), points_.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
    size_t n = points_.size();
    slopes_.assign(n, 0);
    if (n < 2) return;
    std::vector<float> secant(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        float dx = points_[i + 1].x - points_[i].x;
        // Points sharing an x get a secant of 0 instead of a division by zero, which flattens the
        // tangents beside them.
        secant[i] = dx > 0 ? (points_[i + 1].y - points_[i].y) / dx : 0;
    }
    slopes_[0] = secant[0];
    slopes_[n - 1] = secant[n - 2];
    for (size_t i = 1; i + 1 < n; ++i) {
        // Fritsch-Carlson: a flat tangent where the curve turns, the harmonic mean elsewhere.
        if (secant[i - 1] * secant[i] <= 0) {
            slopes_[i] = 0;
        } else {
            // The harmonic mean leans to the gentler side: secants 1 and 3 give 1.5, not 2.
            slopes_[i] = 2 / (1 / secant[i - 1] + 1 / secant[i]);
        }
    }
}

float ProfileCurve::operator()(float x) const {
    if (points_.empty()) return 0;
    if (x <= points_.front().x) return points_.front().y;
    if (x >= points_.back().x) return points_.back().y;
    // The first point beyond x ends the segment and the one before starts it, so for x between the
    // ends h is above zero.
    size_t i = static_cast<size_t>(
        std::upper_bound(points_.begin(), points_.end(), x, [](float v, engine::Vec2 p) { return v < p.x; }) -
        points_.begin() - 1);
    engine::Vec2 a = points_[i], b = points_[i + 1];
    float h = b.x - a.x;
    float t = (x - a.x) / h;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.y + (t3 - 2 * t2 + t) * h * slopes_[i] + (-2 * t3 + 3 * t2) * b.y +
           (t3 - t2) * h * slopes_[i + 1];
}

}  // namespace content
