#pragma once

// Where the chase camera sits and looks, as plain maths over the car's motion: it trails the car at a set distance
// and height, swings round to the way the car travels (so a slide shows the car's flank), lets the player orbit
// it and drifts back behind after a while, and shakes on demand. The camera component writes the result into the
// renderer's camera.

#include "engine/math/vector.h"
#include "engine/storage/record.h"

namespace drive {

struct FollowCameraSettings {
    float distance = 5.6f;                ///< m behind the car
    float height = 1.7f;                  ///< m above it
    float pitch = 9;                      ///< degrees looking down
    float headingLag = 0.28f;             ///< s for the camera's heading to follow the car's
    float positionLag = 0.06f;            ///< s for its position to catch up, so bumps are softened
    float travelShare = 0.6f;             ///< 0 looks along the nose .. 1 along the way the car travels
    float travelSpeed = 8;                ///< m/s from which it looks along the travel fully
    float fieldOfView = 58;               ///< degrees, parked
    float speedFieldOfView = 10;          ///< extra degrees at `fieldOfViewSpeed`
    float fieldOfViewSpeed = 60;          ///< m/s
    float orbitSensitivity = 0.25f;       ///< degrees per unit of orbit input
    float orbitReturnDelay = 1.5f;        ///< s after the last orbit input before the camera swings back
    float orbitReturnLag = 0.5f;          ///< s to swing back
    float minPitch = -10, maxPitch = 70;  ///< degrees the orbit may look from
    float shakeFrequency = 17;            ///< Hz
    float shakeDecay = 3.5f;              ///< per second
    float shakeAngle = 1.2f;              ///< degrees at shake 1
    float shakeOffset = 0.06f;            ///< m at shake 1
    float gForceShift = 0;                ///< m the camera swings against the car's acceleration, per g
    float gForceLag = 0.25f;              ///< s over which the felt acceleration is smoothed
    // What the car is doing pulls the camera about a little (see CameraFlags).
    float gasPullBack = 0.3f;       ///< m farther back while the throttle is open
    float nitroPullBack = 0.5f;     ///< m farther still while nitro burns
    float brakePullIn = 0.25f;      ///< m closer while the brakes are on
    float airborneLift = 0.45f;     ///< m higher while the car flies
    float gearChangeShake = 0.06f;  ///< shake at the start of each gear change
    float flagLag = 0.5f;           ///< s for the pull and the lift to settle
    void Fields(engine::Record& r);
};

/// What the car is doing this frame, as its driver tells the camera.
struct CameraFlags {
    bool gas = false;               ///< the throttle is open
    bool nitro = false;             ///< nitro burns
    bool airborneAddition = false;  ///< off the ground and moving
    bool gearChange = false;        ///< a gear change is under way
    bool brake = true;              ///< brakes and handbrake are released (false while either is on)
};

/// What the camera follows this frame.
struct CameraTarget {
    engine::Vec3 position{0};
    engine::Vec3 forward{0, 0, 1};
    engine::Vec3 velocity{0};
};

/// Player orbit input this frame (a drag or a stick), in input units.
struct OrbitInput {
    float yaw = 0;
    float pitch = 0;
};

class FollowCameraRig {
public:
    static constexpr float kLookHeightShare = 0.45f;  ///< the camera aims this share of its height above the car

    FollowCameraSettings settings;
    CameraFlags flags;

    /// Puts the camera straight behind the target at once (a respawn, a new car).
    void Snap(const CameraTarget& target);
    void Update(const CameraTarget& target, OrbitInput orbit, float dt);
    /// Adds a shake of 0..1 (an impact, a landing); shakes add up to 1 and die away.
    void Shake(float amount);

    engine::Vec3 Position() const { return position_ + shakePosition_ + gForceOffset_; }
    engine::Quat Rotation() const;
    float FieldOfView() const { return fieldOfView_; }
    /// The point above the car that the camera aims at.
    engine::Vec3 LookPoint() const { return lookAt_; }
    float OrbitYaw() const { return orbitYaw_; }
    float OrbitPitch() const { return orbitPitch_; }
    /// Metres the camera is pulled back (negative: in) and lifted by the flags now.
    float Pull() const { return pull_; }
    float Lift() const { return lift_; }

private:
    engine::Vec3 Goal(const CameraTarget& target) const;
    float TargetHeading(const CameraTarget& target) const;

    bool placed_ = false;
    engine::Vec3 position_{0};
    engine::Vec3 lookAt_{0};
    engine::Vec3 goal_{0};  ///< where the camera wanted to be last frame
    float heading_ = 0;     ///< degrees, of the camera's base direction
    float orbitYaw_ = 0, orbitPitch_ = 0;
    float sinceOrbit_ = 0;
    float shake_ = 0;
    float shakeTime_ = 0;
    engine::Vec3 shakePosition_{0};
    engine::Vec3 lastVelocity_{0};
    engine::Vec3 gForce_{0};  ///< smoothed acceleration, in g
    engine::Vec3 gForceOffset_{0};
    engine::Vec3 shakeAngles_{0};
    float fieldOfView_ = 58;
    float pull_ = 0, lift_ = 0;
    bool wasChangingGear_ = false;

    void FollowFlags(float dt);
};

/// Moves `current` towards `target` as a first-order lag with time constant `lag` seconds, the same over any split
/// of the time into frames.
float Approach(float current, float target, float lag, float dt);
engine::Vec3 Approach(engine::Vec3 current, engine::Vec3 target, float lag, float dt);
/// The same towards a target that moved from `from` to `to` at an even pace over the frame: the camera trails a
/// moving car by the same distance at 30 frames a second as at 144.
engine::Vec3 Trail(engine::Vec3 current, engine::Vec3 from, engine::Vec3 to, float lag, float dt);
/// The same for angles in degrees, the short way round.
float ApproachAngle(float current, float target, float lag, float dt);

}  // namespace drive
