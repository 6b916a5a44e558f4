#pragma once

// A car's tuning sheet: plain records that content writes and that load from JSON. Each field says its unit.
// What the sheet claims is what the car does: its top speed, power and grip are measured against it in tests.

#include <vector>

#include "engine/storage/record.h"

namespace drive {

enum class DriveLayout { Front, Rear, AllWheel };

struct EngineSettings {
    float idleRpm = 900;                ///< rpm the engine holds with no load
    float peakTorque = 280;             ///< Nm at full throttle
    float peakTorqueRpm = 4000;         ///< rpm of the peak torque
    float maxRpm = 6800;                ///< rev limiter: fuel is cut above this
    float limiterHysteresisRpm = 250;   ///< fuel returns this far below the limiter
    float idleTorqueFraction = 0.55f;   ///< share of the peak torque at idle
    float limitTorqueFraction = 0.70f;  ///< share of the peak torque at the limiter
    float inertia = 0.22f;              ///< kg m², crank and flywheel
    float brakingTorque = 45;           ///< Nm of engine braking at the limiter with the throttle shut
    float nitroTorqueFactor = 0.4f;     ///< extra share of torque while nitro burns
    float nitroCapacity = 5;            ///< seconds of nitro in a full bottle
    float nitroRefillRate = 0.1f;       ///< bottles per second refilled while nitro is off
    bool electric = false;              ///< no clutch slip, no gears beyond the first, no nitro
    void Fields(engine::Record& r);
};

struct GearboxSettings {
    std::vector<float> ratios{3.30f, 2.05f, 1.45f, 1.12f, 0.93f, 0.80f};  ///< forward gears, first to top
    float reverseRatio = 3.30f;
    float finalDrive = 3.90f;
    float efficiency = 0.90f;  ///< share of engine torque that reaches the wheels
    bool automatic = true;
    float shiftUpRpm = 6300;     ///< the automatic shifts up above this
    float shiftDownRpm = 3000;   ///< and down below this (in the lower gear the rpm must stay under shiftUpRpm)
    float shiftTime = 0.22f;     ///< s with the clutch open during a shift
    float shiftHoldTime = 0.6f;  ///< s after a shift before the automatic may shift again
    float clutchTorque = 520;    ///< Nm the closed clutch carries
    float launchRpm = 3200;      ///< rpm at which the automatic clutch has fully closed from a standstill
    void Fields(engine::Record& r);
};

struct DriveSettings {
    DriveLayout layout = DriveLayout::Rear;
    float frontShare = 0.4f;         ///< all-wheel drive: share of torque to the front axle
    float differentialLock = 0.25f;  ///< 0 open .. 1 locked: how far each axle's wheels are pulled to one speed
    float maxSpeed = 230;            ///< km/h the sheet claims; the engine is governed to it
    /// 0..1: how firmly the drive is kept from spinning a driven tyre past the grip it has left after cornering.
    /// At 1 a floored throttle mid-corner pulls the car out rather than spinning it; at 0 the tyres are the driver's.
    float stabilityAssist = 1;
    void Fields(engine::Record& r);
};

struct BrakeSettings {
    float maxTorque = 5200;        ///< Nm over the whole car at full pedal
    float frontBias = 0.66f;       ///< share of brake torque on the front axle
    float handbrakeTorque = 3000;  ///< Nm on each rear wheel
    bool antiLock = true;          ///< the foot brake holds the wheels near their peak slip
    float holdSpeed = 0.6f;        ///< m/s: below this with no throttle the brakes hold the car still
    void Fields(engine::Record& r);
};

struct SteeringSettings {
    float lowSpeedAngle = 34;           ///< degrees of the front wheels at full lock, parked
    float highSpeedSteerAngle = 5;      ///< degrees at full lock at and above highSpeedSteerAtSpeed
    float highSpeedSteerAtSpeed = 130;  ///< km/h
    float steerSpeed = 4.5f;            ///< full-lock travels per second towards the input, parked
    float highSpeedSteerSpeed = 1.0f;   ///< the same at highSpeedSteerAtSpeed, falling evenly between
    float returnSpeed = 6;              ///< full-lock travels per second back to centre when let go
    float ackermann = 0.15f;            ///< extra share of angle on the inner wheel
    /// With `useSensitivity` the steering input is softened with speed: at `sensitivityFactor` km/h a full input
    /// asks for half the lock, at twice that for a third.
    bool useSensitivity = false;
    float sensitivityFactor = 45;  ///< km/h
    void Fields(engine::Record& r);
};

struct SuspensionSettings {
    float maxLength = 0.18f;               ///< m of travel below the mount
    float spring = 36000;                  ///< N/m per wheel
    float bumpRate = 0.6f;                 ///< scale of the bump (compression) damping
    float reboundRate = 1.0f;              ///< scale of the rebound (extension) damping
    float slowBump = 3200;                 ///< N s/m below bumpDivisionVelocity
    float fastBump = 1400;                 ///< N s/m above it
    float bumpDivisionVelocity = 0.15f;    ///< m/s
    float slowRebound = 4200;              ///< N s/m below reboundDivisionVelocity
    float fastRebound = 2000;              ///< N s/m above it
    float reboundDivisionVelocity = 0.2f;  ///< m/s
    float antiRollFront = 14000;           ///< N/m of left-right compression difference
    float antiRollRear = 9000;
    float loadRating = 3500;            ///< N: nominal tyre load; grip per newton falls above it
    float rollingResistanceTorque = 4;  ///< Nm per wheel on asphalt, whatever the load
    void Fields(engine::Record& r);
};

struct TyreSettings {
    float radius = 0.32f;                ///< m
    float width = 0.225f;                ///< m, for whoever draws skid marks
    float inertia = 1.3f;                ///< kg m² of wheel, tyre and brake disc
    float forwardGrip = 1.05f;           ///< friction coefficient along the tyre on asphalt
    float sideGrip = 1.0f;               ///< friction coefficient across it
    float frontGripScale = 1.0f;         ///< front axle grip, against the rear's
    float rearGripScale = 1.06f;         ///< a little more grip behind: the car understeers at the limit
    float forwardStiffness = 1;          ///< scale of the slope before the peak along the tyre
    float sideStiffness = 1;             ///< the same across
    float peakSlipRatio = 0.10f;         ///< longitudinal slip of the peak force
    float peakSlipAngle = 7;             ///< degrees of the peak side force
    float slideGripFraction = 0.78f;     ///< share of the peak left when sliding well past it
    float loadSensitivity = 0.12f;       ///< grip lost per unit of load above the rating
    float deflatedRadiusLoss = 0.13f;    ///< share of the radius lost when flat
    float deflatedGripFraction = 0.55f;  ///< share of grip left when flat
    void Fields(engine::Record& r);
};

struct BodySettings {
    float mass = 1400;              ///< kg
    float dragArea = 0.68f;         ///< m², drag coefficient times frontal area
    float downforceArea = 0.10f;    ///< m², lift coefficient times area pressing the car down
    float airDensity = 1.225f;      ///< kg/m³
    float yawStability = 0.35f;     ///< 0..1: how much of the yaw rate past what the tyres sustain is damped
    float steeringSensitivity = 1;  ///< scale of steering input
    void Fields(engine::Record& r);
};

/// Everything the car needs to drive.
struct CarSettings {
    EngineSettings engine;
    GearboxSettings gearbox;
    DriveSettings drive;
    BrakeSettings brakes;
    SteeringSettings steering;
    SuspensionSettings suspension;
    TyreSettings tyres;
    BodySettings body;
    void Fields(engine::Record& r);
};

/// The default four-door saloon: 1400 kg, 150 kW, rear drive, 230 km/h.
CarSettings DefaultSaloon();

/// The sheet with every figure the model divides by or steps with brought into a range it can drive with, and
/// anything not finite replaced by the saloon's figure: a broken sheet drives badly but never breaks the physics.
CarSettings Sanitised(CarSettings settings);

}  // namespace drive
