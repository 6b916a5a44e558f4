/*
 * Finds spawn poses in a table keyed by scene and slot. Position, rotation and HasSpawnFor share
 * one order of fallback: the exact record, then the first slot of the active scene. Lookups hand
 * out pointers into the table itself, and SetScene is what rewrites a scene's records.
 */
#include "game/level/spawn/spawn_points_holder_so.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/scene.h"

using framework::Scenes;

SpawnPoint SpawnPointOfSlot(int slot) {
    if (slot < 0 || slot > 3) return SpawnPoint::None;
    // The enum is one ahead of the slot number because 0 is taken by `None`: slot 0 gives
    // SpawnPoint0 (1), slot 3 gives SpawnPoint3 (4).
    return static_cast<SpawnPoint>(slot + 1);
}

Scenes SpawnPointsHolderSO::SceneOfName(std::string_view sceneName) {
    // Only the maps have spawn points, and only under their own names as written.
    Scenes scene = framework::SceneOfName(sceneName);
    // Relies on the maps standing together in the enum from Utah to Rockfall; a map placed outside
    // that range would come back as `None`.
    bool map = scene >= Scenes::Utah && scene <= Scenes::Rockfall;
    return map && framework::SceneName(scene) == sceneName ? scene : Scenes::None;
}

// The result points into the table, so it must not be kept across a SetScene or any other change
// to the vectors.
const SpawnPointContainer* SpawnPointsHolderSO::GetSpawnPointContainer(Scenes scene, SpawnPoint slot) const {
    auto entry = std::find_if(_sceneSpawnPointContainers.begin(), _sceneSpawnPointContainers.end(),
                              [scene](const SceneSpawnPointContainer& each) { return each.Scene() == scene; });
    if (entry == _sceneSpawnPointContainers.end()) return nullptr;
    const std::vector<SpawnPointContainer>& records = entry->SpawnPointContainers();
    auto record = std::find_if(records.begin(), records.end(),
                               [slot](const SpawnPointContainer& each) { return each.SpawnPoint() == slot; });
    return record == records.end() ? nullptr : &*record;
}

const SpawnPointContainer* SpawnPointsHolderSO::GetSpawnPointContainerFromCurrentSceneOrNull() const {
    Scenes active = SceneOfName(engine::Scenes::Active().Name());
    if (active == Scenes::None) return nullptr;
    return GetSpawnPointContainer(active, SpawnPoint::SpawnPoint0);
}

bool SpawnPointsHolderSO::HasSpawnFor(Scenes scene, SpawnPoint slot) const {
    // Tells a real pose at the origin from the origin that the getters return when nothing was
    // found.
    return GetSpawnPointContainer(scene, slot) || GetSpawnPointContainerFromCurrentSceneOrNull();
}

engine::Vec3 SpawnPointsHolderSO::GetSpawnPosition(Scenes scene, SpawnPoint slot) const {
    if (const SpawnPointContainer* record = GetSpawnPointContainer(scene, slot)) return record->Position();
    // This pose belongs to the active scene, which need not be the scene asked for.
    if (const SpawnPointContainer* first = GetSpawnPointContainerFromCurrentSceneOrNull()) return first->Position();
    return engine::Vec3(0);
}

// Keeps the same order as GetSpawnPosition, so that a car's place and heading come from the same
// record.
engine::Vec3 SpawnPointsHolderSO::GetSpawnRotation(Scenes scene, SpawnPoint slot) const {
    if (const SpawnPointContainer* record = GetSpawnPointContainer(scene, slot)) return record->Rotation();
    if (const SpawnPointContainer* first = GetSpawnPointContainerFromCurrentSceneOrNull()) return first->Rotation();
    return engine::Vec3(0);
}

void SpawnPointsHolderSO::SetScene(Scenes scene, std::vector<SpawnPointContainer> records) {
    for (SceneSpawnPointContainer& entry : _sceneSpawnPointContainers)
        if (entry.Scene() == scene) {
            // The old list goes entirely; slots absent from the new records are no longer found.
            // Returning right after also matters because `records` has been moved from.
            entry._spawnPointContainers = std::move(records);
            return;
        }
    _sceneSpawnPointContainers.push_back({scene, std::move(records)});
}
