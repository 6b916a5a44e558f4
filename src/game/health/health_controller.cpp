/*
 * Keeps an object's health and announces its changes, damage and death as events. An impact from
 * the dents goes through `CalculateDamage` into `TakeDamage`, the same path direct damage takes.
 * `_die` is held apart from the health: it lets a death be announced once, and only `ResetHealth`
 * clears it.
 */
#include "game/health/health_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/soft_deformation.h"

static constexpr float kLeastMultiplier = 0.1f, kMostMultiplier = 1;

void HealthController::OnCreate() {
    _currentHealth = _maxHealth;  // alive from the start; the start announces it
    if (!_softDeformation) _softDeformation = Owner().Get<SoftDeformation>();
    if (SoftDeformation* dents = _softDeformation.Get()) Listen(*dents, dents->OnGetDamage, &HealthController::Impact);
}

void HealthController::OnStart() { InitializeHealth(); }

void HealthController::InitializeHealth() {
    _currentHealth = _maxHealth;
    OnHealthChanged.Raise(_maxHealth, _maxHealth);
}

void HealthController::Impact(const DamageData& data) {
    if (_currentHealth > 0) TakeDamage(CalculateDamage(glm::length(data.DamageForce)), data.DamagedObjectRoot);
}

float HealthController::CalculateDamage(float force) const { return std::fabs(force) * _damageMultiplier; }

void HealthController::TakeDamage(float damage, engine::Ref<engine::Transform> damageFrom) {
    if (!(damage > 0) || !(_currentHealth > 0)) return;  // also what is not a number
    _currentHealth = std::max(_currentHealth - damage, 0.0f);
    // Listeners hear the change, then the damage, then the death, with the health lowered before
    // the first of them. A hit of 130 on 100 announces 0 health but 130 damage.
    OnHealthChanged.Raise(_currentHealth, _maxHealth);
    OnTakeDamage.Raise(damage, damageFrom);
    DieIfSpent(damageFrom);
}

void HealthController::DieIfSpent(engine::Ref<engine::Transform> damageFrom) {
    if (_currentHealth > 0 || _die) return;
    _currentHealth = 0;
    // Set before the event, so a listener that calls back into `Die` cannot announce the death
    // twice.
    _die = true;
    OnDeath.Raise(damageFrom);
}

void HealthController::Die(engine::Ref<engine::Transform> damageFrom) {
    if (_die) return;
    _currentHealth = 0;
    _die = true;
    OnDeath.Raise(damageFrom);
}

void HealthController::Heal(float amount) {
    if (!(amount > 0) || !IsAlive()) return;
    _currentHealth = std::min(_maxHealth, _currentHealth + amount);
    OnHealthChanged.Raise(_currentHealth, _maxHealth);
}

void HealthController::SetHealth(float health) {
    if (std::isnan(health)) return;
    // `std::clamp` needs an upper bound no lower than the lower one, so a negative full health is
    // taken as 0.
    _currentHealth = std::clamp(health, 0.0f, std::max(_maxHealth, 0.0f));
    OnHealthChanged.Raise(_currentHealth, _maxHealth);
    DieIfSpent(nullptr);
}

void HealthController::ResetHealth() {
    _die = false;
    _currentHealth = _maxHealth;
    OnHealthChanged.Raise(_maxHealth, _maxHealth);
}

void HealthController::SetDeformationStrength(float value) {
    _damageMultiplier = std::clamp(value, kLeastMultiplier, kMostMultiplier);
}
