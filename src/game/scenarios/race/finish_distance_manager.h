#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// Puts a finish race's line at its level's distance down the road from the start.
class FinishDistanceManager : public engine::Component {
public:
    engine::Ref<engine::Object> _finish;
    engine::Ref<engine::Transform> _spawnPoint;

    /// The finish goes the level's distance along world +Z from the spawn; a distance of 0 or less takes the finish
    /// away, and the level then ends only by a restart.
    void Initialize(int levelIndex);
};
