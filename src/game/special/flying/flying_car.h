#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class RigidBody;
}
class Wing;

/// A car that flies: while flight is on it lifts off at the take-off speed, flies on the driving inputs (throttle
/// forward and up, brake down, steer yaws and banks) under a ceiling a fixed height above the ground beneath it, and
/// lands, gravity back, when it slows to the landing speed.
class FlyingCar : public engine::Component {
public:
    engine::Ref<drive::CarController> _car;
    engine::Ref<engine::RigidBody> _mainRb;  ///< the object's own when unset
    float _takeOffSpeedKmh = 50;
    float _landingSpeedKmh = 45;
    float _liftAcceleration = 9;               ///< m/s of upward velocity given at lift-off
    float _forwardAcceleration = 10;           ///< m/s² at full throttle
    float _verticalControlAcceleration = 5;    ///< m/s² of climb or sink at full input
    float _takeoffSmoothDuration = 1.2f;       ///< s over which climbing strength ramps up
    float _takeoffStartVerticalFactor = 0.2f;  ///< climbing strength at lift-off, share of full
    float _maxVerticalSpeed = 20;              ///< m/s
    float _maxFlightAltitude = 120;            ///< m, world height of the ceiling; ground + 6 wherever the ray hits
    float _altitudeSoftZone = 4;               ///< m below and above the ceiling over which it takes effect
    float _altitudeReturnAcceleration = 8;     ///< m/s² largest pull back down above the ceiling
    float _groundCheckDistance = 1000;         ///< m
    engine::LayerMask _groundCheckMask = ~(engine::LayerMask{1} << 2);
    bool _disableGravityInFlight = true;
    float _maxPitchAngle = 8;               ///< degrees nose up or down at full input
    float _maxRollAngle = 12;               ///< degrees of bank at full steer
    float _yawTurnSpeed = 60;               ///< yaw rate at full steer, degrees a second
    float _directionAlignSpeed = 3;         ///< per second: velocity turning toward the heading
    float _rotationStabilizationSpeed = 5;  ///< per second: attitude turning toward its target
    float _angularDamping = 4;              ///< per second: share of the spin removed
    std::vector<engine::Ref<Wing>> _wings;

    static constexpr float kCeilingAboveGround = 6;  ///< m
    static constexpr float kRayStartAbove = 0.5f;    ///< m above the car's position

    void SetFlightEnabled(bool enabled);
    void ToggleFlightEnabled() { SetFlightEnabled(!_flightEnabled); }
    bool FlightEnabled() const { return _flightEnabled; }
    bool IsFlying() const { return _isFlying; }
    float FlightTime() const { return _flightTime; }

    float TakeOffSpeedKmh() const { return _takeOffSpeedKmh; }
    void SetTakeOffSpeedKmh(float value);
    float TakeoffSmoothDuration() const { return _takeoffSmoothDuration; }
    void SetTakeoffSmoothDuration(float value);
    float MaxFlightAltitude() const { return _maxFlightAltitude; }
    void SetMaxFlightAltitude(float value);
    float VerticalControlAcceleration() const { return _verticalControlAcceleration; }
    void SetVerticalControlAcceleration(float value);
    float TakeoffStartVerticalFactor() const { return _takeoffStartVerticalFactor; }
    void SetTakeoffStartVerticalFactor(float value);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    void MeasureCeiling();
    void TakeOff(engine::RigidBody& body);
    void Land();
    void Fly(engine::RigidBody& body);
    void UpdateWings();

    bool _flightEnabled = true;
    bool _isFlying = false;
    bool _cachedUseGravity = true;
    float _flightTime = 0;
};
