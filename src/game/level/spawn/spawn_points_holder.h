#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// A scene's respawn points. Where a scene has them, a respawn puts the car at the one nearest to it rather than on
/// the slot the player chose; parts of the level add their own points while they are active.
class SpawnPointsHolder : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> _spawnPoints;

    const std::vector<engine::Ref<engine::Transform>>& SpawnPoints() const { return _spawnPoints; }
    /// The holder's direct children, in order, become its points.
    void CollectSpawnPoints();
    void SetSpawnPoints(std::vector<engine::Ref<engine::Transform>> points);
    /// Once this frame is over, drops every point that is empty or whose object was destroyed, keeping the order.
    void ClearEmptyPoints();

    /// The point nearest to `position`, the earlier one on equal distances; null when none is alive.
    static engine::Transform* Nearest(const std::vector<engine::Ref<engine::Transform>>& points, engine::Vec3 position);

private:
    engine::Routine PruneAtEndOfFrame();
};
