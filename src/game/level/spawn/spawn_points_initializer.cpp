#include "game/level/spawn/spawn_points_initializer.h"

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/level/spawn/spawn_points_holder.h"

namespace {
SpawnPointsHolder* SceneHolder() {
    gameplayManager* driver = gameplayManager::instance.Get();
    return driver ? driver->_spawnPointsHolder.Get() : nullptr;
}
}  // namespace

void SpawnPointsInitializer::OnEnable() {
    SpawnPointsHolder* holder = SceneHolder();
    if (!holder) return;
    // Enabled again, its points are listed again: the holder's nearest-point rule does not mind twins.
    std::vector<engine::Ref<engine::Transform>> points;
    for (const auto& point : holder->SpawnPoints())
        if (point) points.push_back(point);
    for (const auto& point : _spawnPoints)
        if (point) points.push_back(point);
    holder->SetSpawnPoints(std::move(points));
}

// The points stay listed until their objects go; the holder forgets them then.
void SpawnPointsInitializer::OnDisable() { PruneHolder(); }

void SpawnPointsInitializer::OnDestroy() { PruneHolder(); }

void SpawnPointsInitializer::PruneHolder() {
    if (SpawnPointsHolder* holder = SceneHolder()) holder->ClearEmptyPoints();
}
