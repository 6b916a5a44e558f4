/*
 * A first-in, first-out queue between collision callbacks and the code that applies damage, so
 * that a contact can be recorded now and worked through later.
 */
#include "game/softbody/simple/damage_data.h"

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/scene/object.h"

void QueueImpacts(const engine::Contact& contact, std::deque<DamageData>& queue) {
    engine::Ref<engine::Transform> root;
    // Without a live collider the root stays empty, and the impacts are queued all the same.
    if (engine::Collider* other = contact.collider.Get()) root = &other->Owner().Root();
    for (const engine::ContactPoint& point : contact.points)
        queue.push_back(DamageData{.DamagePoint = point.point,
                                   .DamageForce = contact.relativeVelocity,
                                   .Normal = point.normal,
                                   .fromStayCollision = false,
                                   .damageFactor = 1,
                                   .DamagedObjectRoot = root});
}

void ApplyWaiting(std::deque<DamageData>& queue, const std::function<void(const DamageData&)>& apply) {
    while (!queue.empty()) {
        // The impact is copied and popped before the call, so `apply` may add to the queue or
        // clear it without disturbing the one in hand.
        const DamageData damage = queue.front();
        queue.pop_front();
        apply(damage);
    }
}
