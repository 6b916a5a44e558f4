#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}
class SoftDeformation;
struct DamageData;

/// The hit points of a bot or any damageable car: each impact its cheap dents report costs health in proportion to
/// the hitting speed, hazards and behaviours take health directly, and it says when health changes, when damage is
/// taken and, once, when the object dies. Dead stays dead until `ResetHealth`.
class HealthController : public engine::Component {
public:
    float _maxHealth = 100;       ///< full health
    float _damageMultiplier = 1;  ///< health lost per m/s of hitting speed
    /// The dents whose impacts cost health; the one on this object when left empty.
    engine::Ref<SoftDeformation> _softDeformation;

    /// Each accepted damage, in full (not cut to the health that was left), and who dealt it (may be empty).
    engine::Event<float, engine::Ref<engine::Transform>> OnTakeDamage;
    /// Whenever health is set: (current, max).
    engine::Event<float, float> OnHealthChanged;
    /// Once, at death, with who dealt it (may be empty).
    engine::Event<engine::Ref<engine::Transform>> OnDeath;

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    /// 0..1; 0 when the full health is not positive.
    float HealthPercentage() const { return _maxHealth > 0 ? _currentHealth / _maxHealth : 0; }
    bool IsAlive() const { return _currentHealth > 0; }
    /// Died and not reset since; set at once when health runs out, before a bot's death is announced.
    bool Dead() const { return _die; }

    /// Lowers health; amounts that are not positive, and any damage to the dead, are ignored.
    void TakeDamage(float damage, engine::Ref<engine::Transform> damageFrom);
    /// Kills at once, without a change of health being announced.
    void Die(engine::Ref<engine::Transform> damageFrom);
    /// Full health and alive again.
    void ResetHealth();
    void Heal(float amount);
    void SetHealth(float health);
    void InitializeHealth();
    /// The health an impact vector of this length costs.
    float CalculateDamage(float force) const;
    /// `_damageMultiplier`, kept within 0.1..1.
    void SetDeformationStrength(float value);

private:
    void OnCreate() override;
    void OnStart() override;
    void Impact(const DamageData& data);
    void DieIfSpent(engine::Ref<engine::Transform> damageFrom);

    float _currentHealth = 0;
    bool _die = false;
};
