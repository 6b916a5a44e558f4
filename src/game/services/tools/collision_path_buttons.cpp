/*
 * Both buttons hand a member pointer to one helper, which flips that flag on the live collision
 * manager and returns its new value; `fixedTickRateBtn` without `gpu` therefore flips the same
 * flag as `btnCollisionType`.
 */
#include "game/services/tools/collision_path_buttons.h"

#include "game/softbody/collision/collision_manager.h"

namespace {
bool Flip(bool CollisionManager::*collisionSwitch) {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (!manager) return false;
    manager->*collisionSwitch = !(manager->*collisionSwitch);
    return manager->*collisionSwitch;
}
}  // namespace

bool btnCollisionType::Click() { return Flip(&CollisionManager::useLightoCollision); }

bool fixedTickRateBtn::Click(bool gpu) {
    return Flip(gpu ? &CollisionManager::useGPUComputing : &CollisionManager::useLightoCollision);
}
