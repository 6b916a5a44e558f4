#pragma once

#include <cstddef>
#include <utility>
#include <vector>

/// A curve drawn by points (x, y), straight between them and flat beyond the first and last. One without points
/// reads 0 everywhere: an engine-drag curve left empty adds no drag.
struct KitCurve {
    std::vector<std::pair<float, float>> points;  ///< in rising x

    float Evaluate(float x) const;
    /// A flat curve at `value`.
    static KitCurve Constant(float value) { return {{{0.0f, value}}}; }
};
