#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/single.h"
#include "game/damage/repairable.h"

namespace engine {
class Material;
class MeshCollider;
class MeshRenderer;
class Object;
class RigidBody;
}  // namespace engine
namespace drive {
class CarController;
}

/// The engine block: it rides on the engine's soft node, kills the engine when that node is driven half a metre from
/// rest, and falls out of the car at two. The node shows the engine in the x-ray view while the block is in place,
/// and nothing once it has fallen out.
class engineJoint : public engine::Single<engineJoint, Repairable> {
public:
    float distToKillEngine = 0.5f;  ///< metres of the node's displacement that stop the engine
    float distToBreak = 2;          ///< metres that tear the block out
    float offset = 0;
    bool engineKilled = false;
    bool breaked = false;
    engine::Ref<engine::RigidBody> rigidEngine;  ///< the block's own body
    engine::Ref<engine::RigidBody> rigid;        ///< the car's, from the first frame with a player car
    engine::Ref<drive::CarController> car;       ///< the player car's controller, the same frame
    engine::Ref<engine::Object> parentTr;        ///< the engine's soft node, the block's parent
    engine::Vec3 initPosParent{0}, initPos{0};   ///< local positions of the node and the block at the first frame
    engine::Ref<engine::MeshCollider> col;       ///< the block's hull, which keeps the hood's nodes out
    /// The node's x-ray picture of the engine, and what it shows while the block is in place and after it fell out.
    engine::Ref<engine::MeshRenderer> parentRend;
    std::shared_ptr<engine::Material> xRayMat, emptyMat;

    RepairStep StepOfRepair() const override { return RepairStep::engineMounts; }
    void repair() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void ShowOnNode(const std::shared_ptr<engine::Material>& material);
};
