#include "packages/drive/powertrain.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"
#include "packages/drive/engine_curve.h"
#include "packages/drive/gearbox.h"

namespace drive {

namespace {
constexpr float kPedalOn = 0.1f;             ///< a pedal counts as pressed above this
constexpr float kReverseEngageSpeed = 1.0f;  ///< m/s: the automatic changes direction only this slowly
constexpr float kReverseDelay = 0.25f;       ///< s of braking at a standstill before reverse engages
constexpr float kReverseMaxSpeed = 40;       ///< km/h
constexpr float kGovernorBand = 3;           ///< km/h over which the governor closes the throttle
constexpr float kIdleThrottle = 0.25f;       ///< throttle the idle control may open
constexpr float kIdleBand = 0.3f;            ///< share of idle rpm over which it does
constexpr float kRoadClutchStart = 0.9f;     ///< share of idle rpm at the gearbox where the clutch starts to close
constexpr float kRoadClutchBand = 0.4f;      ///< share of idle rpm over which it closes
constexpr float kElectricClutchScale = 10;   ///< an electric drive has no clutch to slip
constexpr float kMatchShare = 0.8f;          ///< share of the upshift rpm a matched gear may sit at
constexpr float kStepRounding = 1e-3f;       ///< share of a step by which a timer may miss a whole number of steps

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}
float RadiansPerSecond(float rpm) { return rpm / kRpmPerRadianPerSecond; }
}  // namespace

void Powertrain::StartEngine() {
    if (!killed_) running_ = true;
}

void Powertrain::KillEngine() {
    killed_ = true;
    running_ = false;
}

float Powertrain::Rpm() const { return engineSpeed_ * kRpmPerRadianPerSecond; }

void Powertrain::SetGear(int gear) {
    gear_ = gear;
    shiftTimer_ = 0;
    holdTimer_ = 0;
}

void Powertrain::HoldDirection(int direction) { heldDirection_ = direction < 0 ? -1 : direction > 0 ? 1 : 0; }

void Powertrain::Reset(const CarSettings& settings) {
    engineSpeed_ = running_ ? RadiansPerSecond(settings.engine.idleRpm) : 0;
    SetGear(1);
    reverseTimer_ = 0;
    clutch_ = 0;
    fuelCut_ = false;
    nitroBurning_ = false;
}

void Powertrain::MatchSpeed(const CarSettings& settings, float wheelSpeed) {
    const GearboxSettings& box = settings.gearbox;
    int gear = 1;
    while (gear < TopGear(box) && !settings.engine.electric &&
           std::fabs(wheelSpeed) * TotalRatio(box, gear) > RadiansPerSecond(box.shiftUpRpm) * kMatchShare)
        ++gear;
    SetGear(wheelSpeed < 0 ? kReverseGear : gear);
    float idle = running_ ? RadiansPerSecond(settings.engine.idleRpm) : 0;
    engineSpeed_ = std::max(idle, std::fabs(wheelSpeed * Ratio(settings)));
}

float Powertrain::Ratio(const CarSettings& settings) const {
    if (Shifting()) return 0;
    if (settings.engine.electric) return gear_ < 0 ? -TotalRatio(settings.gearbox, 1) : TotalRatio(settings.gearbox, 1);
    return TotalRatio(settings.gearbox, gear_);
}

void Powertrain::Shift(const CarSettings& settings, int gear) {
    if (gear == gear_) return;
    gear_ = gear;
    shiftTimer_ = settings.engine.electric ? 0 : settings.gearbox.shiftTime;
    holdTimer_ = settings.gearbox.shiftHoldTime;
}

void Powertrain::ChooseGear(const CarSettings& settings, const CarInput& input, float speed, float wheelRpm, float dt) {
    const GearboxSettings& box = settings.gearbox;
    bool automatic = box.automatic || settings.engine.electric;
    if (!automatic) {
        if (input.gearUp) Shift(settings, std::min(gear_ + 1, TopGear(box)));
        if (input.gearDown) Shift(settings, std::max(gear_ - 1, kReverseGear));
        return;
    }
    if (heldDirection_ < 0) {
        Shift(settings, kReverseGear);
        return;
    }
    if (heldDirection_ > 0 && gear_ <= kNeutralGear) Shift(settings, 1);
    bool slow = std::fabs(speed) < kReverseEngageSpeed;
    bool braking = input.brake > kPedalOn && input.throttle <= kPedalOn;
    bool accelerating = input.throttle > kPedalOn && input.brake <= kPedalOn;
    if (heldDirection_ == 0 &&
        ((gear_ >= kNeutralGear && braking && slow) || (gear_ < 0 && accelerating && speed > -kReverseEngageSpeed))) {
        reverseTimer_ += dt;
        if (reverseTimer_ >= kReverseDelay || gear_ < 0) {
            Shift(settings, gear_ < 0 ? 1 : kReverseGear);
            reverseTimer_ = 0;
        }
        return;
    }
    reverseTimer_ = 0;
    if (gear_ == kNeutralGear) Shift(settings, 1);
    if (gear_ < 1 || settings.engine.electric || holdTimer_ > 0 || Shifting()) return;
    Shift(settings, AutomaticGear(box, gear_, wheelRpm, input.throttle));
}

