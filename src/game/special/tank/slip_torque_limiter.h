#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
class CarWheel;
}  // namespace drive

/// A driven wheel as it was when a slip component took note of it.
struct WheelPowerData {
    engine::Ref<drive::CarWheel> Wheel;
    float InitialPowerMultiplier = 1;
};

/// What the slip components share: the driven wheels they watch, noted with their power, and the lock that lets them
/// act (unlocked, every wheel has its noted power back).
class WheelSlipWatcher : public engine::Component {
public:
    engine::Ref<drive::CarController> _carController;  ///< must be set on the object
    bool _isLocked = true;
    float _slipThreshold = 0.8f;         ///< forward slip ratio beyond which a wheel slips
    float _slipTorqueMultiplier = 0.1f;  ///< share of its power a slipping wheel keeps
    std::vector<WheelPowerData> _poweredWheelsData;

    bool IsLocked() const { return _isLocked; }
    void SetLockState(bool locked);

protected:
    /// The watched wheels that still exist and can be powered.
    static bool TakesPart(const WheelPowerData& data);
    static float ForwardSlip(const drive::CarWheel& wheel);
    static void WritePower(drive::CarWheel& wheel, float multiplier);

private:
    void OnStart() override;
    void OnDisable() override;
    void RecordWheels();
    void Restore();
};

/// Cuts the power of each driven wheel that slips to a share of what it had.
class SlipTorqueLimiter : public WheelSlipWatcher {
private:
    void OnPhysicsStep() override;
};

/// Cuts the power of slipping wheels and hands what they lose to the wheels that grip, in proportion to their
/// power, up to `_maxPowerMultiplierClamp` each.
class TorqueRedistributionHelper : public WheelSlipWatcher {
public:
    float _maxPowerMultiplierClamp = 2;

    struct WheelRuntimeState {
        WheelPowerData Data;
        float CurrentSlip = 0;
        bool IsSlipping = false;
    };
    const std::vector<WheelRuntimeState>& RuntimeStates() const { return _runtimeStatesCache; }

private:
    void OnPhysicsStep() override;
    std::vector<WheelRuntimeState> _runtimeStatesCache;
};

/// A road-wheel model with no wheel of its own: it turns as its reference wheel does.
class AdditionalWheel : public engine::Component {
public:
    engine::Ref<engine::Transform> _referenceWheel;

private:
    void OnFrame() override;
};
