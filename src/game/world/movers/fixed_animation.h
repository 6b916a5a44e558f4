#pragma once

#include <functional>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Plays a curve over and over along its local x axis, one pass every 1 / `speed` seconds of physics time, after a
/// start delay of physics time: a press, a ram or a sliding gate on a mount turned so that its x points the way it
/// travels.
class fixedAnimation : public engine::Component {
public:
    std::function<float(float)> curve;  ///< local x, metres, over 0..1 of a pass
    float speed = 1;                    ///< passes per second
    float tim = 0;                      ///< how far through this pass, 0..1
    float xPos = 0;                     ///< metres: the curve's last value
    engine::Vec3 localPos{0};           ///< its y and z hold while x follows the curve
    float delay = 0;                    ///< seconds of physics time before the first pass
    bool started = false;

private:
    void OnPhysicsStep() override;
};
