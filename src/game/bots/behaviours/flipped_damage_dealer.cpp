/*
 * Compares the car's up axis with world up every frame and keeps one damage routine going while
 * the car is flipped. The handle tells whether it runs, so a second is not started on top.
 */
#include "game/bots/behaviours/flipped_damage_dealer.h"

#include "engine/scene/object.h"
#include "game/health/health_controller.h"

void FlippedDamageDealer::OnCreate() {
    if (!_healthController) _healthController = Owner().Get<HealthController>();
}

void FlippedDamageDealer::OnFrame() {
    // At -0.5 the car must lean more than 120 degrees; lying on its side gives 0 and costs
    // nothing.
    bool flipped = glm::dot(Place().Up(), engine::kUp) < _flipDotThreshold;
    bool running = _damageCoroutine.Running();
    if (flipped && !running) {
        _damageCoroutine = StartRoutine(DamageWhileFlipped());
    } else if (!flipped && running) {
        StopRoutine(_damageCoroutine);
        _damageCoroutine = {};
    }
}

engine::Routine FlippedDamageDealer::DamageWhileFlipped() {
    // The loop has no end of its own: OnFrame stops it, and after death its ticks pass through
    // ApplyDamage without effect.
    while (true) {
        ApplyDamage(_damagePerTick);
        co_await engine::Seconds(_damageInterval);
    }
}

void FlippedDamageDealer::ApplyDamage(float amount) {
    HealthController* health = _healthController.Get();
    if (health && health->IsAlive()) health->TakeDamage(amount, &Place());
}
