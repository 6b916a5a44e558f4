/*
 * Turns each health change into an emission rate: the listener passes current and maximum health,
 * RateAt maps their ratio to puffs a second, and a rate of zero stops the emitter.
 */
#include "game/bots/car/hurt_smoke.h"

#include <algorithm>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "game/health/health_controller.h"

void HurtSmoke::OnCreate() {
    if (!_health) _health = Owner().Get<HealthController>();
    if (HealthController* health = _health.Get())
        Listen(*health, health->OnHealthChanged, [this](float current, float max) { Changed(current, max); });
}

float HurtSmoke::RateAt(float share) const {
    if (share <= 0 || share >= startBelow) return 0;
    constexpr float kThinnest = 0.2f;  ///< of the full rate, just under the start
    // With the defaults, a share of 0.325 gives t = 0.175 / 0.35 = 0.5 and so 18 * (0.2 + 0.8 *
    // 0.5) = 10.8 puffs a second. The floor of 1e-3 avoids dividing by zero when both limits are
    // equal.
    float t = std::clamp((startBelow - share) / std::max(startBelow - fullBelow, 1e-3f), 0.0f, 1.0f);
    return fullRate * (kThinnest + (1 - kThinnest) * t);
}

void HurtSmoke::Changed(float current, float max) {
    engine::ParticleEmitter* smoke = _smoke.Get();
    if (!smoke) return;
    float rate = RateAt(max > 0 ? current / max : 0);
    smoke->emitting = rate > 0;
    if (rate > 0) smoke->rate = rate;
}
