/*
 * Keeps a list of respawn points and finds the nearest one in a list. The holder's list is
 * replaced whole, from its children or by a caller, and pruned at the end of a frame on request.
 * Nearest skips dead points itself, so it does not depend on the pruning.
 */
#include "game/level/spawn/spawn_points_holder.h"

#include <algorithm>

#include "engine/scene/object.h"

void SpawnPointsHolder::CollectSpawnPoints() {
    // Collecting twice lists no child twice, but points set from elsewhere are lost.
    _spawnPoints.clear();
    for (engine::Object* child : Owner().Children()) _spawnPoints.emplace_back(child);
}

void SpawnPointsHolder::SetSpawnPoints(std::vector<engine::Ref<engine::Transform>> points) {
    _spawnPoints = std::move(points);
}

void SpawnPointsHolder::ClearEmptyPoints() { StartRoutine(PruneAtEndOfFrame()); }

engine::Routine SpawnPointsHolder::PruneAtEndOfFrame() {
    co_await engine::EndOfFrame();
    // Objects are destroyed after the frame's end-of-frame waits: a point that goes this frame is still there.
    std::erase_if(_spawnPoints, [](const engine::Ref<engine::Transform>& point) {
        return !point || static_cast<const engine::Object&>(*point).Destroying();
    });
}

engine::Transform* SpawnPointsHolder::Nearest(const std::vector<engine::Ref<engine::Transform>>& points,
                                              engine::Vec3 position) {
    engine::Transform* nearest = nullptr;
    float nearestDistance = 0;
    for (const engine::Ref<engine::Transform>& point : points) {
        engine::Transform* alive = point.Get();
        if (!alive) continue;
        engine::Vec3 away = alive->Position() - position;
        // The squared distance ranks points the same without a root: an offset of (3, 0, 4) counts
        // as 25.
        float distance = glm::dot(away, away);
        // The first live point is taken whatever its distance, so the starting 0 is never
        // compared.
        if (!nearest || distance < nearestDistance) {
            nearest = alive;
            nearestDistance = distance;
        }
    }
    return nearest;
}
