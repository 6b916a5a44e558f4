#pragma once

#include "engine/scene/component.h"

/// Marks a collider as something in a lane that the lane bots steer round.
class Obstacle : public engine::Component {};

/// Marks a component whose car blocks a lane for the lane bots' look-ahead wherever its collider is hit: the lane
/// traffic's cars carry it.
class LaneBlocker {
public:
    virtual ~LaneBlocker() = default;
};
