#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace drive {
class CarController;
class CarWheel;
}  // namespace drive
namespace engine {
class Object;
class RigidBody;
}  // namespace engine
class RocketDownforce;
class RocketJumper;
class RocketVFXHolder;

/// The rocket car's orientation in the air: finger drags turn a hovering car, the handbrake stands a flying car
/// on its tail and brakes it to a near stop before levelling it, and the landing assist slows the fall near the
/// ground and lands the car on its wheels. It also damps the spin of any airborne car.
class RocketAirAttitudeController : public engine::Component {
public:
    engine::Ref<drive::CarController> _car;
    engine::Ref<engine::RigidBody> _rb;
    engine::Ref<RocketVFXHolder> _vfx;
    engine::Ref<RocketDownforce> _downforce;
    engine::Ref<RocketJumper> _jumper;
    /// A scene object that blinks when touch control starts; never the car or part of it.
    engine::Ref<engine::Object> _rcsCenterZone;

    bool _enableAirHandbrake = true;
    float _airBrakeDeceleration = 22;       ///< m/s²
    float _airBrakeRotationSpeed = 90;      ///< degrees/s towards nose up
    float _airBrakeLevelSpeed = 100;        ///< degrees/s back to level
    float _airBrakeStopSpeed = 0.5f;        ///< m/s at or below which the brake ends
    float _airBrakeTurnSmoothTime = 0.25f;  ///< s
    bool _autoLandingEnabled = true;
    float _autoLandAssistDist = 3.5f;     ///< m, shortest landing ray
    float _autoLandSurfaceAlignDist = 2;  ///< m within which the car aligns with the surface
    float _autoLandSoftLandingDist = 2;   ///< m
    float _autoLandTriggerHeight = 2.6f;  ///< m of body-bottom height where the assist acts without braking
    float _autoLandMaxDecel = 25;         ///< m/s²
    float _autoLandTouchdownSpeed = 1;    ///< m/s
    float _autoLandEngageRatio = 0.5f;    ///< share of the braking margin that starts braking
    engine::LayerMask _groundMask = ~(engine::LayerMask{1} << 2);
    float _pitchSensitivity = 0.25f, _rollSensitivity = 0.25f, _yawSensitivity = 0.25f;  ///< rad/s per pixel
    float _angularDamping = 4;   ///< per second, of an airborne car's spin
    float _maxAngularSpeed = 3;  ///< rad/s after a drag; 0 or less: no cap
    float _touchDeadzonePixels = 5;

    static inline engine::Event<bool> OnAutoLandingToggled;

    bool AutoLandingEnabled() const { return _autoLandingEnabled; }
    bool IsAirBrakeControlling() const { return _airBrakeActive || _airBrakeLevelling; }
    bool IsAirBraking() const { return _airBrakeActive; }
    bool IsLevelling() const { return _airBrakeLevelling; }
    bool RcsActive() const { return _rcsActive; }
    float AutoLandAssistDist() const { return _autoLandAssistDist; }
    float AutoLandSurfaceAlignDist() const { return _autoLandSurfaceAlignDist; }
    float AutoLandSoftLandingDist() const { return _autoLandSoftLandingDist; }

    void SetAutoLandingEnabled(bool enabled);
    void ToggleAutoLanding() { SetAutoLandingEnabled(!_autoLandingEnabled); }
    void SetRcsActive(bool active);
    void AssistLandingOrientation();
    /// One finger's drag in pixels: pitches and rolls (for tests and other controls too).
    void PitchRollDrag(engine::Vec2 delta);
    void YawDrag(float dx);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void Resolve();
    bool CarGrounded();
    bool WheelContact(bool fallBackOnCar);
    bool HandbrakeHeld() const;
    void UpdateAirBrake(bool pressed, bool contact, float speed);
    void ApplyAirBrake(float dt);
    void TouchAttitude();
    void ClampAngularSpeed();
    bool PartOfCar(const engine::Object& object) const;
    engine::Routine BlinkRcsZone();
    void OnReset();
    bool FlipRuns() const;

    bool _airBrakeActive = false, _airBrakeLevelling = false, _airBrakeWaitForRelease = false;
    engine::Vec3 _airBrakeHeading{0, 0, 1};
    float _airBrakeTurnRate = 0, _airBrakeTurnRateVelocity = 0;
    std::vector<engine::Ref<drive::CarWheel>> _airBrakeWheels;
    bool _wheelsLooked = false;
    bool _rcsActive = false;
    bool _isDragging1 = false, _isDragging2 = false;
    engine::Vec2 _lastTouchPos1{0}, _lastTouchPos2{0};
};

/// `from` turned towards `to` by at most `maxDegrees`.
engine::Quat RotateTowards(engine::Quat from, engine::Quat to, float maxDegrees);
