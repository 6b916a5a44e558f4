#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace engine
class SimulateCloth;
class fastNode;
class CollisionManager;
class dynamicCollider;
class octreeHolderNative;

/// A trigger volume around the player's car, scaled up from its soft collider, that keeps the world colliders the
/// car is inside of. `penetrating` gates all soft-body work.
class softCollisionChecker : public engine::Component {
public:
    /// The driven car's volume: named only where a car is driven.
    static inline engine::Ref<softCollisionChecker> instance;

    engine::Ref<SimulateCloth> soft;          ///< the car's body part
    engine::Ref<engine::Collider> colSoft;    ///< the volume's collider, made a trigger at creation
    engine::Ref<engine::RigidBody> rigid;     ///< the car body, which every reaction force pushes
    engine::Ref<fastNode> colliderRebuilder;  ///< rebuilds the collider mesh
    std::vector<engine::Ref<engine::Transform>> controlPoints;
    std::vector<engine::Ref<engine::Transform>> preBoxes;
    engine::Vec3 _scale{1.5f, 1.5f, 1.5f};  ///< local scale given to the volume at start

    bool penetrating = false;  ///< the car touches something, and it or the touched object moves
    bool anyPenetrate = false;
    bool wasAnyPenetrate = false;
    bool airBagsShoted = false;                                           ///< airbags fired since the last repair
    std::vector<engine::Ref<engine::Collider>> penetrateMeshes;           ///< in order of entry
    std::vector<engine::Ref<dynamicCollider>> penetrateDynamicColliders;  ///< the moving ones among them
    std::vector<uint32_t> penetrateDynamicCollidersInstanceID;            ///< their colliders' ids, in parallel
    std::vector<engine::Ref<engine::Collider>> penetrateDynamicCollidersSource;  ///< and the colliders, in parallel
    std::vector<engine::Ref<octreeHolderNative>> penetrateOctrees;  ///< the baked octrees of `penetrateMeshes`

    void repair();
    /// Forgets colliders destroyed while inside the volume, from all three lists.
    void DropDeadColliders();
    /// The 0.002 s evaluation of the contact state.
    void NUpdate();

private:
    void ForgetMoving(size_t index);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<CollisionManager> colManager_;
};
