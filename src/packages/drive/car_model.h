#pragma once

// The whole car as plain code over plain data: given the driver's input, the body's motion and what each wheel's
// suspension ray found, it works out the engine, clutch, gearbox, brakes, steering, suspension and tyres and says
// which forces act where. The car controller feeds it from the physics and applies its forces; tests feed it too.
//
// One step:
// 1. Steering moves towards the input at a speed-dependent pace; its lock narrows with speed, except that the
//    wheels may always point where a sliding car is going.
// 2. Suspension: each wheel's compression from its ray gives spring, damper, bump-stop and anti-roll forces, and
//    so the tyre's load.
// 3. The gearbox chooses its gear and the pedals' meaning (reverse, governor, nitro).
// 4. In substeps of at most 1 ms: the clutch locks engine and driven wheels together as far as it can carry, each
//    wheel's spin is stepped implicitly against its tyre force, brakes and rolling resistance (so a stiff tyre is
//    stable at any step), and the tyre's force is fed back into the local speed of the car at that wheel. The
//    body gets the mean force of the substeps, which makes a 20 ms step behave like ten 2 ms ones.
// 5. Air drag and downforce act at the centre of mass.

#include <span>
#include <vector>

#include "engine/math/units.h"
#include "engine/math/vector.h"
#include "packages/drive/car_input.h"
#include "packages/drive/car_settings.h"
#include "packages/drive/ground_kind.h"
#include "packages/drive/powertrain.h"
#include "packages/drive/tyre.h"

namespace drive {

/// Where a wheel sits and what it does. Wheels come in left-right pairs along the car (front pair first); an
/// anti-roll bar joins each pair. A car may have any number of pairs.
struct WheelSetup {
    bool front = true;
    bool left = true;
    bool canSteer = true;
    float steerMultiplier = 1;  ///< share of the car's steer angle; negative steers against it (rear steering)
    bool canPower = false;
    float powerMultiplier = 1;  ///< share of its axle's drive against the other driven wheels of the axle
    bool canBrake = true;
    bool handbrake = false;
    bool deflated = false;
    float spring = 0;  ///< N/m of this wheel's spring; 0 takes the car's suspension setting
};

/// The usual four wheels of a layout: front left, front right, rear left, rear right.
std::vector<WheelSetup> FourWheels(DriveLayout layout);
/// Drives the wheels of a layout: the front axle, the rear axles or all.
void ApplyLayout(std::vector<WheelSetup>& wheels, DriveLayout layout);

/// The wheel's mount this step, in the world: its position is the top of the suspension's travel, its up axis the
/// suspension's axis and its forward axis the way the wheel rolls when straight.
struct WheelMount {
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
};

/// What the suspension ray from the mount down its axis found.
struct WheelContact {
    bool hit = false;
    float distance = 0;  ///< m from the mount
    engine::Vec3 point{0};
    engine::Vec3 normal{0, 1, 0};
    GroundKind ground = GroundKind::Asphalt;
};

/// The body's motion at the start of the step, in the world.
struct BodyState {
    engine::Vec3 centreOfMass{0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 velocity{0};
    engine::Vec3 angularVelocity{0};  ///< rad/s
    float mass = 1;
};

struct AppliedForce {
    engine::Vec3 force{0};
    engine::Vec3 point{0};
};

/// One wheel as it stands after a step, for visuals, sound, dirt and whoever asks.
struct WheelState {
    bool grounded = false;
    float compression = 0;   ///< m
    float load = 0;          ///< N pressing the tyre down
    float spin = 0;          ///< rad/s, + rolling forward
    float driveTorque = 0;   ///< N m the engine turned it with in the last substep
    float rotation = 0;      ///< degrees turned so far, for the wheel model
    float steerAngle = 0;    ///< degrees, + right
    float radius = 0;        ///< m, less when deflated
    float slipRatio = 0;     ///< longitudinal slip, + spinning, - locking
    float slipAngle = 0;     ///< radians, + sliding right
    float combinedSlip = 0;  ///< 1 at the peak of grip
    float skid = 0;          ///< 0..1 how hard the tyre slides, for marks and sound
    float smoke = 0;         ///< 0..1 tyre smoke on smoking ground
    float dust = 0;          ///< 0..1 what a sliding tyre throws up elsewhere
    bool braking = false;    ///< a brake acts on this wheel
    GroundKind ground = GroundKind::Asphalt;
    engine::Vec3 centre{0};  ///< world position of the wheel's centre
    engine::Vec3 contactPoint{0};
    engine::Vec3 contactNormal{0, 1, 0};
};

class CarModel {
public:
    CarModel(CarSettings settings, std::vector<WheelSetup> wheels);

