#pragma once

// The tank's drive as plain arithmetic: how the driver's pedals and steer become a drive, a brake and two track
// targets, and how a track's speed rate follows its target. `TankDriveControl` calls these every frame.

namespace tank {

/// What the driver asks this frame, each pedal already summed with its gamepad trigger and clamped.
struct DriverAsk {
    float throttle = 0;   ///< 0..1
    float brake = 0;      ///< 0..1
    float handbrake = 0;  ///< 0..1
    float steer = 0;      ///< -1..1, already smoothed
};

/// What the hull does with it.
struct TrackCommand {
    float drive = 0;            ///< -1..1, + forward
    float activeBrake = 0;      ///< 0..1 of foot brake
    bool braking = false;       ///< brakes or handbrake act: no pivot, no coasting turn
    bool pivot = false;         ///< turning on the spot
    bool coasting = false;      ///< turning while rolling without drive
    float left = 0, right = 0;  ///< track targets, -1..1
    bool stop = true;           ///< no command at all
};

/// The drive, brake and track targets of a frame. `forwardSpeed` is the hull's velocity along its nose (m/s),
/// `speed` its whole speed at the last physics step; `deadZone` the dead zone of every command and `pivotSpeed` the
/// speed that separates standing from moving.
TrackCommand Command(const DriverAsk& ask, float forwardSpeed, float speed, float deadZone, float pivotSpeed);

/// The pedals handed to the car controller for a command: throttle and brake, 0..1.
struct Pedals {
    float throttle = 0;
    float brake = 0;
};
Pedals PedalsFor(const TrackCommand& command, float deadZone);

/// A track's speed rate moved toward its target over `dt` seconds, at `accelerate` or `decelerate` rates per
/// second (1 / the times), ten times the deceleration while braking or reversing. `crossedZero` is set when the rate
/// passed zero toward a target of the other sign, which starts the hold on reversing.
struct RateStep {
    float rate = 0;
    bool crossedZero = false;
};
RateStep StepTrackRate(float rate, float target, bool braking, float accelerate, float decelerate, float dt);

/// Whether two targets are equal to single precision: within 1e-6 of the larger, or within eight of the smallest
/// positive float.
bool NearlyEqual(float a, float b);

}  // namespace tank
