/*
 * Turns the driver's pedals and steer into track targets, pedals for the car controller and a yaw
 * rate for the hull. A frame reads the driver, or clears the command when control is off, then
 * steps the track rates towards their targets. A physics step measures speed, parks or releases
 * the hull, damps its yaw and applies the assists and the turning. The halves share fields: the
 * frame writes the stop, pivot, coasting and steer state that physics acts on, and physics writes
 * `Current_Velocity`, by which the next frame tells standing from moving.
 */
#include "game/special/tank/tank_drive_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/special/angles.h"
#include "game/special/tank/turret_rotator.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

using engine::Vec3;

namespace {
constexpr float kAntiSpin = 0.9f;       ///< share of the yaw rate a hull keeps per step unless it pivots
constexpr float kStandingSlide = 0.9f;  ///< share of the sideways and forward slide kept with the tracks still
constexpr float kSyncRate = 40;         ///< per second: how fast the track rates fall to the hull's real speed
constexpr float kSyncLevelPitch = 5;    ///< degrees: rates are synchronised only on nearly level ground
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
}  // namespace

void TankDriveControl::SetRotationActive(bool isTurretRotationEnabled) {
    if (TurretRotator* turret = _turretRotator.Get()) turret->SetRotationActive(isTurretRotationEnabled);
}

void TankDriveControl::OnCreate() {
    if (!_carController)
        if (drive::CarController* car = Owner().GetInParent<drive::CarController>()) _carController = car;
    // The tank reads the driver itself: the controller only takes what the tracks hand it.
    if (drive::CarController* car = _carController.Get()) car->externalInput = true;
}

void TankDriveControl::OnStart() {
    body_ = Owner().Get<engine::RigidBody>();
    if (!body_)
        if (engine::RigidBody* body = Owner().GetInParent<engine::RigidBody>()) body_ = body;
    if (Acceleration_Flag) {
        // Times become rates per second: 4 s gives 0.25 and 0.1 s gives 10. They are worked out
        // just here, so the flag and both times have to be set before the start.
        acceleRate_ = 1 / Acceleration_Time;
        deceleRate_ = 1 / Deceleration_Time;
    }
    if (Use_Downforce && Downforce_Curve.keys.size() < 2) {
        engine::Log::Warning(kCurveWarning);
        Downforce_Curve = SpeedCurve::Linear();
    }
    // `Speed_Rate` reads this curve on every frame, with the flag or without: a tank left without one gets the
    // straight line, and says so.
    if (Acceleration_Curve.keys.size() < 2) {
        engine::Log::Warning(kCurveWarning);
        Acceleration_Curve = SpeedCurve::Linear();
    }
    if (drive::CarController* car = _carController.Get()) {
        // The controller's own list comes first, and its children are searched when that list is
        // empty. `AnyWheelGrounded` reads this copy, so wheels fitted later do not count as ground
        // contact.
        wheels_ = car->wheels;
        if (wheels_.empty())
            for (drive::CarWheel* wheel : car->Owner().GetAllInChildren<drive::CarWheel>(true))
                wheels_.emplace_back(wheel);
    }
    if (_disableVehicleWheelSteering) DisableWheelSteering();
}

// The done flag is raised once some wheels were found, so `OnFrame` keeps calling this until the
// controller has them. After that the wheels are left alone.
void TankDriveControl::DisableWheelSteering() {
    drive::CarController* car = _carController.Get();
    if (wheelSteeringDisabled_ || !car) return;
    std::vector<drive::CarWheel*> wheels;
    for (const auto& wheel : car->wheels)
        if (wheel) wheels.push_back(wheel.Get());
    if (wheels.empty()) wheels = car->Owner().GetAllInChildren<drive::CarWheel>(true);
    if (wheels.empty()) return;  // next frame
    for (drive::CarWheel* wheel : wheels) {
        wheel->canSteer = false;
        wheel->steerMultiplier = 0;
    }
    wheelSteeringDisabled_ = true;
}

