#pragma once

#include <deque>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/simple/damage.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/impact_direction.h"

namespace engine {
class Transform;
}
class fastNode;

/// The cheap dents of a bot or enemy car, which runs no beams: the nodes of its mesh followers that lie within an
/// impact's radius move a fixed depth along the impact, and the followers move the drawn meshes after them. A dent
/// stays until the repair. The dent direction is worked out in this object's frame and added to each node's own
/// local position, so the nodes' parents are to share this object's orientation, as the car templates build them.
/// Its followers are set `mob`: they follow their nodes whatever the player's car touches.
class SoftDeformation : public engine::Component {
public:
    /// After every applied impact, and for a collision that brought no contact points.
    engine::Event<const DamageData&> OnGetDamage;
    /// After a repair, with the nodes back where they started.
    engine::Event<> OnRepair;

    std::vector<engine::Ref<fastNode>> _fastNode;  ///< the followers whose nodes dent
    float _maxDeformationRadius = 1;               ///< metres: the widest impact
    float _deformationStrength = 0.1f;             ///< metres: the deepest dent; 0.1..1
    float _maxCollisionMagnitude = 50;             ///< m/s: the impact vector is shortened to this for its direction
    float _deformationDamageMultiplyer = 1;        ///< handed to the dent, which does not use it

    /// All nodes, in the order of `_fastNode` and, within one follower, of its control points.
    std::vector<engine::Ref<engine::Transform>> allControlPoints;

    /// Gathers the nodes; only the first call does anything. The component calls it at its start.
    void InitializeDeformationData();
    /// Applies one impact at once.
    void SetDamage(const DamageData& damage);
    void SetDeformationStrength(float value);
    /// Every node back at its starting local position; with `forceRepairAllFastNodes` the followers' meshes too, and
    /// impacts still waiting are dropped.
    void Repair(bool forceRepairAllFastNodes);
    void RepairAllFastNodes();

    /// Impacts waiting for the next frame.
    size_t Waiting() const { return _damageQueue.size(); }
    /// Where the node `index` of `allControlPoints` started, in its parent's frame.
    engine::Vec3 StartPosition(size_t index) const { return _startVerticesNativeArray.at(index); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnContactEnter(const engine::Contact& contact) override;

    /// Reads every node's local and world position now.
    void ReadNodes();

    std::vector<engine::Vec3> _startVerticesNativeArray;
    std::vector<engine::Vec3> _verticesNativeArray;
    std::vector<engine::Vec3> _verticesNativeArrayWorldSpace;
    std::vector<engine::Vec3> _newVerticesNativeArray;
    std::deque<DamageData> _damageQueue;
    Damage _damageCalculation;

    ImpactDirection _lastImpact;  ///< the way the last impact dented
    engine::Vec3 _damageForce{0}, _surfaceNormal{0};
    float _impactVelocity = 0;
    bool _inited = false;
};
