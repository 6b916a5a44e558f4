#pragma once

#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Template;
}  // namespace engine
namespace arena {
class SpawnPoint;
}
class BotManager;
class CarsPyramid;
class SpawnPointEnabler;

/// The spawn set-up of one arena level: where bots may appear and which cars they are.
struct SpawnParameters {
    int _level = 0;
    std::vector<engine::Ref<engine::Object>> _allSpawnPoints;  ///< level objects marking spawn places
    std::vector<const engine::Template*> _carPrefabs;

    int Level() const { return _level; }
    const std::vector<engine::Ref<engine::Object>>& allSpawnPoints() const { return _allSpawnPoints; }
    const std::vector<const engine::Template*>& CarPrefabs() const { return _carPrefabs; }
};

/// A spawn count with its places and cars; kept for level data, read by nothing.
struct CarPrefabsHolder {
    int _spawnCount = 3;
    std::vector<engine::Ref<engine::Transform>> _spawnPointsTransforms;
    std::vector<const engine::Template*> _carPrefabs;

    int SpawnCount() const { return _spawnCount; }
    void SetSpawnCount(int count) { _spawnCount = count; }
};

/// Keeps an arena level filled with bots: it makes the level's spawn points, tops the arena up to the live count
/// and brings every dead bot back at a free point after a delay.
class CarSpawner : public engine::Component {
public:
    std::vector<SpawnParameters> _spawnParameters;
    engine::LayerMask _spawnPointIgnoreLayer = 0;  ///< copied into every point made
    float _respawnDelay = 3;                       ///< s from a bot's death to its return

    const std::vector<engine::Ref<arena::SpawnPoint>>& SpawnPoints() const { return _spawnPoints; }
    const std::vector<engine::Ref<BotManager>>& Bots() const { return _botManagers; }

    void Initialize(int levelIndex, int liveCarsCount, const std::vector<engine::Ref<CarsPyramid>>& pyramids);
    /// The first point made that is free and whose level object is switched on.
    bool GetSpawnPoint(arena::SpawnPoint*& point) const;
    bool GetSpawnPoint(const std::vector<engine::Ref<arena::SpawnPoint>>& points, arena::SpawnPoint*& point) const;

private:
    void OnCreate() override;
    void BuildSpawnPoints();
    void Spawn(int count);
    void BotDied(BotManager& bot, engine::Ref<engine::Transform> killer);
    engine::Routine Respawn(engine::Ref<BotManager> bot);

    int _levelIndex = 0;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<arena::SpawnPoint>>> _spawnPointTransforms;
    std::vector<engine::Ref<arena::SpawnPoint>> _spawnPoints;
    std::vector<engine::Ref<SpawnPointEnabler>> _spawnPointEnablers;
    std::vector<engine::Ref<BotManager>> _botManagers;
    const SpawnParameters* spawnParameters = nullptr;
    int _liveCarsCount = 0;
};
