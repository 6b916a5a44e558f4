#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}

/// Makes the engine block tremble on its mounts while the engine runs: a small rocking about its long axis.
class engineShaking : public engine::Component {
public:
    float shakeAngle = 0;   ///< degrees, the current tilt
    float shakeMax = 0.3f;  ///< degrees each way
    float shakeSpeed = 25;  ///< degrees per second
    bool isUp = true;
    bool engineRunning = false;
    engine::Vec3 rot{0};  ///< the block's local Euler angles; z is the tilt

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<drive::CarController> car;
};