Pedals Powertrain::Control(const CarSettings& settings, const CarInput& input, float speed, float wheelRpm, float dt) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    holdTimer_ = std::max(0.0f, holdTimer_ - dt);
    ChooseGear(settings, input, speed, wheelRpm, dt);

    bool automatic = settings.gearbox.automatic || settings.engine.electric;
    Pedals pedals{input.throttle, input.brake};
    if (automatic && gear_ < 0 && heldDirection_ == 0) std::swap(pedals.throttle, pedals.brake);

    float kmh = speed * engine::kKmhPerMetrePerSecond * static_cast<float>(Direction());
    float limit = gear_ < 0 ? kReverseMaxSpeed : settings.drive.maxSpeed;
    pedals.throttle *= std::clamp((limit - kmh) / kGovernorBand, 0.0f, 1.0f);

    const EngineSettings& engine = settings.engine;
    nitroBurning_ = input.nitro && nitro_ > 0 && pedals.throttle > kPedalOn && !engine.electric && running_;
    if (nitroBurning_)
        nitro_ = std::max(0.0f, nitro_ - dt / std::max(0.1f, engine.nitroCapacity));
    else
        nitro_ = std::min(1.0f, nitro_ + dt * engine.nitroRefillRate);

    throttle_ = running_ ? pedals.throttle : 0;
    clutchPedal_ = automatic ? 0 : input.clutch;
    // The gear engages at the end of the last step that still finds the shift running, counting this one.
    bool revMatching = Shifting() && running_ && gear_ != kNeutralGear && throttle_ <= kPedalOn;
    revMatchLeft_ = revMatching ? dt * std::ceil(shiftTimer_ / dt - kStepRounding) : 0;
    return pedals;
}

float Powertrain::ClutchCapacity(const CarSettings& settings, float gearboxSpeed) const {
    const EngineSettings& engine = settings.engine;
    const GearboxSettings& box = settings.gearbox;
    if (engine.electric) return box.clutchTorque * kElectricClutchScale;
    float idle = RadiansPerSecond(engine.idleRpm);
    float launch = Smooth((engineSpeed_ - idle) / std::max(1.0f, RadiansPerSecond(box.launchRpm) - idle));
    float road = Smooth((std::fabs(gearboxSpeed) - idle * kRoadClutchStart) / (idle * kRoadClutchBand));
    return box.clutchTorque * std::max(launch, road) * (1 - clutchPedal_);
}

float Powertrain::Substep(const CarSettings& settings, float wheelSpeed, float wheelInverseInertia, float h) {
    const EngineSettings& engine = settings.engine;
    if (revMatchLeft_ > 0) {
        // The clutch is open and nobody asks for power: the box brings the engine to the speed the new gear will
        // turn it at, so that the gear engages without a jolt and the engine's spin does not drive the car on.
        float idle = RadiansPerSecond(engine.idleRpm);
        float target = std::max(idle, std::fabs(wheelSpeed * TotalRatio(settings.gearbox, gear_)));
        engineSpeed_ += (target - engineSpeed_) * std::min(1.0f, h / revMatchLeft_);
        revMatchLeft_ -= h;
        clutch_ = 0;
        fuelCut_ = false;
        return 0;
    }
    float ratio = Ratio(settings);
    float gearboxSpeed = ratio * wheelSpeed;
    float gearboxInverseInertia =
        ratio * ratio * std::clamp(settings.gearbox.efficiency, 0.0f, 1.0f) * wheelInverseInertia;
    float rpm = Rpm();
    if (rpm > engine.maxRpm) fuelCut_ = true;
    if (rpm < engine.maxRpm - engine.limiterHysteresisRpm) fuelCut_ = false;

    float throttle = fuelCut_ || (Shifting() && gear_ > 0) ? 0 : throttle_;
    float idle = engine.electric ? 0 : engine.idleRpm;
    if (running_ && idle > 0)
        throttle = std::max(
            throttle, kIdleThrottle * std::clamp((idle * (1 + kIdleBand) - rpm) / (idle * kIdleBand), 0.0f, 1.0f));
    float torque = 0;
    if (running_) {
        torque = EngineTorque(engine, rpm, throttle);
        if (nitroBurning_ && torque > 0) torque *= 1 + engine.nitroTorqueFactor;
    } else {
        torque = -engine.brakingTorque * std::clamp(rpm / std::max(1.0f, engine.maxRpm), 0.0f, 1.0f) -
                 engine.brakingTorque * 0.5f * std::clamp(rpm / std::max(1.0f, engine.idleRpm), 0.0f, 1.0f);
    }

    float inertia = std::max(0.01f, engine.inertia);
    float capacity = gearboxInverseInertia > 0 ? ClutchCapacity(settings, gearboxSpeed) : 0;
    clutch_ = capacity / std::max(1.0f, settings.gearbox.clutchTorque);
    float clutchTorque = 0;
    bool shedSpin = false;
    if (capacity > 0) {
        // The torque that would bring both sides to one speed by the end of the substep, as far as the clutch can.
        float lock = (engineSpeed_ - gearboxSpeed + h * torque / inertia) / (h * (1 / inertia + gearboxInverseInertia));
        clutchTorque = std::clamp(lock, -capacity, capacity);
        // With the throttle shut the engine may hold the car back but never drive it on with its own spin (a
        // slipping clutch biting after the driver has let go, or the engine's inertia under the brakes): the box
        // lets the engine's surplus spin go instead, as a torque converter would. At idle the idle control's own
        // gentle pull stays, as an automatic's creep does.
        bool aboveIdle = rpm > idle * (1 + kIdleBand);
        shedSpin = clutchTorque > 0 && throttle_ <= kPedalOn && aboveIdle;
        if (shedSpin) clutchTorque = 0;
    }
    engineSpeed_ += h * (torque - clutchTorque) / inertia;
    if (shedSpin) engineSpeed_ = std::min(engineSpeed_, gearboxSpeed);
    float floor = running_ ? RadiansPerSecond(idle) : 0;
    if (engine.electric) floor = -RadiansPerSecond(engine.maxRpm);
    engineSpeed_ = std::max(engineSpeed_, floor);
    return clutchTorque;
}

}  // namespace drive