// With zero targets and the brake applied, `StepTrackRates` brings the tracks to rest. Clearing
// the steer also stops `TurnHull` and makes the smoothing start from 0 when control returns.
void TankDriveControl::ResetCommand() {
    Stop_Flag = true;
    Apply_Brake = true;
    Pivot_Turn_Flag = currentPivotTurn_ = currentCoastingTurn_ = false;
    L_Input_Rate = R_Input_Rate = 0;
    currentSteerInput_ = 0;
}

void TankDriveControl::ReadInput(drive::CarController& car) {
    const drive::CarInput asked = car.DriverInput();
    // The game's gamepad reaches the driver's input through the controller; no trigger is kept apart from it.
    tank::DriverAsk ask{.throttle = std::clamp(asked.throttle, 0.0f, 1.0f),
                        .brake = std::clamp(asked.brake, 0.0f, 1.0f),
                        .handbrake = std::clamp(asked.handbrake, 0.0f, 1.0f)};
    // A NaN would pass through the clamp and then stay in `currentSteerInput_`, because each
    // smoothed value is built on the last.
    const float rawSteer = std::clamp(std::isfinite(asked.steer) ? asked.steer : 0.0f, -1.0f, 1.0f);
    float steer = rawSteer;
    // Moves a share of the remaining gap per frame: at factor 15 and 1/60 s the share is 0.25, so
    // full steer from 0 goes 0.25, then about 0.44. The clamp keeps a long frame from overshooting
    // the asked value.
    if (_useSteeringSensitivity)
        steer = currentSteerInput_ + (rawSteer - currentSteerInput_) *
                                         std::clamp(engine::Time::Delta() * _steeringSensitivityFactor, 0.0f, 1.0f);
    ask.steer = steer;
    // The signed speed along the nose decides whether the brake pedal brakes or reverses, while
    // the unsigned `Current_Velocity` separates a pivot from a coasting turn.
    float forwardSpeed = 0;
    if (engine::RigidBody* body = body_.Get()) forwardSpeed = glm::dot(body->Velocity(), body->Owner().Forward());
    const tank::TrackCommand command =
        tank::Command(ask, forwardSpeed, Current_Velocity, _inputDeadZone, _movingPivotSpeedThreshold);
    // The left rate is stored negated, and `StepTrackRates` negates it back. Both places have to
    // change together.
    L_Input_Rate = -command.left;
    R_Input_Rate = command.right;
    Stop_Flag = command.stop;
    Pivot_Turn_Flag = currentPivotTurn_ = command.pivot;
    currentCoastingTurn_ = command.coasting;
    Apply_Brake = command.braking;
    currentSteerInput_ = steer;

    // Inside the dead zone neither call is made, so braking or rolling keeps the last direction. A
    // brake pedal at 0.6 on a standing hull gives drive -0.6, which becomes direction -1 with
    // throttle 0.6.
    if (command.drive < -_inputDeadZone) car.SetDirection(-1);
    if (command.drive > _inputDeadZone) car.SetDirection(1);
    const tank::Pedals pedals = tank::PedalsFor(command, _inputDeadZone);
    car.input.throttle = pedals.throttle;
    car.input.brake = pedals.brake;
    car.input.steer = 0;
    car.input.handbrake = ask.handbrake;
    car.input.nitro = asked.nitro;
    // A gear request already waiting on the controller's input is kept, not overwritten by a frame
    // without one.
    car.input.gearUp = car.input.gearUp || asked.gearUp;
    car.input.gearDown = car.input.gearDown || asked.gearDown;
}

