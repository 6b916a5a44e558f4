// The kit car's wheels and body: grip shaping, brakes with ABS, torque split, steering, resistances and body forces.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/car/kit_input.h"

namespace {

constexpr float kTau = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// Caps the forward stiffness target. For the side grip it caps the term before the ground's
// friction is multiplied in.
constexpr float kMaxFrictionStiffness = 5;
constexpr float kForwardGripRate = 0.05f;  ///< share of the way to its target the forward grip moves each step
// The same share for the sideways grip: after seven steps a little under half of the gap is left
// (0.9^7 is about 0.48).
constexpr float kSideGripRate = 0.1f;
/// m/s of forward speed below which the ABS counts the car as standing: the slip ratio has no meaning there.
constexpr float kAbsStandstill = 0.1f;
constexpr float kSteerAlignDegrees = 3;  ///< how far the steered direction must differ from the nose to count
// Angular drag aimed at while the car rolls backwards.
constexpr float kReverseDamping = 2;
// Share of the way to its target that the angular drag moves on each AddForces call.
constexpr float kDampingRate = 0.1f;
constexpr float kYawSpeedLimit = 20;  ///< m/s beyond which the yaw help grows no more
// Share of the way to the wanted yaw that currentYTorque moves on each call.
constexpr float kYawRate = 0.4f;
constexpr double kBumpInterval = 0.01;  ///< s of real time between two bump sounds

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// The signed angle, in degrees, about `axis` from `from` to `to`.
float SignedAngle(engine::Vec3 from, engine::Vec3 to, engine::Vec3 axis) {
    const float fromLength = glm::length(from), toLength = glm::length(to);
    // A car at rest has no direction of travel; returning 0 avoids dividing by a zero length.
    if (fromLength <= 1e-5f || toLength <= 1e-5f) return 0;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / (fromLength * toLength), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kRadToDeg;
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

// Zero counts as positive, so straight steering has the same sign as a positive angle.
float SignOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// The front share of torque and brakes for wheels 0 and 1, the rear share for 2 and 3.
float AxleShare(int wheel, float rearShare) { return wheel > 1 ? rearShare : 1 - rearShare; }

}  // namespace

// Starts from the wheel's current curve and moves its stiffness part of the way to a target.
// ApplyTorques writes the result back, so the approach builds up over the steps; calling this
// without storing the result changes nothing.
engine::WheelFrictionCurve KitCarController::GetFrictionCurve(int index, Enums::FrictionType type,
                                                              const engine::PhysicsMaterial& pm) const {
    const engine::WheelCollider& wheel = wheelProperties.Wheel(index);
    const SkidData& skid = wheelProperties.skidData;
    const float sf = pm.staticFriction, df = pm.dynamicFriction;
    const float a = std::abs(skid.avg);
    const auto i = static_cast<size_t>(index);
    if (type == Enums::FrictionType::Forward) {
        engine::WheelFrictionCurve curve = wheel.forwardFriction;
        // The friction factor slides from static to dynamic as the skid grows. With skid 0.5,
        // static 1, dynamic 0.8, multiplier 1 and base stiffness 1, the target is 0.5 * 4 * 0.9 +
        // 1 = 2.8; a current stiffness of 1 then moves by 0.05 * 1.8 to 1.09.
        const float target = std::clamp(a * ForwardFrictionMultiplier * 4 * (sf + std::min(a, 1.0f) * (df - sf)) +
                                            wheelProperties.ForwardStiffness[i],
                                        0.0f, kMaxFrictionStiffness);
        curve.stiffness += (target - curve.stiffness) * kForwardGripRate;
        return curve;
    }
    engine::WheelFrictionCurve curve = wheel.sidewaysFriction;
    // Speed as a share of RpmBasedMaxSpeed: 0 at rest, 1 at that speed. The logarithm below lets
    // side grip grow quickly at first and more slowly later.
    const float x = std::abs(localVelocity.z / RpmBasedMaxSpeed);
    float b = std::log10(x + 1) * CDownForce * 4;
    // Only the rear wheels lose side grip to the skid, so a skidding car tends to swing its tail
    // out.
    if (index > 1) b -= a * ForwardSkidEffectToSideFriction;
    const float target = (sf + std::min(std::abs(skid.hitSideSlip[i]), 1.0f) * (df - sf)) *
                         std::clamp(b + wheelProperties.SideStiffness[i], 0.0f, kMaxFrictionStiffness);
    curve.stiffness += (target - curve.stiffness) * kSideGripRate;
    // Set outright from the curve, unlike the stiffness, which is eased.
    curve.extremumSlip = ExtremumSlipRate.Evaluate(x);
    return curve;
}

// Remembers the torque it returned for each wheel in skidData.bt and works onward from it, so it
// should run once per wheel and step. The demand must not be negative, as it is the upper bound of
// the final clamp.
float KitCarController::BrakeTorqueWithAbs(int index, float demand) {
    const auto i = static_cast<size_t>(index);
    float& memory = wheelProperties.skidData.bt[i];
    // Releasing the brakes clears the memory, so the next braking with ABS builds up from 0.
    if (ActiveBrakeRate <= 0) return memory = 0;
    if (!ABS || CarDirection != Enums::CarDirection::Forward) return memory = demand;
    const engine::WheelCollider& wheel = wheelProperties.Wheel(index);
    const engine::WheelFrictionCurve& curve = wheel.forwardFriction;
    // The formula below needs extremumValue above asymptoteValue, or it divides by zero or turns
    // negative. For slips 0.4 and 0.8 with values 1 and 0.5, s0 is 0.4 + 0.4 * 1 / 0.5 = 1.2.
    const float xs = curve.extremumSlip, xv = curve.extremumValue, as = curve.asymptoteSlip, av = curve.asymptoteValue;
    // Where the falling part of the curve would reach no grip: the most slip the ABS reckons with.
    const float s0 = xs + (as - xs) * xv / (xv - av);
    float slip = 0;
    // Slip compares the tyre's surface speed with the car's. A 0.3 m wheel at 318.3 rpm runs at 10
    // m/s, so at 20 m/s the slip is 0.5; a locked wheel gives 1. A wheel turning faster than the
    // car gives a negative slip, clamped to 0.
    if (std::abs(localVelocity.z) > kAbsStandstill)
        slip = 1 - (kTau * wheel.radius * wheel.Rpm() / 60) / localVelocity.z;
    slip = std::clamp(slip, 0.0f, s0);
    const float previous = memory;
    float next, hold;
    if (slip <= xs) {
        // The rise is the whole demand at no slip and shrinks to nothing at the curve's peak: a
        // slip of 0.1 with the peak at 0.4 adds 75% of the demand.
        next = previous + demand * (1 - slip / xs);
        hold = 1 - ABSAggressivness;
    } else {
        next = previous - demand * (1 - (slip - xs) / (s0 - xs));
        hold = ABSAggressivness;
    }
    // Hold is the share of the step taken back: 0 takes it whole, 1 keeps the previous torque.
    // From 1000 towards 1600 with a hold of 0.25 the result is 1450.
    next += (previous - next) * Clamp01(hold);
    return memory = std::clamp(next, 0.0f, demand);
}

// Sets brake and motor torque for each wheel. In Idle and LaunchControl the continue goes straight
// on to the next wheel, so grip shaping, ABS and the torque split run only in ReadyToGo.
void KitCarController::ApplyTorques() {
    wheelTork = GetTork(soundRpm, Enums::TorqueType::Wheel);
    for (int index = 0; index < kKitWheelCount; ++index) {
        engine::WheelCollider& wheel = wheelProperties.Wheel(index);
        const auto i = static_cast<size_t>(index);
        switch (LaunchControlMode) {
            case Enums::LaunchControlMode::Idle:
                wheel.brakeTorque = ActiveBrakeRate * MaxBrakeTorque;
                wheel.motorTorque = 0;
                continue;
            case Enums::LaunchControlMode::LaunchControl:
                wheel.brakeTorque = MaxBrakeTorque;
                // Without a powered wheel the torque is 0 instead of a division by zero.
                wheel.motorTorque =
                    wheelProperties.poweredWheelCount > 0 ? wheelTork / wheelProperties.poweredWheelCount : 0;
                continue;
            case Enums::LaunchControlMode::ReadyToGo:
                break;
        }
        engine::WheelHit hit;
        if (wheel.GetGroundHit(hit) && hit.collider) {
            const engine::PhysicsMaterial& ground = hit.collider->Material();
            wheel.forwardFriction = GetFrictionCurve(index, Enums::FrictionType::Forward, ground);
            wheel.sidewaysFriction = GetFrictionCurve(index, Enums::FrictionType::Side, ground);
        } else {
            // A wheel off the ground gets its stored base stiffness back at once, so after landing
            // the shaping starts from there and not from the last ground's grip.
            wheel.forwardFriction.stiffness = wheelProperties.ForwardStiffness[i];
            wheel.sidewaysFriction.stiffness = wheelProperties.SideStiffness[i];
        }
        const float share = AxleShare(index, PowerDistributionRate);
        // The factors come to twice the share, so an even split leaves the torque unchanged. With
        // PowerDistributionRate 0.6 the front wheels get 0.8 of it and the rear wheels 1.2. The
        // ABS memory holds the torque before this scaling.
        wheel.brakeTorque = BrakeTorqueWithAbs(index, MaxBrakeTorque * ActiveBrakeRate) * 4 * share * 0.5f;
        float motor = 0;
        if (Throttle > 0 && wheelProperties.isPowered[i]) {
            // The share is halved between the two wheels of an axle: 1000 with a rear share of 0.6
            // gives 300 to each powered rear wheel and 200 to each powered front wheel.
            motor = GetTork(EngineRpm, Enums::TorqueType::Wheel);
            if (localVelocity.z < -MinSleepVelocity) motor *= 1 - innerForce.Evaluate(EngineRpm / MaxEngineRpm);
            motor *= share * 0.5f;
        }
        wheel.motorTorque = motor;
    }
}

void KitCarController::CalculateSteerAngles() {
    // Turns the two front wheels by different angles about a common turning centre. With axles 2.5
    // m apart, wheels 1.5 m apart and 20 degrees of steering, l / t is 6.87 m: wheel 0, on the
    // outside, gets about 18.2 degrees and wheel 1 about 22.2. Steering the other way swaps the
    // roles.
    const float l = wheelProperties.AxleDistance, w = wheelProperties.WheelDistance;
    const float t = std::tan(steering * kDegToRad);
    // With no steering l / t is infinite and both angles come out 0.
    wheelProperties.Wheel(0).steerAngle = std::atan(l / (w / 2 + l / t)) * kRadToDeg;
    wheelProperties.Wheel(1).steerAngle = std::atan(l / (l / t - w / 2)) * kRadToDeg;
    for (size_t i = 0; i < kKitWheelCount; ++i) {
        engine::Vec3 position;
        engine::Quat rotation;
        wheelProperties.wheelColliders[i]->GetWorldPose(position, rotation);
        if (engine::Transform* tyre = wheelProperties.TireMeshes[i].Get()) {
            tyre->SetPosition(position);
            tyre->SetRotation(rotation);
        }
        // The brake follows the wheel's position only, so it does not spin with the tyre.
        if (engine::Transform* brake = wheelProperties.BrakeMeshes[i].Get()) brake->SetPosition(position);
    }
}

// Takes a sudden shortening between a wheel's contact point and its own position as a bump, and
// records it by stamping bumpSoundLastUpdateTime.
void KitCarController::DetectBumps() {
    for (size_t i = 0; i < kKitWheelCount; ++i) {
        engine::WheelHit hit;
        const engine::WheelCollider& wheel = *wheelProperties.wheelColliders[i];
        // A wheel in the air keeps its last distance, so the landing is compared with the last
        // contact before it.
        if (!wheel.GetGroundHit(hit)) continue;
        const float d = glm::distance(hit.point, wheel.Owner().Position());
        const double now = engine::Time::Unscaled();
        // With a last distance of 0.40, a new one of 0.33 and a sensitivity of 0.05, the drop of
        // 0.07 counts.
        if (wheelProperties.lastContactPosition[i] - d > TireBumpSoundSensitivity &&
            now - bumpSoundLastUpdateTime > kBumpInterval)
            bumpSoundLastUpdateTime = now;
        wheelProperties.lastContactPosition[i] = d;
    }
}

// Works out the resistances and the down force that AddForces applies, from the localVelocity that
// AddForces refreshes, and fills the telemetry record.
void KitCarController::CalculateDynamicData() {
    const float v = glm::length(localVelocity);
    airResistance = cDrag * 0.5f * crosSection * v * v;
    // Kept as a magnitude; AddForces picks the direction from the way the car rolls.
    rollingResistance = std::abs(cWheel * massOfCar * accelerationOfGravity * wheelRpm);
    innerResistance = innerForce.Evaluate(EngineRpm / MaxEngineRpm);
    downForce = CDownForce * v * v * 0.25f;
    // The engine's inner resistance is left out of this total and reported separately.
    totalResistance = airResistance + rollingResistance;
    // The names are appended wheel by wheel below, so the string must start empty or it would grow
    // on every call.
    DynamicData.WheelMaterials.clear();
    bool anyDown = false;
    for (size_t i = 0; i < kKitWheelCount; ++i) {
        const engine::WheelCollider& wheel = *wheelProperties.wheelColliders[i];
        DynamicData.WheelsRpm[i] = wheel.Rpm();
        DynamicData.WheelsMotorTorque[i] = wheel.motorTorque;
        DynamicData.WheelsBrakeTorque[i] = wheel.brakeTorque;
        if (wheel.GetGroundHit(DynamicData.WheelHits[i])) anyDown = true;
        if (const GroundMaterial* ground = wheelProperties.skidData.wheelsMaterial[i])
            DynamicData.WheelMaterials += ground->PhysicMaterial.name + "/";
    }
    // In the air only when no wheel touches: one wheel lifted over a kerb is no flight.
    isCarOnAir = !anyDown;
    DynamicData.LocalVelocity = localVelocity;
    DynamicData.PowerHP = GetEngineHp(soundRpm);
    // Horsepower to kilowatts: 200 becomes 149.
    DynamicData.PowerKw = DynamicData.PowerHP * 0.745f;
    DynamicData.EngineTorque = GetTork(soundRpm, Enums::TorqueType::Engine);
    DynamicData.maxEngineTorque = MaxTorque;
    DynamicData.maxEngineRpm = MaxEngineRpm;
    DynamicData.EngineRpm = EngineRpm;
    DynamicData.Speed = localVelocity;
    DynamicData.Position = &rb->Owner();
    DynamicData.Rotation = rb->Rotation();
    DynamicData.CurrenShift = currentGear;
    DynamicData.IsCarOnAir = isCarOnAir;
    DynamicData.ClutchRate = CR;
    DynamicData.DownForce = downForce;
    DynamicData.AirFriction = airResistance;
    DynamicData.RollingResistance = rollingResistance;
    DynamicData.InnerResistance = innerResistance;
    DynamicData.ForwardSkid = wheelProperties.skidData.forwAvg;
    DynamicData.SideSkid = wheelProperties.skidData.sideAvg;
    const GroundMaterial* main = wheelProperties.skidData.mainMaterial;
    DynamicData.SkidMaterial = main ? main->PhysicMaterial.name : std::string();
    DynamicData.Throttle = Throttle;
}

void KitCarController::AddForces() {
    engine::RigidBody& body = *rb.Get();
    const engine::Transform& car = Owner();
    // Brings the world velocity into the car's own axes, where z is forward. The signs and speed
    // limits below rely on it.
    localVelocity = car.InverseTransformDirection(body.Velocity());
    // Air and rolling resistance hold the car back whichever way it rolls.
    const float against = localVelocity.z > 0 ? -1.0f : localVelocity.z < 0 ? 1.0f : 0.0f;
    body.AddRelativeForce({0, 0, against * totalResistance});
    body.AddRelativeForce({0, -downForce, 0});
    if (!isCarOnAir) body.AddRelativeForce(-car.Up() * VerticleForceMultiplier * body.Mass());
    if (Throttle > 0 && LaunchControlMode == Enums::LaunchControlMode::LaunchControl && !isCarOnAir && LaunchControlGO)
        body.AddForceAtPosition({0, -body.Mass() * LaunchControlTorque, 0}, LaunchControlGO->Position());
    const engine::Vec3 up = car.Up(), forward = car.Forward();
    // Alpha is how far the direction of travel lies off the nose; beta, below, is the steering
    // angle measured back to the nose.
    const float alpha = SignedAngle(forward, body.Velocity(), up);
    const engine::Vec3 steered = glm::angleAxis(steering * kDegToRad, up) * forward;
    const float beta = SignedAngle(steered, forward, up);
    float target;
    // True when the wheels are steered to the side the car is sliding towards. The drag then
    // follows the side skid: BodyInertia 0.5 and a skid of 0.4 aim at 6, while plain driving at 30
    // m/s or more aims at 2.
    if (SignOf(steering) == SignOf(alpha) && std::abs(beta) > kSteerAlignDegrees && localVelocity.z > 0 && !isCarOnAir)
        target = BodyInertia * std::abs(wheelProperties.skidData.sideAvg) * 30;
    else if (localVelocity.z < 0)
        target = kReverseDamping;
    else
        target = std::min(localVelocity.z, 30.0f) * BodyInertia * 4 / 30;
    // From a drag of 1 with a target of 6, one call gives 1.5.
    body.SetAngularDrag(std::max(0.0f, body.AngularDrag() + (target - body.AngularDrag()) * kDampingRate));
    if (isCarOnAir) {
        // Cleared so that the yaw help builds up from zero after landing instead of resuming at
        // its old strength.
        currentYTorque = 0;
        return;
    }
    // The sign follows the speed, so reversing turns the help round. Full input at 30 m/s is
    // limited to 20 * 0.5 = 10, and from rest currentYTorque reaches 4 and then 6.4 in two calls.
    const float yaw = KitInput::Horizontal() * std::clamp(localVelocity.z, -kYawSpeedLimit, kYawSpeedLimit) * 0.5f;
    currentYTorque += (yaw - currentYTorque) * kYawRate;
    body.AddRelativeTorque({0, currentYTorque, 0}, engine::ForceMode::Acceleration);
}
