#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Collider;
class Template;
}  // namespace engine
class BotManager;

/// A stack of parked bots in an arena level. They stand still until the player's car touches the stack or its
/// time runs out, then all of them wake and drive.
class CarsPyramid : public engine::Component {
public:
    engine::Ref<engine::Collider> _collider;     ///< the trigger round the stack
    std::vector<engine::Ref<BotManager>> _cars;  ///< the parked bots, inside the template
    float _timeToActivate = 10;                  ///< s after which the stack wakes by itself

    const std::vector<engine::Ref<BotManager>>& Cars() const { return _cars; }
    bool Activated() const { return _isActivated; }
    /// Wakes the stack once: each bot's driver on, the trigger off.
    void ActivateCars();
    void Reload() {}

private:
    void OnStart() override { StartRoutine(WakeLater()); }
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine WakeLater();

    bool _isActivated = false;
};

/// Places the pyramids of a level.
class CarsPyramidSpawner : public engine::Component {
public:
    struct CarPyramidsTransformMap {
        engine::Ref<engine::Transform> SpawnPoint;  ///< where
        const engine::Template* Prefab = nullptr;   ///< a template carrying a `CarsPyramid`
    };
    struct PyramidSpawnData {
        int Level = 0;
        std::vector<CarPyramidsTransformMap> CarPyramids;
    };

    std::vector<PyramidSpawnData> _pyramidSpawnData;

    /// The pyramids of the first entry of `level`, in order; none when the level has no entry.
    std::vector<engine::Ref<CarsPyramid>> SpawnCarsPyramids(int level);
};
