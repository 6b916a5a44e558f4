#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Collider;
}
class HealthController;

/// Lava that burns what is in it: every damageable body with at least one live, switched-on collider inside its
/// trigger loses `damageAmount` health each `damageInterval`, and the player's car as much of its survival chance.
class LavaDamage : public engine::Component {
public:
    bool useTrigger = true;    ///< track what enters the trigger
    float damageAmount = 10;   ///< health points a tick
    float damageInterval = 1;  ///< s between ticks

    /// The bodies being burnt, as of the last frame.
    const std::vector<engine::Ref<HealthController>>& Burning() const { return _botHealthConttrollers; }
    bool PlayerInLava() const { return _isPlayerInLava; }

protected:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// Who is inside, from the colliders that still are: a collider switched off, or destroyed with its car,
    /// says nothing on its way out.
    void Recount();

    float _timer = 0;
    std::vector<engine::Ref<HealthController>> _botHealthConttrollers;
    bool _isPlayerInLava = false;
    std::vector<engine::Ref<engine::Collider>> inside_;  ///< colliders with a body that entered and have not left
};
