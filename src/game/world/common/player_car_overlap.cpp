/*
 * Tracks which of the player car's colliders are inside a trigger and reports the change from none
 * to some and back. Destroyed colliders are pruned before the list is read, so they cannot keep
 * the car inside.
 */
#include "game/world/common/player_car_overlap.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

engine::Object* PlayerCarOverlap::PlayerCar() {
    gameplayManager* level = gameplayManager::instance.Get();
    return level ? level->loadedcar.Get() : nullptr;
}

bool PlayerCarOverlap::IsPlayerCar(const engine::Collider& collider) {
    engine::Object* car = PlayerCar();
    if (!car) return false;
    const engine::Object& owner = collider.Owner();
    return &owner == car || owner.IsChildOf(*car);
}

void PlayerCarOverlap::Prune() {
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& held) { return !held; });
}

bool PlayerCarOverlap::Enter(engine::Collider& collider) {
    if (!IsPlayerCar(collider)) return false;
    Prune();
    // Read before the collider is added; a repeated entry finds the list occupied, gives false and
    // is not stored twice.
    bool first = inside_.empty();
    if (std::find(inside_.begin(), inside_.end(), &collider) == inside_.end()) inside_.emplace_back(&collider);
    return first;
}

bool PlayerCarOverlap::Exit(engine::Collider& collider) {
    Prune();
    auto found = std::find(inside_.begin(), inside_.end(), &collider);
    // Membership decides here, not IsPlayerCar, so a stored collider can still leave after the
    // level's car has changed.
    if (found == inside_.end()) return false;
    inside_.erase(found);
    return inside_.empty();
}

bool PlayerCarOverlap::Inside() {
    Prune();
    return !inside_.empty();
}