void TankDriveControl::SyncSpeedRates() {
    engine::RigidBody* body = body_.Get();
    if (Stop_Flag || Pivot_Turn_Flag || !body || !(Max_Speed > 0)) return;
    const float actual = Current_Velocity / Max_Speed;
    const float pitch = special::DeltaDegrees(body->Owner().EulerAngles().x, 0);
    // Acts when the commanded rate runs ahead of the real one by more than the tolerance. With
    // `Speed_Rate` 0.8 and 2 m/s of 8, the gap is 0.8 - 0.25 = 0.55, above 0.2. `Speed_Rate` is
    // still the previous frame's value here.
    if (Speed_Rate * Actual_Speed_Offset_Rate - actual <= Actual_Speed_Tolerance_Rate ||
        std::fabs(pitch) >= kSyncLevelPitch)
        return;
    const float step = kSyncRate * engine::Time::Delta();
    // Pulls the size of a rate towards the real speed and keeps its sign, since the real speed
    // carries none. A rate of 0 stays 0.
    auto pull = [&](float& rate) {
        if (rate > 0) rate = rate > actual ? std::max(actual, rate - step) : std::min(actual, rate + step);
        if (rate < 0) rate = rate < -actual ? std::min(-actual, rate + step) : std::max(-actual, rate - step);
    };
    pull(leftSpeedRate_);
    pull(rightSpeedRate_);
}

void TankDriveControl::StepTrackRates() {
    const float leftTarget = -L_Input_Rate, rightTarget = R_Input_Rate;
    if (!Acceleration_Flag) {
        leftSpeedRate_ = leftTarget;
        rightSpeedRate_ = rightTarget;
    } else {
        if (Sync_Speed_Rate) SyncSpeedRates();
        // The hold is shared: one track crossing zero pins both at 0 until the lag has passed. It
        // is counted before the tracks step, so they move again in the frame in which it ends.
        if (switchDirectionHold_) {
            switchDirectionTime_ += engine::Time::Delta();
            if (switchDirectionTime_ >= Switch_Direction_Lag) switchDirectionHold_ = false;
        }
        auto step = [&](float& rate, float target) {
            if (switchDirectionHold_) {
                rate = 0;
                return;
            }
            tank::RateStep moved =
                tank::StepTrackRate(rate, target, Apply_Brake, acceleRate_, deceleRate_, engine::Time::Delta());
            rate = moved.rate;
            if (moved.crossedZero) {
                switchDirectionHold_ = true;
                switchDirectionTime_ = 0;
            }
        };
        step(leftSpeedRate_, leftTarget);
        step(rightSpeedRate_, rightTarget);
        // Equal targets mean straight driving, so rates left apart by an earlier turn are
        // averaged: 0.4 and 0.6 both become 0.5.
        if (!Stop_Flag && tank::NearlyEqual(leftTarget, rightTarget))
            leftSpeedRate_ = rightSpeedRate_ = (leftSpeedRate_ + rightSpeedRate_) / 2;
    }
    Speed_Rate = Acceleration_Curve.Evaluate(std::max(std::fabs(leftSpeedRate_), std::fabs(rightSpeedRate_)));
    if (Pivot_Turn_Flag) Speed_Rate = std::clamp(Speed_Rate, 0.0f, Pivot_Turn_Rate);
}

void TankDriveControl::OnFrame() {
    if (_disableVehicleWheelSteering && !wheelSteeringDisabled_) DisableWheelSteering();
    drive::CarController* car = _carController.Get();
    if (car && car->canControl) {
        ReadInput(*car);
    } else {
        if (car) car->input = {.brake = 0, .handbrake = 1};
        ResetCommand();
    }
    StepTrackRates();
}

// Empty references are skipped, and without wheels the answer is false, which makes
// `OnPhysicsStep` do nothing.
bool TankDriveControl::AnyWheelGrounded() const {
    for (const auto& wheel : wheels_)
        if (wheel && wheel->Grounded()) return true;
    return false;
}

void TankDriveControl::ParkingBrake(engine::RigidBody& body) {
    const float spin = glm::length(body.AngularVelocity());
    auto release = [&] {
        Parking_Brake = false;
        body.SetConstraints(engine::FreezeNone);
    };
    // Parking needs no command and both speeds below their limits; a command or either speed above
    // its limit releases it. At exactly a limit the state stays as it is.
    if (Stop_Flag && !Parking_Brake) {
        if (Current_Velocity < Parking_Brake_Velocity && spin < Parking_Brake_Angular_Velocity) {
            Parking_Brake = true;
            // Height, pitch and roll stay free, so the parked hull can still settle on its wheels.
            body.SetConstraints(engine::FreezePositionX | engine::FreezePositionZ | engine::FreezeRotationY);
            leftSpeedRate_ = rightSpeedRate_ = 0;
        }
    } else if (Stop_Flag && Parking_Brake) {
        if (Current_Velocity > Parking_Brake_Velocity || spin > Parking_Brake_Angular_Velocity) release();
    } else if (Parking_Brake) {
        release();
    }
}

