#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// The rocket car's cold-gas tank: jumps, hover and flips pay from it, and it refills slowly after a short pause.
class RocketGasTank : public engine::Component {
public:
    float _maxGas = 1200;         ///< gas units
    float _currentGas = 1200;     ///< gas units, 0.._maxGas
    float _rechargeRate = 3;      ///< units per second
    float _rechargeDelay = 0.5f;  ///< seconds after the last spending before refilling starts

    /// (current, max), whenever the level changes; shared by every tank (there is one player car).
    static inline engine::Event<float, float> OnGasChanged;

    float CurrentGas() const { return _currentGas; }
    float MaxGas() const { return _maxGas; }
    float GasNormalized() const;
    /// All or nothing: spends `amount` and answers true when the tank holds that much.
    bool ConsumeGas(float amount);
    bool HasGas(float minAmount) const { return _currentGas >= minAmount; }

private:
    void OnCreate() override;
    void OnFrame() override;

    float _delayTimer = 0;  ///< s of the pause still to run
};
