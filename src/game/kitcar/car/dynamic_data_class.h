/*
 * Holds one set of readings as plain values that start at zero or at fixed defaults. It keeps no
 * history, so a reader sees whatever was written last.
 */
#pragma once

#include <string>

#include "game/kitcar/car/kit_wheel_properties.h"

/// The kit car's telemetry of the last physics step, for a dashboard or a sound layer to read.
struct DynamicDataClass {
    engine::Vec3 LocalVelocity{0};
    int WheelCount = kKitWheelCount;
    WheelProperties wheelProperties;
    float maxEngineTorque = 0, EngineTorque = 0;
    float maxEngineRpm = 0, EngineRpm = 0;
    KitWheelFloats WheelsRpm{};
    float PowerHP = 0, PowerKw = 0;
    KitWheelFloats WheelsMotorTorque{}, WheelsBrakeTorque{};
    engine::Vec3 Speed{0};
    engine::Ref<engine::Transform> Position;
    engine::Quat Rotation{1, 0, 0, 0};
    int CurrenShift = 0;
    float ClutchRate = 0;
    float DownForce = 0, AirFriction = 0, RollingResistance = 0, InnerResistance = 0;
    bool IsCarOnAir = false;
    float ForwardSkid = 0, SideSkid = 0;
    std::array<engine::WheelHit, kKitWheelCount> WheelHits{};
    std::string SkidMaterial;
    std::string WheelMaterials;
    float Throttle = 0;

    // Resets just the two torque arrays, so a wheel not written afterwards reads 0; other
    // readings, `WheelsRpm` included, keep their last values.
    void ClearArrays() {
        WheelsMotorTorque.fill(0);
        WheelsBrakeTorque.fill(0);
    }
};
