#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// A part of the level that brings respawn points of its own: while it is active they join the scene's holder.
class SpawnPointsInitializer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> _spawnPoints;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PruneHolder();
};
