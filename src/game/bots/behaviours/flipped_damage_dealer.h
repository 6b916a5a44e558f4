#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class HealthController;

/// A car lying on its roof loses health, a share at once and more at each interval, until it is upright again or
/// dead.
class FlippedDamageDealer : public engine::Component {
public:
    engine::Ref<HealthController> _healthController;  ///< the one on this object when left empty
    float _damagePerTick = 10;                        ///< health lost at each tick
    float _flipDotThreshold = -0.5f;  ///< the car's up axis against world up below this counts as flipped
    float _damageInterval = 1;        ///< s of game time between ticks

    /// Costs the health `amount`, dealt by this car itself, while it is alive.
    void ApplyDamage(float amount);
    bool Damaging() const { return _damageCoroutine.Running(); }

private:
    void OnCreate() override;
    void OnFrame() override;
    engine::Routine DamageWhileFlipped();

    engine::RoutineHandle _damageCoroutine;
};
