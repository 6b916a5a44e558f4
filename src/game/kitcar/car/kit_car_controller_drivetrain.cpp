// The kit car's engine, clutch and gearbox.

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

constexpr float kLockUpShare = 0.95f;         ///< wheel-driven rpm, as a share of engine rpm, at which the clutch locks
constexpr float kClutchCatchRate = 0.1f;      ///< how fast the automatic clutch closes on the rpm gap
constexpr float kAirRevRate = 0.1f;           ///< share of the free rpm an airborne engine takes each step
constexpr float kSoundRpmRate = 0.1f;         ///< share of the way the sound rpm follows each step
constexpr float kLimiterShare = 0.95f;        ///< share of the highest rpm where the limiter stutters
constexpr float kFixedCircumference = 2.08f;  ///< m: the gearbox's road speed is measured on this tyre

}  // namespace

// Scales with `Throttle`, so a released pedal gives 0. Half throttle, a curve value of 0.8, a
// power of 1000 and a multiplier of 1 give 400.
float KitCarController::GetEngineHp(float rpm) const {
    return Throttle * HPMultiplier * MaxEnginePower * std::abs(HpCurve.Evaluate(rpm / MaxEngineRpm));
}

// For any type but `Engine` the result also carries the clutch and the overall ratio: it is 0 with
// the clutch open and turns negative in reverse. `rpm` must not be 0.
float KitCarController::GetTork(float rpm, Enums::TorqueType torqueType) const {
    const float efficiency = GasPedalEfficiency.Evaluate(rpm / MaxEngineRpm);
    const float k = torqueType == Enums::TorqueType::Engine ? efficiency : CR * GearRate * efficiency;
    return GetEngineHp(rpm) * (k * TorkMultiplier * kKitPowerToTorque) / rpm;
}

// Absolute values keep wheels that turn in opposite directions from cancelling out.
void KitCarController::CalculatePoweredWheelsAvgRpm() {
    float sum = 0;
    for (size_t i = 0; i < kKitWheelCount; ++i)
        if (wheelProperties.isPowered[i]) sum += std::abs(wheelProperties.wheelColliders[i]->Rpm());
    wheelRpm = wheelProperties.poweredWheelCount > 0 ? sum / wheelProperties.poweredWheelCount : 0;
}

// Picks this step's engine rpm and clutch target by launch mode, then applies the torques. Only
// `TargetCR` is set here; the `CR` it reads lags behind, as `FollowClutch` moves it.
void KitCarController::SetEngineRpm() {
    const float range = MaxEngineRpm - MinEngineRpm;
    const bool manualClutch = ClutchControlMode == Enums::ClutchControlMode::Manual;
    // Off the throttle the loss is proportional: at 5000 rpm and a `DecCoEff` of 0.002 it is 10
    // rpm per step.
    auto freeRev = [this](float& rpm) {
        if (Throttle > 0)
            rpm += Throttle * AccCoEff * GetEngineHp(EngineRpm);
        else
            rpm -= rpm * DecCoEff;
    };
    CalculatePoweredWheelsAvgRpm();
    switch (LaunchControlMode) {
        case Enums::LaunchControlMode::Idle:
            TargetCR = manualClutch ? CRCurve.Evaluate(ClutchRate) : 0;
            freeRev(EngineRpm);
            break;
        case Enums::LaunchControlMode::LaunchControl:
            if (manualClutch) {
                TargetCR = CRCurve.Evaluate(ClutchRate);
                if (Throttle > 0)
                    EngineRpm = MinEngineRpm + range * Clamp01(1 - CR);
                else
                    EngineRpm -= EngineRpm * DecCoEff;
            } else if (Throttle > 0) {
                // Seeks the torque peak: above it the clutch closes and pulls the rpm down, below
                // it the clutch opens and lets the rpm rise. At a `CR` of 0.25, 900 and 7000 rpm
                // give 900 + 6100 * 0.75 = 5475.
                TargetCR = Clamp01(TargetCR + (EngineRpm > MaxTorqueERpm ? CRSensitivity : -CRSensitivity));
                EngineRpm = MinEngineRpm + range * Clamp01(1 - CR);
            } else {
                TargetCR = 0;
                EngineRpm -= EngineRpm * DecCoEff;
            }
            break;
        case Enums::LaunchControlMode::ReadyToGo:
            // A running shift outranks the pedal and the automatic clutch. Otherwise the automatic
            // clutch closes in proportion to the rpm gap, 1000 of 7000 rpm adding about 0.014 per
            // step, and locks once the wheels nearly match the engine. `WBERpm` is still the
            // previous step's value here.
            if (isGearShifting)
                TargetCR = 0;
            else if (manualClutch)
                TargetCR = CRCurve.Evaluate(ClutchRate);
            else if (WBERpm >= kLockUpShare * EngineRpm || TargetCR > 1)
                TargetCR = 1;
            else
                TargetCR += std::abs(EngineRpm - WBERpm) * kClutchCatchRate / MaxEngineRpm;
            if (Throttle > 0)
                GBERpm += Throttle * AccCoEff * GetEngineHp(EngineRpm);
            else
                GBERpm -= DecCoEff * EngineRpm;
            GBERpm = std::clamp(GBERpm, MinEngineRpm, MaxEngineRpm);
            // The ratio is negative in reverse, hence the absolute value; the clamp makes a
            // standing car count as idling.
            WBERpm = std::clamp(std::abs(wheelRpm * GearRate), MinEngineRpm, MaxEngineRpm);
            // On the ground the clutch blends both speeds: 4000 free and 3000 from the wheels at a
            // `CR` of 0.5 give 3500.
            if (isCarOnAir)
                EngineRpm = Throttle > 0 ? EngineRpm + (GBERpm - EngineRpm) * kAirRevRate : EngineRpm - GBERpm;
            else
                EngineRpm = GBERpm + (WBERpm - GBERpm) * Clamp01(CR);
            break;
    }
    EngineRpm = std::clamp(EngineRpm, MinEngineRpm, MaxEngineRpm);
    // The limiter stutter touches only the sound: above 6650 of 7000 rpm it drops 150 to 450 rpm
    // at a `cutOffRpm` of 300, while `EngineRpm` is unaffected.
    soundRpm += (EngineRpm - soundRpm) * kSoundRpmRate;
    if (soundRpm > kLimiterShare * MaxEngineRpm && Throttle > 0)
        soundRpm -= cutOffRpm * engine::Random::Range(0.5f, 1.5f);
    ApplyTorques();
}

