#pragma once

#include <limits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "game/special/rocket/kickflip_ease.h"
#include "game/special/rocket/thruster_nozzle_location.h"

namespace drive {
class CarController;
class CarWheel;
}  // namespace drive
namespace engine {
class RigidBody;
}
class RocketAirAttitudeController;
class RocketGasTank;
class RocketVFXHolder;
namespace soundevents {
class EventInstance;
}

/// The rocket car's vertical control and its air tricks: a jump off the ground, a hover that holds the car's height
/// while it burns gas (a tap lifts, a hold descends), and in the air rolls and flips from the driver's ordinary
/// steering, throttle and brake, or a yaw turn from the steering.
class RocketJumper : public engine::Component {
public:
    engine::Ref<drive::CarController> _car;
    engine::Ref<engine::RigidBody> _rb;
    engine::Ref<RocketGasTank> _gasTank;  ///< without one nothing costs gas
    engine::Ref<RocketVFXHolder> _vfx;
    engine::Ref<RocketAirAttitudeController> _attitude;

    float _jumpImpulse = 18;       ///< m/s along the car's up
    float _jumpGasCost = 20;       ///< gas units
    float _jumpCooldown = 1;       ///< s between jumps
    float _jumpStateDuration = 3;  ///< s the flip window stays open after a jump's push
    float _hoverGasBurnRate = 10;  ///< gas units per second
    float _hoverTapImpulse = 20;   ///< m/s along the car's up
    float _hoverTapGasCost = 5;
    float _hoverDescendAcceleration = 6;  ///< m/s² down while descending in hover
    float _groundCheckDist = 0.8f;        ///< m of ground ray below the car
    engine::LayerMask _groundMask = ~(engine::LayerMask{1} << 2);
    float _hoverGroundOffDelay = 0.25f;                ///< s of ground contact that end a hover
    engine::Ref<soundevents::EventInstance> _jumpSfx;  ///< optional sound played with the jump
    float _jumpFxMinDuration = 0.35f;                  ///< s the jump exhaust burns on after touchdown
    float _jumpSoundLeadSeconds = 0.15f;               ///< s between the request and the push

    KickflipEaseType _kickflipEaseType = KickflipEaseType::SmoothStep;
    float _rollFlipSpeedMultiplier = 0.5f;  ///< divides the roll's time
    float _pitchFlipSpeedMultiplier = 2;    ///< divides the pitch flip's time
    float _kickflipSteerThreshold = 0.15f;  ///< steering that counts as a push or a tap
    bool _kickflipOnAirSteer = true;
    bool _enableDoubleTapKickflip = true;
    float _doubleTapWindow = 0.3f;            ///< s
    float _doubleTapKickflipDuration = 0.6f;  ///< s, before the speed divisor
    float _doubleTapKickflipGasCost = 5;
    bool _enablePitchKickflip = true;
    float _pitchKickflipDuration = 1;  ///< s, before the speed divisor
    float _airYawSteerThreshold = 0.15f;
    float _airYawTorque = 4;      ///< rad/s² per unit of steering
    float _maxAirYawRate = 2.5f;  ///< rad/s about world up

    static inline engine::Event<> OnJump;
    static inline engine::Event<bool> OnHoverToggled;

    bool IsHovering() const { return _isHovering; }
    bool IsJumpExhaustActive() const { return _jumpExhaustActive; }
    bool IsJumpState() const { return _jumpStateTimer > 0; }
    bool IsJumpPending() const { return _jumpPending; }
    bool IsReady() const;
    bool IsKickflipActive() const { return _kickflipActive || _doubleTapKickflipActive || _pitchKickflipActive; }
    bool IsDescending() const { return _isDescending; }

    bool IsGrounded();
    void PerformSingleJump();
    void ActivateHover();
    void DeactivateHoverAndLand();
    void SetHovering(bool on) { on ? ActivateHover() : DeactivateHoverAndLand(); }
    void ToggleHoverLevitation() { _isHovering ? DeactivateHoverAndLand() : ActivateHover(); }
    void AddHoverTapLift();
    void StartHoldDown(float downForce, float levelingTorque);
    void StopHoldDown() { _isDescending = false; }
    void CancelKickflipsForAirBrake();

