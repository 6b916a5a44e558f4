#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

/// A lane bot's look-ahead: at every physics step one ray per lane, from beside the bot straight down the road,
/// tells which lanes have an obstacle or a traffic car ahead.
class EnemyObstacleCaster : public engine::Component {
public:
    float _raycastDistance = 50;              ///< m
    engine::Vec3 _rayCastOffset{0};           ///< m from the bot to each ray's origin, x added to the lane's
    engine::Vec3 _raycastDirection{0, 0, 1};  ///< world direction of the rays, normalised before use
    std::vector<float> _lanes;                ///< m: x of each lane
    std::vector<int> _obstacleLaneIndices;    ///< lanes found blocked at the latest physics step

    void Initialize(const std::vector<float>& lanes) { _lanes = lanes; }
    /// The lanes not found blocked, in increasing order.
    std::vector<int> GetFreeLanesIndex() const;
    /// Whether what a ray hit counts as blocking a lane.
    static bool Blocks(const engine::RaycastHit& hit);

private:
    void OnPhysicsStep() override;

    std::vector<engine::RaycastHit> _hits;  ///< kept between steps
};