// Turns one pedal axis into throttle, brake and direction. Pressing against the car's motion
// brakes until it is slower than `MinSleepVelocity`, then drives: at -5 m/s a pedal of 0.6 brakes,
// at -2 m/s it gives throttle. `UseTorqueForReverseBrake` drives in both cases. The overrides that
// follow run in rising priority: shift, launch control, handbrake.
void KitCarController::CalculateThrottleAndTorques(float pedal) {
    const float m = std::min(std::abs(pedal), 1.0f);
    if (pedal > 0) {
        const bool rollingBack = !(localVelocity.z > -MinSleepVelocity);
        const bool brake = rollingBack && !UseTorqueForReverseBrake;
        ActiveBrakeRate = brake ? m : 0;
        Throttle = brake ? 0 : m;
        CarDirection = Enums::CarDirection::Forward;
    } else if (pedal == 0) {
        Throttle = ActiveBrakeRate = 0;
        CarDirection = Enums::CarDirection::None;
    } else if (localVelocity.z > MinSleepVelocity) {
        ActiveBrakeRate = m;
        Throttle = 0;
        CarDirection = Enums::CarDirection::Forward;
    } else {
        ActiveBrakeRate = 0;
        Throttle = m;
        CarDirection = Enums::CarDirection::Backward;
    }
    if (isGearShifting) Throttle = 0;
    if (LaunchControlMode == Enums::LaunchControlMode::LaunchControl) {
        ActiveBrakeRate = pedal > 0 ? 10 : 1;
        Throttle = pedal > 0 ? m : 0;
    }
    if (handBrakeActive) {
        Throttle = 0;
        ActiveBrakeRate = 1;
    }
    exhaustPatCoEff += Throttle;
    // Reverse has its own ratio, so the gear index rests at 0, which keeps it valid for
    // `GearRatios`. Ratios of 3.5 and 4 give a `GearRate` of -14.
    if (CarDirection == Enums::CarDirection::Backward) {
        currentGear = 0;
        GearRate = -(rearRatio * finalRatio);
    } else {
        if (currentGear == -1) currentGear = 0;
        GearRate = GearRatios[static_cast<size_t>(currentGear)] * finalRatio;
    }
    const float target =
        Throttle > 0 ? SelectedSoundFilterSet.EngineLowPassCutOffHigh : SelectedSoundFilterSet.EngineLowPassCutOffLow;
    tempCutOffFrequency += (target - tempCutOffFrequency) * (Throttle > 0 ? 0.2f : 0.8f);
}

// The shift limits use the forward gear's ratio, not `GearRate`, so they stay positive in reverse.
// With 2 m, a ratio of 4 and limits of 5950 and 2450 rpm, the gear shifts up at about 49.6 m/s and
// down at 20.4.
void KitCarController::VelocityBasedVariables() {
    const float ratio = GearRatios[static_cast<size_t>(currentGear)] * finalRatio;
    forwardSpeed = localVelocity.z;
    currentShiftMaxSpeed = wheelCircumference * highGearRpm / (ratio * 60);
    currentShiftMinSpeed = wheelCircumference * lowGearRpm / (ratio * 60);
    velocityBasedWheelRpm = std::abs(localVelocity.z * 60 / kFixedCircumference);
    velocityBasedEngineRpm = velocityBasedWheelRpm * GearRate;
    currentShiftMaxWheelRpm = MaxEngineRpm / GearRate;
}

void KitCarController::StartShift(Enums::ShiftDirection shiftDirection) {
    StartRoutine(ChangeShift(shiftDirection, gearShiftTime));
}

// The `isGearShifting` check keeps one speed crossing from starting a new shift every step.
void KitCarController::FindBestShift() {
    if (GearBoxControlMode != Enums::GearBoxControlMode::Auto || isGearShifting) return;
    const auto gears = static_cast<int>(GearRatios.size());
    if (localVelocity.z >= currentShiftMaxSpeed && currentGear < gears - 1)
        StartShift(Enums::ShiftDirection::Up);
    else if (forwardSpeed <= currentShiftMinSpeed && currentGear > 0)
        StartShift(Enums::ShiftDirection::Down);
}

// While the flag is up, the pedal step holds the throttle at 0. `Empty` skips both the gear change
// and the wait, so it only leaves the clutch target at 1.
engine::Routine KitCarController::ChangeShift(Enums::ShiftDirection shiftDirection, float shiftTime) {
    TargetCR = 0;
    isGearShifting = true;
    const auto gears = static_cast<int>(GearRatios.size());
    if (shiftDirection != Enums::ShiftDirection::Empty) {
        // A manual shift may be asked for in the first or top gear while another runs: the index stays in range.
        currentGear = std::clamp(currentGear + (shiftDirection == Enums::ShiftDirection::Up ? 1 : -1), 0, gears - 1);
        co_await engine::Seconds(shiftTime);
    }
    isGearShifting = false;
    TargetCR = 1;
}
