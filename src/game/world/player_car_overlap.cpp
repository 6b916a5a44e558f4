/*
 * Keeps a list without duplicates of the player's car's colliders inside a trigger. Enter tests
 * whether a collider belongs to the car, while Exit looks only at the list, so a part that has
 * since left the car is still taken off.
 */
#include "game/world/player_car_overlap.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

engine::Object* PlayerCarOverlap::PlayerCar() {
    gameplayManager* level = gameplayManager::instance.Get();
    return level ? level->loadedcar.Get() : nullptr;
}

bool PlayerCarOverlap::OfPlayerCar(const engine::Collider& other) {
    engine::Object* car = PlayerCar();
    if (!car) return false;
    engine::Object& owner = other.Owner();
    return &owner == car || owner.IsChildOf(*car);
}

// Returns true for a collider already held too, without adding it again, so a single exit removes
// it.
bool PlayerCarOverlap::Enter(engine::Collider& other) {
    if (!OfPlayerCar(other)) return false;
    auto same = [&other](const engine::Ref<engine::Collider>& held) { return held.Get() == &other; };
    if (std::none_of(inside_.begin(), inside_.end(), same)) inside_.emplace_back(&other);
    return true;
}

bool PlayerCarOverlap::Exit(engine::Collider& other) {
    auto before = inside_.size();
    std::erase_if(inside_, [&other](const engine::Ref<engine::Collider>& held) { return held.Get() == &other; });
    return inside_.size() != before;
}

// Prunes dead references before answering, so asking can shorten the list.
bool PlayerCarOverlap::Any() {
    // A collider destroyed inside (a torn-off door, a changed car) raises no exit.
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& held) { return !held; });
    return !inside_.empty();
}
