#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleEmitter;
}
class HealthController;

/// Thin grey smoke from a bot's engine bay once it is badly hurt, thickening as its health runs out; at death the
/// bot's own black smoke takes over, and a repair clears it.
class HurtSmoke : public engine::Component {
public:
    engine::Ref<HealthController> _health;
    engine::Ref<engine::ParticleEmitter> _smoke;
    float startBelow = 0.5f;  ///< share of full health under which it starts
    float fullBelow = 0.15f;  ///< and under which it is at its thickest
    float fullRate = 18;      ///< puffs a second at its thickest

    /// The puffs a second at `share` of full health, 0 when none.
    float RateAt(float share) const;

protected:
    void OnCreate() override;

private:
    void Changed(float current, float max);
};