    const CarSettings& Settings() const { return settings_; }
    /// New tuning; run-time state (speeds, gear, nitro) is kept.
    void SetSettings(const CarSettings& settings);
    /// The car's own down-force, m² of lift coefficient times area, changed live (tuning and gadgets alike).
    void SetDownforceArea(float area) { settings_.body.downforceArea = area; }
    int WheelCount() const { return static_cast<int>(setups_.size()); }
    const WheelSetup& Setup(int wheel) const { return setups_.at(static_cast<size_t>(wheel)); }
    WheelSetup& Setup(int wheel) { return setups_.at(static_cast<size_t>(wheel)); }
    const WheelState& Wheel(int wheel) const { return wheels_.at(static_cast<size_t>(wheel)); }
    Powertrain& Drive() { return powertrain_; }
    const Powertrain& Drive() const { return powertrain_; }

    /// Length of wheel `wheel`'s suspension ray from its mount: travel plus radius.
    float RayLength(int wheel) const;
    float Radius(int wheel) const;

    /// One physics step of `dt` seconds. `mounts` and `contacts` have one entry per wheel.
    void Step(const CarInput& input, const BodyState& body, std::span<const WheelMount> mounts,
              std::span<const WheelContact> contacts, float dt);
    /// What to apply to the body for the step just computed: forces at points, and one torque.
    const std::vector<AppliedForce>& Forces() const { return forces_; }
    engine::Vec3 Torque() const { return torque_; }

    float SpeedKmh() const { return speed_ * engine::kKmhPerMetrePerSecond; }
    float Steer() const { return steer_; }  ///< -1..1 where the steering has got to
    bool Grounded() const;                  ///< any wheel on the ground
    /// Zeroes wheel spin and steering, for a respawn.
    void ResetMotion();
    /// Sets every wheel rolling at `speed` m/s and the gearbox to suit it (a car launched at speed).
    void SetRolling(float speed);

private:
    /// One wheel's contact during a step.
    struct Contact {
        bool grounded = false;
        engine::Vec3 point{0}, normal{0, 1, 0}, forward{0, 0, 1}, right{1, 0, 0};
        engine::Vec3 pointVelocity{0};
        float compression = 0, load = 0;
        GroundProperties ground{};
        TyreGrip grip{};
        float driveShare = 0;
        float inertia = 1;
        // While rolling: the car's speed at the wheel as the substeps see it, the friction torques, the summed force.
        float forwardSpeed = 0, sideSpeed = 0;
        float brake = 0, friction = 0;
        float sumLongitudinal = 0, sumLateral = 0;
    };

    void Suspend(const BodyState& body, std::span<const WheelMount> mounts, std::span<const WheelContact> contacts,
                 std::vector<Contact>& out, float dt);
    void AntiRoll(std::vector<Contact>& contacts) const;
    float SteerLimit(const BodyState& body) const;
    float DriveShares(std::vector<Contact>& contacts) const;
    void Brake(const CarInput& input, const Pedals& pedals, std::vector<Contact>& contacts);
    void SpinWheels(std::vector<Contact>& contacts, float massShare, float h);
    float HoldTraction(const Contact& c, float drive, float radius, float spin) const;
    void Report(std::vector<Contact>& contacts, float massShare, int substeps, float dt);
    void LockDifferentials(std::vector<Contact>& contacts);
    void Aerodynamics(const BodyState& body);
    void YawStability(const BodyState& body);

    CarSettings settings_;
    std::vector<WheelSetup> setups_;
    std::vector<WheelState> wheels_;
    Powertrain powertrain_;
    std::vector<Contact> contacts_;  ///< this step's, kept to spare an allocation
    std::vector<AppliedForce> forces_;
    engine::Vec3 torque_{0};
    float speed_ = 0;  ///< m/s along the car, + forward
    float steer_ = 0;
    float steerAngle_ = 0;  ///< degrees of the front wheels
};

}  // namespace drive
