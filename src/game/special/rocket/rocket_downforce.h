#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
class CarWheel;
}  // namespace drive
namespace engine {
class Collider;
class ParticleEmitter;
class RigidBody;
}  // namespace engine
namespace soundevents {
class EventInstance;
}
class RocketAirAttitudeController;
class RocketJumper;

/// Wall drive: with it switched on, a car whose wheels stand on a surface steeper than 60 degrees is pressed into it
/// with a speed-dependent force, gravity no longer drags it along the surface, and its springs stiffen to carry the
/// press. It also measures how deep the car's wheels and body reach below its origin, for the landing assist.
class RocketDownforce : public engine::Component {
public:
    engine::Ref<drive::CarController> _car;
    engine::Ref<engine::RigidBody> _rb;
    engine::Ref<RocketJumper> _jumper;
    engine::Ref<RocketAirAttitudeController> _attitude;

    float _baseDownforce = 6;            ///< m/s² of press at standstill
    float _speedFactor = 0.001f;         ///< m/s² added per (km/h)² of speed
    float _maxDownforce = 20;            ///< m/s²
    float _surfaceCheckDistance = 0.1f;  ///< m below the wheels a surface still counts
    float _suctionParticleDist = 1.5f;   ///< m below the wheels the suction still shows
    engine::LayerMask _surfaceMask = ~(engine::LayerMask{1} << 2);
    bool _enableWallDrive = false;
    float _wallHoldPress = 0.5f;   ///< m/s² of extra press
    float _wallSideGripForce = 0;  ///< sideways grip; 0 switches it off
    std::vector<engine::Ref<engine::ParticleEmitter>> _suctionParticles;
    std::string suctionSoundEvent;  ///< event path of the suction loop; empty for none
    float _suctionSoundRpm = 1111;  ///< value of its "RPM" parameter
    bool _compensateMagnetSuspension = true;
    float _magnetRampUpSpeed = 5;  ///< strength per second
    float _magnetRampDownSpeed = 8;

    static inline engine::Event<bool> OnWallDriveToggled;

    bool WallDriveEnabled() const { return _enableWallDrive; }
    bool WallDriveActive() const { return _wallDriveActive; }
    float MagnetStrength() const { return _magnetStrength; }
    float BodyBottomDepth() const { return _bodyBottomDepth; }
    float UnderbodyDepth() const { return _underbodyDepth; }
    float BodyBottomAboveWheels() const;
    bool IsHovering() const;
    bool SuctionSoundPlaying() const { return _suctionSoundPlaying; }

    void SetWallDrive(bool active);
    void ToggleWallDrive() { SetWallDrive(!_enableWallDrive); }
    bool IsOnStickableSurface();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    void Resolve();
    void MeasureDepths();
    bool PartOfBody(const engine::Collider& collider) const;
    /// The nearest hit below the car that is not the car itself; false without one.
    bool SurfaceBelow(float reach, engine::RaycastHit& found);
    bool NearSurface(float within);
    void WallPress(float speedKmh, float dt);
    void StiffenSuspension(float acceleration);
    void RestoreSuspension();
    void UpdateSuction();
    void PlaySuction();
    void StopSuction();
    void PlaceSuctionSound();
    void OnReset();
    bool AirBraking() const;

    float _underbodyDepth = 0.6f;
    float _bodyBottomDepth = 0.6f;
    float _magnetStrength = 0;
    bool _wallDriveActive = false;
    bool _suspensionCompensating = false;
    std::vector<engine::Ref<drive::CarWheel>> _magnetWheels;
    std::vector<float> _originalSpringForces, _referenceSpringFactors;
    float _originalVehicleDownforce = 0;
    engine::Ref<soundevents::EventInstance> _suctionSoundInstance;
    bool _suctionSoundPlaying = false;
    std::vector<engine::RaycastHit> _hits;
};
