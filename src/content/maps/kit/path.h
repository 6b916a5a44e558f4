#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace content::kit {

/// A smooth line over the ground through control points (x, z), sampled evenly: the centre line of a road or track.
class Path {
public:
    /// A Catmull-Rom curve through `points`, sampled about every `spacing` metres.
    Path(const std::vector<engine::Vec2>& points, float spacing = 4);

    struct Sample {
        engine::Vec2 at;
        engine::Vec2 forward;  ///< unit, along the path
        float distance = 0;    ///< metres from the start
    };
    const std::vector<Sample>& Samples() const { return samples_; }
    float Length() const { return samples_.empty() ? 0 : samples_.back().distance; }

    /// The point and heading `distance` metres along.
    Sample At(float distance) const;

    /// The nearest point of the path to `xz`: its sample index before it and how far across (signed, + right).
    struct Nearest {
        size_t segment = 0;
        float along = 0;   ///< metres from the start
        float across = 0;  ///< metres, + to the right of the direction of travel
    };
    Nearest Closest(engine::Vec2 xz) const;

private:
    std::vector<Sample> samples_;
};

/// The vector pointing right of `forward` on the ground (x, z).
engine::Vec2 RightOf(engine::Vec2 forward);

}  // namespace content::kit
