#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
class riverFlow;

/// Makes the engine block tremble on its mounts while the engine runs: a small rocking about its long axis. An
/// engine that stays under water floods and dies until the car is repaired.
class engineShaking : public engine::Component {
public:
    float shakeAngle = 0;   ///< degrees, the current tilt
    float shakeMax = 0.3f;  ///< degrees each way
    float shakeSpeed = 25;  ///< degrees per second
    bool isUp = true;
    bool engineRunning = false;
    engine::Vec3 rot{0};                 ///< the block's local Euler angles; z is the tilt
    float underHeightHydroShock = 0.2f;  ///< metres of water over the block that reach its intake
    float waitHidroLock = 1;             ///< seconds left before a submerged engine floods
    float waitHidroLockMax = 1;          ///< seconds a submerged engine lasts

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void CheckWater(drive::CarController& controller);

    engine::Ref<drive::CarController> car;
    engine::Ref<riverFlow> waterGlobal;
};