void TankDriveControl::AntiSlip(engine::RigidBody& body) {
    const engine::Transform& hull = body.Owner();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(hull.Position(), -hull.Up(), hit, Ray_Distance, AntiSlip_Layer_Mask)) return;
    Vec3 velocity = body.Velocity();
    // With the tracks still, the slide fades geometrically: 1 m/s becomes 0.9, then 0.81. The
    // vertical part is left to gravity and suspension.
    if (Speed_Rate == 0) {
        body.SetVelocity({velocity.x * kStandingSlide, velocity.y, velocity.z * kStandingSlide});
        return;
    }
    const float sign = glm::dot(velocity, hull.Forward()) < 0 ? -1.0f : 1.0f;
    // The whole speed is redirected along the nose, backwards if the hull already rolls that way,
    // so sideways slide turns into travel without changing the target speed.
    const Vec3 wanted = hull.Forward() * (Current_Velocity * sign);
    // Correction weakens with speed: at 4 of 8 m/s it is 32 - 30 * 0.5 = 17 m/s per second, or
    // 0.34 m/s in a 0.02 s step.
    const float rate = AntiSlip_Max_Speed +
                       (AntiSlip_Min_Speed - AntiSlip_Max_Speed) * std::clamp(Current_Velocity / Max_Speed, 0.0f, 1.0f);
    const Vec3 gap = wanted - velocity;
    const float most = rate * engine::Time::Delta(), length = glm::length(gap);
    body.SetVelocity(length <= most || length == 0 ? wanted : velocity + gap * (most / length));
}

void TankDriveControl::TurnHull(engine::RigidBody& body) {
    if (!(std::fabs(currentSteerInput_) > _inputDeadZone)) return;
    const float rate = currentPivotTurn_      ? _pivotTurnTorque
                       : currentCoastingTurn_ ? _coastingTurnTorque
                                              : _movingTurnTorque;
    // A pivot at full steer wants 12 degrees per second, about 0.21 rad/s. At a yaw rate of 0.1
    // and sensitivity 1 the correction is about 0.11.
    const float target = glm::radians(currentSteerInput_ * rate);
    // Measuring and correcting about the hull's own up axis keeps the turn in the hull's plane on
    // a slope and leaves its pitch and roll rates alone.
    const Vec3 up = body.Owner().Up();
    const float yawRate = glm::dot(body.AngularVelocity(), up);
    const float correction = std::clamp((target - yawRate) * std::clamp(_turnTorqueSensitivity, 0.0f, 1.0f),
                                        -_maxAngularVelocityCorrection, _maxAngularVelocityCorrection);
    if (std::fabs(correction) > kTiny) body.SetAngularVelocity(body.AngularVelocity() + up * correction);
}

void TankDriveControl::OnPhysicsStep() {
    drive::CarController* car = _carController.Get();
    engine::RigidBody* body = body_.Get();
    if (!car || !body || !car->canControl || !car->EngineRunning() || !AnyWheelGrounded()) return;
    // Measured first, because parking, anti-slip and downforce all read it in this same step.
    Current_Velocity = glm::length(body->Velocity());
    ParkingBrake(*body);
    if (!currentPivotTurn_) {
        Vec3 spin = body->AngularVelocity();
        spin.y *= kAntiSpin;
        body->SetAngularVelocity(spin);
    }
    if (Use_AntiSlip) AntiSlip(*body);
    if (Use_Downforce && Max_Speed > 0)
        body->AddForce(-body->Owner().Up() * (Downforce * Downforce_Curve.Evaluate(Current_Velocity / Max_Speed)));
    // Runs after the yaw damping, so the correction is worked out from the damped rate and makes
    // up for what was taken.
    TurnHull(*body);
}
