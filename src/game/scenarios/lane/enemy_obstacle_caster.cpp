/*
 * Rebuilds the list of blocked lanes at each physics step by casting one ray per lane, and derives
 * the free lanes from it on request. Before the first step nothing is listed, so every lane counts
 * as free.
 */
#include "game/scenarios/lane/enemy_obstacle_caster.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/scenarios/lane/obstacle.h"

bool EnemyObstacleCaster::Blocks(const engine::RaycastHit& hit) {
    if (engine::Collider* collider = hit.collider.Get(); collider && collider->Owner().Get<Obstacle>()) return true;
    engine::RigidBody* body = hit.body.Get();
    if (!body) return false;
    // `LaneBlocker` is no component type itself, so each component of the body's object is tested
    // by a cast.
    for (const auto& component : body->Owner().Components())
        if (dynamic_cast<const LaneBlocker*>(component.get())) return true;
    return false;
}

void EnemyObstacleCaster::OnPhysicsStep() {
    _obstacleLaneIndices.clear();
    if (_lanes.empty()) return;
    const engine::Vec3 at = Place().Position();
    const engine::Vec3 direction = engine::Normalised(_raycastDirection);
    for (size_t i = 0; i < _lanes.size(); ++i) {
        // Only x comes from the lane; height and distance along the road follow the bot.
        engine::Vec3 origin(_lanes[i] + _rayCastOffset.x, at.y + _rayCastOffset.y, at.z + _rayCastOffset.z);
        engine::Physics::RaycastAll(origin, direction, _hits, _raycastDistance);
        // All hits are tested, so something harmless nearer the bot doesn't hide an obstacle
        // behind it.
        if (std::any_of(_hits.begin(), _hits.end(), Blocks)) _obstacleLaneIndices.push_back(static_cast<int>(i));
    }
}

std::vector<int> EnemyObstacleCaster::GetFreeLanesIndex() const {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(_lanes.size()); ++i)
        if (std::find(_obstacleLaneIndices.begin(), _obstacleLaneIndices.end(), i) == _obstacleLaneIndices.end())
            free.push_back(i);
    return free;
}
