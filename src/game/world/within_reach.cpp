/*
 * Gathers a car's solid colliders, joins their world bounds into one box, and works out how far
 * beyond it to look.
 */
#include "game/world/within_reach.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

std::vector<engine::Ref<engine::Collider>> HullOf(const engine::Object& car, const engine::RigidBody* body) {
    std::vector<engine::Ref<engine::Collider>> hull;
    // Triggers and parts attached to another body are left out.
    for (engine::Collider* collider : car.GetAllInChildren<engine::Collider>())
        if (!collider->IsTrigger() && collider->AttachedBody() == body) hull.emplace_back(collider);
    return hull;
}

bool HullBox(const std::vector<engine::Ref<engine::Collider>>& hull, engine::Vec3& low, engine::Vec3& high) {
    // Starts inside out, so the first collider's bounds replace both corners; if none is running,
    // low stays above high and the result is false.
    low = engine::Vec3(INFINITY);
    high = engine::Vec3(-INFINITY);
    for (const engine::Ref<engine::Collider>& part : hull) {
        const engine::Collider* collider = part.Get();
        if (!collider || !collider->Running()) continue;
        engine::Vec3 min, max;
        collider->WorldBounds(min, max);
        low = glm::min(low, min);
        high = glm::max(high, max);
    }
    return low.x <= high.x;
}

float ReachAround(const engine::RigidBody& body, float reach, float ahead) {
    // At 20 m/s, a reach of 3 and half a second ahead give 13 m.
    return reach + glm::length(body.Velocity()) * ahead;
}
