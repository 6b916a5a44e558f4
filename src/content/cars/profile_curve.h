#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace content {

/// A smooth curve through points (x ascending) that never overshoots them: monotone cubic interpolation.
/// Outside the points it holds the end values. Car outlines are written as a few of these.
class ProfileCurve {
public:
    ProfileCurve() = default;
    ProfileCurve(std::initializer_list<engine::Vec2> points);
    explicit ProfileCurve(std::vector<engine::Vec2> points);

    float operator()(float x) const;
    bool Empty() const { return points_.empty(); }

private:
    std::vector<engine::Vec2> points_;
    std::vector<float> slopes_;
};

}  // namespace content