    /// The roll and pitch times the settings give, s.
    float RollDuration() const;
    float PitchDuration() const;

private:
    /// How far a running flip has got: the routine state of one scripted full turn.
    struct FlipProgress {
        float elapsed = 0;    ///< s
        float completed = 0;  ///< degrees turned (double-tap roll) or share done (pitch flip)
        engine::Vec3 previousUp{0};
        engine::Vec3 axis{0};  ///< the double-tap roll's own axis (the other two keep theirs in named fields)
        engine::Quat start{1, 0, 0, 0};
    };

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void Resolve();
    void CompleteJump();
    void CancelPendingJump();
    void StopJumpSound();
    void HoverPhysics();
    void ApplyBottomNozzleRule();
    void OnReset();
    bool AnyWheelGrounded();
    bool AttitudeHolds() const;

    // Tricks (rocket_jumper_tricks.cpp).
    void ReadTrickInput(float& steer, float& throttle, float& brake) const;
    void TrickStep(bool hoverForm);
    void DetectSteerDoubleTap(float steer, double now);
    void DetectPedalDoubleTap(float throttle, float brake, double now);
    void StartSteerRoll(bool left);
    void StartDoubleTapRoll(int dir);
    void StartPitchFlip(bool front);
    void AdvanceFlips(float dt);
    void FinishSteerRoll(bool fullTurn);
    void FinishDoubleTapRoll(bool fullTurn);
    void FinishPitchFlip(bool fullTurn);
    void AirYaw(float steer);
    void StopAllKickflips();
    void ClearTapMemory();
    void FlipPhysicsDuties(float dt);
    void SetFlipRotation(engine::Vec3 axis, engine::Quat start, float degrees);
    void RemoveSpinAbout(engine::Vec3 axis);
    void BeginRollNozzles(bool left);
    void BeginPitchNozzles(bool front);
    void BeginFlipNozzles(std::vector<ThrusterNozzleLocation>& list, std::vector<ThrusterNozzleLocation> places,
                          bool showRoll);
    void RefreshFlipNozzles();
    void EndRollNozzles();
    void EndPitchNozzles();
    void RestoreSuppressedNozzles();

    bool _jumpPending = false;
    double _jumpStartTime = 0;
    float _cooldownTimer = 0;
    bool _isHovering = false;
    bool _isDescending = false;
    float _hoverGroundedTimer = 0;
    bool _jumpExhaustActive = false;
    float _jumpExhaustTimer = 0;
    float _jumpStateTimer = 0;
    /// The car has left the ground since the last jump's push: only then does the ground close the flip window.
    bool _airborneSinceJump = true;
    float _lastSteerInput = 0;
    std::vector<engine::Ref<drive::CarWheel>> _contactWheels;
    bool _wheelsLooked = false;
    std::vector<engine::RaycastHit> _groundHits;

    // Steer roll, double-tap roll and pitch flip.
    bool _kickflipActive = false;
    int _kickflipDir = 1;  ///< +1 rolls to the left, -1 to the right
    engine::Vec3 _kickflipAxis{0};
    engine::Quat _kickflipStartRotation{1, 0, 0, 0};
    FlipProgress _kickflipRun;
    bool _doubleTapKickflipActive = false;
    int _doubleTapKickflipDir = 1;
    FlipProgress _doubleTapKickflipRun;
    bool _pitchKickflipActive = false;
    int _pitchKickflipDir = 1;  ///< +1 front flip, -1 back flip
    engine::Vec3 _pitchKickflipFixedAxis{0};
    FlipProgress _pitchKickflipRun;

    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    bool _leftSteerPressed = false, _rightSteerPressed = false, _gasPressed = false, _brakePressed = false;
    double _lastLeftSteerTime = kNever, _lastRightSteerTime = kNever, _lastGasTapTime = kNever,
           _lastBrakeTapTime = kNever;

    std::vector<ThrusterNozzleLocation> _rollKickflipNozzles, _pitchKickflipNozzles, _suppressedNozzles;
    float _kickflipNozzleSwitchTimer = 0;
    bool _showRollNozzles = true;
};
