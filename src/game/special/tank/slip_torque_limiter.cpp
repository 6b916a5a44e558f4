/*
 * Lowers the power multiplier of wheels whose forward slip passes a threshold, and in one variant
 * passes the loss on to the wheels that grip. The multipliers are noted at start, and each physics
 * step works from those notes, not from the current values. Unlocking or disabling writes the
 * noted values back. A separate small component copies a reference wheel's rotation every frame.
 */
#include "game/special/tank/slip_torque_limiter.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
// The tolerance is relative with a floor of 1e-6: around 2 the values may differ by about 2e-6,
// while near 0 the floor keeps it from shrinking to nothing.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace

void WheelSlipWatcher::OnStart() { RecordWheels(); }

// The controller finds its wheels as it starts, before this does: the list is there to be noted.
void WheelSlipWatcher::RecordWheels() {
    drive::CarController* car = _carController.Get();
    if (!car) return;
    // Whatever the wheels hold now becomes their full power, so this must run while none of them
    // is cut.
    _poweredWheelsData.clear();
    for (const auto& wheel : car->wheels)
        if (drive::CarWheel* w = wheel.Get()) _poweredWheelsData.push_back({w, w->powerMultiplier});
}

void WheelSlipWatcher::SetLockState(bool locked) {
    if (locked == _isLocked) return;
    _isLocked = locked;
    // Locking writes nothing here; the next physics step applies the cuts.
    if (!locked) Restore();
}

void WheelSlipWatcher::OnDisable() { Restore(); }

void WheelSlipWatcher::Restore() {
    for (const WheelPowerData& data : _poweredWheelsData)
        if (drive::CarWheel* wheel = data.Wheel.Get(); wheel && wheel->powerMultiplier != data.InitialPowerMultiplier)
            wheel->powerMultiplier = data.InitialPowerMultiplier;
}

bool WheelSlipWatcher::TakesPart(const WheelPowerData& data) {
    const drive::CarWheel* wheel = data.Wheel.Get();
    // An unset canPower counts as a wheel that can be powered.
    return wheel && wheel->canPower.value_or(true);
}

float WheelSlipWatcher::ForwardSlip(const drive::CarWheel& wheel) { return wheel.State().slipRatio; }

void WheelSlipWatcher::WritePower(drive::CarWheel& wheel, float multiplier) {
    if (!ApproximatelyEqual(wheel.powerMultiplier, multiplier)) wheel.powerMultiplier = multiplier;
}

void SlipTorqueLimiter::OnPhysicsStep() {
    if (!_isLocked) return;
    for (const WheelPowerData& data : _poweredWheelsData) {
        if (!TakesPart(data)) continue;
        drive::CarWheel& wheel = *data.Wheel;
        const bool slipping = std::fabs(ForwardSlip(wheel)) > _slipThreshold;
        // Scaling the noted power keeps the cut from compounding: a wheel noted at 1 stays at 0.1
        // and does not drop to 0.01 on the next step.
        WritePower(wheel, slipping ? data.InitialPowerMultiplier * _slipTorqueMultiplier : data.InitialPowerMultiplier);
    }
}

void TorqueRedistributionHelper::OnPhysicsStep() {
    if (!_isLocked || _poweredWheelsData.empty()) return;
    if (_runtimeStatesCache.size() != _poweredWheelsData.size()) _runtimeStatesCache.resize(_poweredWheelsData.size());
    float lost = 0, gripSum = 0;
    for (size_t i = 0; i < _poweredWheelsData.size(); ++i) {
        WheelRuntimeState& state = _runtimeStatesCache[i];
        state = {.Data = _poweredWheelsData[i]};
        if (!TakesPart(state.Data)) continue;
        state.CurrentSlip = ForwardSlip(*state.Data.Wheel);
        state.IsSlipping = std::fabs(state.CurrentSlip) > _slipThreshold;
        if (state.IsSlipping)
            lost += state.Data.InitialPowerMultiplier * (1 - _slipTorqueMultiplier);
        else
            gripSum += state.Data.InitialPowerMultiplier;
    }
    // A second pass is needed because the shares depend on the totals over all wheels.
    for (WheelRuntimeState& state : _runtimeStatesCache) {
        if (!TakesPart(state.Data)) continue;
        const float initial = state.Data.InitialPowerMultiplier;
        float target = initial * _slipTorqueMultiplier;
        if (!state.IsSlipping) {
            // With four wheels at 1 and one slipping, lost is 0.9 and gripSum 3, so each gripping
            // wheel gets 1.3. With three slipping, the last would get 3.7 and is capped at 2. The
            // guard avoids dividing by zero when the gripping wheels have no noted power.
            target = initial + (gripSum > 0 ? lost * initial / gripSum : 0);
            target = std::min(target, _maxPowerMultiplierClamp);
        }
        WritePower(*state.Data.Wheel, target);
    }
}

void AdditionalWheel::OnFrame() {
    if (engine::Transform* reference = _referenceWheel.Get()) Place().SetRotation(reference->Rotation());
}
