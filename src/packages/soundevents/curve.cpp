/*
 * Sorts a curve's points once, when it is built, so that each evaluation can find the segment
 * round x by binary search and interpolate within it.
 */
#include "packages/soundevents/curve.h"

#include <algorithm>
#include <cmath>

namespace soundevents {

Curve::Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {
    std::sort(points_.begin(), points_.end());
}

float Curve::Evaluate(float x) const {
    if (points_.empty()) return 1;
    if (!std::isfinite(x) || x <= points_.front().first) return points_.front().second;
    if (x >= points_.back().first) return points_.back().second;
    // Takes the first point past x, so lower <= x < upper and the division below never meets a
    // zero width.
    auto upper =
        std::upper_bound(points_.begin(), points_.end(), x,
                         [](float value, const std::pair<float, float>& point) { return value < point.first; });
    auto lower = upper - 1;
    float t = (x - lower->first) / (upper->first - lower->first);
    return lower->second + (upper->second - lower->second) * t;
}

}  // namespace soundevents
