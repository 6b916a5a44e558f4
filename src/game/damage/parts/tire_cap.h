#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class Object;
class RigidBody;
class MeshCollider;
}  // namespace engine
class CollisionManager;

/// A hub cap: it rides on its wheel until the wheel's soft node is knocked out of place, then flies off on its own.
class tireCap : public Repairable {
public:
    int id = 0;  ///< the wheel it sits on, numbered as the wheel nodes
    bool pulled = false;

    /// Tears the cap off with twice the velocity `force` (the car's); once until repaired.
    void pull(engine::Vec3 force);
    /// Back on the wheel where it started.
    RepairStep StepOfRepair() const override { return RepairStep::tyreCaps; }
    void repair() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    engine::Ref<engine::Object> parentTr;
    engine::Vec3 initPos{0}, intiRot{0};
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<CollisionManager> colManager;
    bool assigned = false;
};
