#pragma once

namespace EndlesRoad {

/// Marks a component whose car, besides the player's, lays the road ahead when it reaches a segment: the lane bot's
/// driver carries it.
class RoadDriver {
public:
    virtual ~RoadDriver() = default;
};

}  // namespace EndlesRoad
