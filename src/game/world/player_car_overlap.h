#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

/// The player's car's colliders inside a trigger volume. A car is many colliders (its hull, its soft-collision volume,
/// its doors), so a volume counts them and holds the car as inside until the last has left.
class PlayerCarOverlap {
public:
    /// True when `other` belongs to the player's car (and is now counted).
    bool Enter(engine::Collider& other);
    /// True when `other` was counted.
    bool Exit(engine::Collider& other);
    bool Any();
    void Clear() { inside_.clear(); }

    static bool OfPlayerCar(const engine::Collider& other);
    /// The player's car root, or nullptr without a level driver or car.
    static engine::Object* PlayerCar();

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};
