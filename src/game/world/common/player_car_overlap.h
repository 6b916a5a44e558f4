#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

/// Which of the player car's colliders are inside one trigger. A trigger hears begin and end per collider pair, and
/// a car has many colliders: the car is in while any of them is. A car that is destroyed (changed, respawned as
/// another) raises no end, so colliders that are gone no longer count.
class PlayerCarOverlap {
public:
    /// The player's car root, or nullptr without a level driver or car.
    static engine::Object* PlayerCar();
    /// Whether `collider` belongs to the player's car.
    static bool IsPlayerCar(const engine::Collider& collider);

    /// True when this is the first of the car's colliders to come in.
    bool Enter(engine::Collider& collider);
    /// True when this was the last of the car's colliders inside.
    bool Exit(engine::Collider& collider);
    bool Inside();
    void Clear() { inside_.clear(); }

private:
    void Prune();
    std::vector<engine::Ref<engine::Collider>> inside_;
};
