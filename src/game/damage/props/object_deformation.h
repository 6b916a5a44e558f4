#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "game/damage/props/damage_calculation.h"
#include "game/damage/repairable.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/impact_direction.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

/// A world prop that the car dents: each collision fast enough, and not from an ignored layer, queues one impact per
/// contact point; each frame the impacts are pressed into the prop's mesh, the collider follows at most ten times a
/// second (on the higher graphics presets), and the prop says how fast it was hit. The car's whole repair puts the
/// undamaged mesh and the start pose back.
///
/// Each dent leans the way the impact before it went, as the props were always tuned: the first impact on a prop
/// with a collider moves nothing, though it is still announced.
class ObjectDeformation : public Repairable {
public:
    /// After each applied impact, with its speed (m/s).
    engine::Event<float> OnGetDamage;

    engine::Ref<engine::MeshRenderer> _meshFilter;    ///< the prop's drawn mesh
    engine::Ref<engine::MeshCollider> _meshCollider;  ///< given the dented mesh
    float _maxDeformationRadius = 1;                  ///< metres
    float _noiseSize = 0.0105f;                       ///< metres: the ripple of a prop without a collider
    float _deformationStrength = 0.1f;                ///< metres a vertex moves at most per impact
    float _maxCollisionMagnitude = 50;                ///< m/s: the impact vector is shortened to this
    engine::LayerMask _ignoreLayers = 0;              ///< collisions with these layers leave it alone
    bool _resetPosition = true;                       ///< the reset also puts the prop back where it stood

    static constexpr float COLLIDER_UPDATE_INTERVAL = 0.1f;  ///< seconds between two collider refreshes, at least

    /// The undamaged mesh and, with `_resetPosition`, the start pose; nothing before the prop's first frame.
    void ResetObject();
    void MarkColliderForUpdate() { _needsColliderUpdate = true; }

    RepairStep StepOfRepair() const override { return RepairStep::metalProps; }
    void repair() override { ResetObject(); }

    /// The prop's own mesh, once it has started.
    const engine::Mesh* DentedMesh() const { return _mesh.get(); }
    size_t Waiting() const { return _damageQueue.size(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnContactEnter(const engine::Contact& contact) override;

    void SetDamage(const DamageData& data);
    void RefreshCollider();

    std::vector<engine::Vec3> _startVertices;
    std::vector<engine::Vec3> _startVerticesNativeArray;
    std::vector<engine::Vec3> _verticesNativeArray;
    std::vector<engine::Vec3> _newVerticesNativeArray;
    std::shared_ptr<engine::Mesh> _mesh;
    DamageCalculation _damageCalculation;
    float _deformationDamageMultiplyer = 1;
    ImpactDirection _lastImpact;  ///< the way the last impact dented
    engine::Vec3 _damageForce{0}, _surfaceNormal{0};
    float _impactVelocity = 0;
    std::deque<DamageData> _damageQueue;
    engine::Vec3 _startPosition{0};
    engine::Quat _startRotation{1, 0, 0, 0};
    bool _needsColliderUpdate = false;
    bool _started = false;               ///< the first frame has taken the undamaged mesh and pose
    double _lastColliderUpdateTime = 0;  ///< scaled game time
};
