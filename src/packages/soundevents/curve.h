#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace soundevents {

/// A piecewise-linear map from a parameter value to a factor; flat beyond its first and last points. An empty curve
/// reads as 1 everywhere, so it changes nothing.
class Curve {
public:
    Curve() = default;
    /// Points as (parameter value, factor), in any order.
    Curve(std::initializer_list<std::pair<float, float>> points);

    float Evaluate(float x) const;
    bool Empty() const { return points_.empty(); }

private:
    std::vector<std::pair<float, float>> points_;
};

}  // namespace soundevents
