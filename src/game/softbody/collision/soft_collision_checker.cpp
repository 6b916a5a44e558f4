/*
 * Trigger events keep a list of the solid colliders inside the volume, plus three parallel lists
 * for those whose object carries a `dynamicCollider`. A periodic `NUpdate` combines those lists
 * with the speeds involved into the contact flags. When contact ends or everything comes to rest,
 * it has the collision manager refresh normals once. Entry `i` of the parallel lists must describe
 * the same thing in each, so single removals go through `ForgetMoving`.
 */
#include "game/softbody/collision/soft_collision_checker.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/layers/game_layers.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/clocks.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/fast_node.h"

static constexpr float kRestingSpeed = 0.2f;  ///< m/s below which nothing counts as moving

void softCollisionChecker::OnCreate() {
    Owner().SetLayer(gameLayers::kContactVolume);
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    instance = this;
    if (!colSoft) colSoft = Owner().Get<engine::Collider>();
    if (colSoft) colSoft->SetTrigger(true);
}

void softCollisionChecker::OnDestroy() {
    // Cleared only while it still names this volume, so a late destruction cannot unregister
    // another one.
    if (instance == this) instance = nullptr;
}

void softCollisionChecker::OnStart() {
    colManager_ = CollisionManager::instance;
    Owner().SetLocalScale(_scale);
    if (soft) controlPoints = soft->controlPoints;
    Every("NUpdate", 0, softbody::kContactCheckPeriod, [this] { NUpdate(); });
}

void softCollisionChecker::NUpdate() {
    // Both flags start from the list and survive only if something moves. A car at 0.1 m/s against
    // a wall clears them, but the same car touched by an object at 3 m/s keeps them.
    anyPenetrate = !penetrateMeshes.empty();
    penetrating = anyPenetrate;
    bool moving = rigid && glm::length(rigid->Velocity()) > kRestingSpeed;
    for (auto& other : penetrateDynamicColliders)
        if (other && glm::length(other->velocity) > kRestingSpeed) moving = true;
    if (!moving) {
        penetrating = false;
        anyPenetrate = false;
    } else if (anyPenetrate) {
        // Remembers the contact so that the first evaluation without one runs the refresh below,
        // and later ones do not.
        wasAnyPenetrate = true;
        return;
    }
    if (wasAnyPenetrate) {
        // The mark is cleared before the time scale is tested, so contact that ends while time is
        // paused or slowed gets no refresh afterwards.
        wasAnyPenetrate = false;
        if (engine::Time::Scale() == 1 && colManager_) {
            colManager_->updAllNormals();
            colManager_->forceRedraw();
        }
    }
}

void softCollisionChecker::OnTriggerEnter(engine::Collider& other) {
    engine::Object& object = other.Owner();
    if (object.Layer() == gameLayers::kContactVolume || object.Layer() == gameLayers::kCarParts) return;
    // Tree groups and reverb zones are told by their own components when the world's effects arrive.
    if (object.tag == "reverbZone" || object.tag == "wet") return;
    if (other.IsTrigger()) return;
    // A collider is listed once however often its entry is reported, so one exit is enough to
    // remove it.
    for (auto& listed : penetrateMeshes)
        if (listed == &other) return;
    penetrateMeshes.emplace_back(&other);
    if (dynamicCollider* moving = object.Get<dynamicCollider>()) {
        // The component is the key here: a second collider of the same object joins
        // `penetrateMeshes` but adds no second moving entry.
        for (auto& listed : penetrateDynamicColliders)
            if (listed == moving) return;
        penetrateDynamicColliders.emplace_back(moving);
        penetrateDynamicCollidersInstanceID.push_back(other.Slot());
        penetrateDynamicCollidersSource.emplace_back(&other);
    }
}

void softCollisionChecker::OnTriggerExit(engine::Collider& other) {
    engine::Object& object = other.Owner();
    if (object.tag == "wet") return;
    auto listed = std::find_if(penetrateMeshes.begin(), penetrateMeshes.end(), [&](auto& c) { return c == &other; });
    // Colliders that the entry filters turned away were not listed, so their exit ends here.
    if (listed == penetrateMeshes.end()) return;
    penetrateMeshes.erase(listed);
    if (dynamicCollider* moving = object.Get<dynamicCollider>()) {
        auto entry = std::find_if(penetrateDynamicColliders.begin(), penetrateDynamicColliders.end(),
                                  [&](auto& d) { return d == moving; });
        if (entry != penetrateDynamicColliders.end())
            ForgetMoving(static_cast<size_t>(entry - penetrateDynamicColliders.begin()));
    }
}

void softCollisionChecker::ForgetMoving(size_t index) {
    auto at = [index](auto& list) {
        // The bound is tested for each list separately, so a shorter one is left as it is.
        if (index < list.size()) list.erase(list.begin() + static_cast<long>(index));
    };
    at(penetrateDynamicColliders);
    at(penetrateDynamicCollidersInstanceID);
    at(penetrateDynamicCollidersSource);
}

void softCollisionChecker::DropDeadColliders() {
    std::erase_if(penetrateMeshes, [](const auto& collider) { return !collider; });
    // Goes from the back because erasing shifts later entries down. If entry 1 of three is dead,
    // the old entry 2 moves to 1, and it has already been checked.
    for (size_t i = penetrateDynamicColliders.size(); i-- > 0;) {
        bool alive = penetrateDynamicColliders[i] && i < penetrateDynamicCollidersSource.size() &&
                     penetrateDynamicCollidersSource[i];
        if (!alive) ForgetMoving(i);
    }
}

// The contact flags are not touched here; the next `NUpdate` finds the list empty and works them
// out again.
void softCollisionChecker::repair() {
    penetrateMeshes.clear();
    penetrateDynamicColliders.clear();
    penetrateDynamicCollidersInstanceID.clear();
    penetrateDynamicCollidersSource.clear();
    penetrateOctrees.clear();
    airBagsShoted = false;
    if (colliderRebuilder) colliderRebuilder->repair();
}
