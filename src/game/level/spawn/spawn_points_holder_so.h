#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "framework/scenes/scene_ids.h"

/// A map's spawn slot; `None` is no choice.
enum class SpawnPoint : int32_t { None = 0, SpawnPoint0 = 1, SpawnPoint1 = 2, SpawnPoint2 = 3, SpawnPoint3 = 4 };

/// The slot of a 0-based slot number, `None` outside 0-3.
SpawnPoint SpawnPointOfSlot(int slot);

/// Where one slot puts the car.
struct SpawnPointContainer {
    ::SpawnPoint _spawnPoint = ::SpawnPoint::None;
    engine::Vec3 _position{0};
    engine::Vec3 _rotation{0};  ///< Euler angles, degrees

    ::SpawnPoint SpawnPoint() const { return _spawnPoint; }
    engine::Vec3 Position() const { return _position; }
    engine::Vec3 Rotation() const { return _rotation; }
};

/// The slots of one map.
struct SceneSpawnPointContainer {
    framework::Scenes _scene = framework::Scenes::None;
    std::vector<SpawnPointContainer> _spawnPointContainers;

    framework::Scenes Scene() const { return _scene; }
    const std::vector<SpawnPointContainer>& SpawnPointContainers() const { return _spawnPointContainers; }
};

/// The spawn poses of every map by scene and slot, an asset at `kPath` that the maps fill as they are built. The
/// first spawn of a driving scene and a respawn without respawn points read it.
class SpawnPointsHolderSO {
public:
    static constexpr std::string_view kPath = "SpawnPointsHolderSO";

    std::vector<SceneSpawnPointContainer> _sceneSpawnPointContainers;

    /// The scene a map scene's name stands for; `None` for any other name.
    static framework::Scenes SceneOfName(std::string_view sceneName);

    /// The first entry of `scene`, and in it the first record of `slot`; null when either is missing.
    const SpawnPointContainer* GetSpawnPointContainer(framework::Scenes scene, ::SpawnPoint slot) const;
    /// The active scene's first slot, when the active scene is a map of the table; else null.
    const SpawnPointContainer* GetSpawnPointContainerFromCurrentSceneOrNull() const;
    /// The pose of (scene, slot); else of the active scene's first slot; else the origin.
    engine::Vec3 GetSpawnPosition(framework::Scenes scene, ::SpawnPoint slot) const;
    engine::Vec3 GetSpawnRotation(framework::Scenes scene, ::SpawnPoint slot) const;
    /// Whether (scene, slot) or the active scene's first slot has a record at all.
    bool HasSpawnFor(framework::Scenes scene, ::SpawnPoint slot) const;

    /// Replaces the records of `scene` (what a map's builder writes).
    void SetScene(framework::Scenes scene, std::vector<SpawnPointContainer> records);
};
