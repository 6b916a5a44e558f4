/*
 * Damages what stands in the lava at a set interval. The enter and exit callbacks keep a list of
 * colliders, and Recount rebuilds the burning bodies and the player flag from it, with the car
 * body's position as a second test for the player. OnFrame recounts before it deals damage, so a
 * tick works on the current state.
 */
#include "game/scenarios/hazards/lava_damage.h"

#include <algorithm>
#include <glm/vector_relational.hpp>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/meter/survival_chance.h"
#include "game/health/health_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

namespace {
bool Live(const engine::Collider* collider) {
    // The attached body is part of the test because Recount dereferences it for every collider
    // left in the list.
    return collider && collider->Enabled() && collider->Owner().ActiveInHierarchy() && collider->AttachedBody();
}
}  // namespace

void LavaDamage::OnTriggerEnter(engine::Collider& other) {
    if (!useTrigger || !other.AttachedBody()) return;
    // Each collider is held once, so the single erase on exit is enough to remove it.
    for (const auto& known : inside_)
        if (known.Get() == &other) return;
    inside_.emplace_back(other);
    Recount();
}

void LavaDamage::OnTriggerExit(engine::Collider& other) {
    if (!useTrigger || !other.AttachedBody()) return;
    auto gone = std::find_if(inside_.begin(), inside_.end(), [&](const auto& known) { return known.Get() == &other; });
    if (gone != inside_.end()) inside_.erase(gone);
    Recount();
}

void LavaDamage::Recount() {
    std::erase_if(inside_, [](const auto& known) { return !Live(known.Get()); });
    _botHealthConttrollers.clear();
    _isPlayerInLava = false;
    for (const auto& known : inside_) {
        engine::Object& body = known->AttachedBody()->Owner();
        if (HealthController* health = body.Get<HealthController>()) {
            // A body with several colliders inside is listed once and takes one hit a tick: three
            // colliders still cost 10 health at the default damage.
            bool tracked = std::any_of(_botHealthConttrollers.begin(), _botHealthConttrollers.end(),
                                       [&](const auto& held) { return held.Get() == health; });
            if (!tracked) _botHealthConttrollers.emplace_back(*health);
        }
        if (body.Get<drive::CarController>()) _isPlayerInLava = true;
    }
    // The player's crumpling hull is rebuilt as it dents, and a rebuilt collider can leave the trigger without a
    // word of coming back: a car whose body stands in the lava is in it, whatever its hull last said.
    if (!_isPlayerInLava && useTrigger)
        if (const engine::Collider* own = Owner().Get<engine::Collider>(); own && own->Enabled())
            if (gameplayManager* level = gameplayManager::instance.Get())
                if (const engine::RigidBody* body = level->CarBody()) {
                    engine::Vec3 low, high, at = body->Owner().Position();
                    own->WorldBounds(low, high);
                    // Tests the body's position, not its hull, against the trigger's bounds, edges
                    // included: with a top at 4, a height of 4 is in and 4.1 is out.
                    _isPlayerInLava =
                        glm::all(glm::greaterThanEqual(at, low)) && glm::all(glm::lessThanEqual(at, high));
                }
}

void LavaDamage::OnFrame() {
    Recount();
    // The frame that fills the timer deals no damage; the next one does. At an interval of 1 and
    // frames of 0.25 s, four frames fill it and the fifth hits. The timer also runs while the lava
    // is empty, so a newcomer may be hit at once.
    if (_timer < damageInterval) {
        _timer += engine::Time::Delta();
        return;
    }
    for (const auto& held : _botHealthConttrollers)
        if (HealthController* health = held.Get()) health->TakeDamage(damageAmount, Owner());
    if (_isPlayerInLava)
        if (CollisionManager* manager = CollisionManager::instance.Get())
            if (survivalChance* meter = manager->SurvivalMeter()) meter->LoseToHazard(damageAmount);
    _timer = 0;
}
