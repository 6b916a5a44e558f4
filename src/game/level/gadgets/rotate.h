#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}

/// Spins a part of the car (a fan, a turbine) about its own forward axis while the engine runs.
class Rotate : public engine::Component {
public:
    float rotateZSpeed = 100;  ///< degrees a second
    bool engineRunning = false;
    engine::Ref<drive::CarController> car;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};
