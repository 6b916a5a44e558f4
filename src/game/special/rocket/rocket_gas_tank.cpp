/*
 * Spending lowers the level and restarts a pause; the frame step runs that pause out before it
 * refills towards the maximum.
 */
#include "game/special/rocket/rocket_gas_tank.h"

#include <algorithm>

#include "engine/core/time.h"

void RocketGasTank::OnCreate() { _currentGas = _maxGas; }

float RocketGasTank::GasNormalized() const {
    return _maxGas > 0 ? std::clamp(_currentGas / _maxGas, 0.0f, 1.0f) : 0.0f;
}

bool RocketGasTank::ConsumeGas(float amount) {
    // The negated comparison also refuses a NaN amount, which would otherwise spoil the level for
    // good.
    if (!(_currentGas >= amount)) return false;
    _currentGas -= amount;
    _delayTimer = _rechargeDelay;
    OnGasChanged(_currentGas, _maxGas);
    return true;
}

void RocketGasTank::OnFrame() {
    float dt = engine::Time::Delta();
    if (_delayTimer > 0) {
        _delayTimer -= dt;
        return;
    }
    if (_currentGas >= _maxGas) return;
    _currentGas = std::min(_maxGas, _currentGas + _rechargeRate * dt);
    OnGasChanged(_currentGas, _maxGas);
}
