#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// A free camera flown with W A S D (or the arrows), Q up and E down; Left Shift flies faster, Page Up and Page
/// Down change the speed.
class FlyCamera : public engine::Component {
public:
    float speed = 12;   ///< m/s
    float gravity = 0;  ///< m/s² pulling it down
    engine::Vec3 moveDirection{0};
    bool Flyfaster = false;
    float actspeed = 0;

private:
    void OnPhysicsStep() override;
};
