#pragma once

#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"

class WheelColliderCarController;

/// Grip tuning of a bot car's four wheels, applied at its first frame: stiffer sideways at the rear, so that the car
/// turns in without spinning.
class CarWheelStabilitySettings : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> carController;
    float frontSidewaysStiffness = 4;
    float rearSidewaysStiffness = 5;
    float forwardStiffness = 2;

    void ApplyFrictionCurves();
    /// The curve with its peak at slip 0.2 (grip 1), sliding from 0.5 (grip 0.75), scaled by `stiffness`.
    static engine::WheelFrictionCurve CreateStiffCurve(float stiffness);

private:
    void OnStart() override { ApplyFrictionCurves(); }
};
