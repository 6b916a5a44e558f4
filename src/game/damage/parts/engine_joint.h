#pragma once

#include "engine/math/vector.h"
#include "engine/scene/single.h"
#include "game/damage/repairable.h"

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

/// The engine block: it rides on the engine's soft node, kills the engine when that node is driven half a metre from
/// rest, and falls out of the car at two.
class engineJoint : public engine::Single<engineJoint, Repairable> {
public:
    float distToKillEngine = 0.5f;  ///< metres of the node's displacement that stop the engine
    float distToBreak = 2;          ///< metres that tear the block out
    float offset = 0;
    bool engineKilled = false;
    bool breaked = false;

    RepairStep StepOfRepair() const override { return RepairStep::engineMounts; }
    void repair() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<engine::Object> node_;  ///< the engine's soft node, the block's parent
    engine::Ref<engine::RigidBody> body_;
    engine::Vec3 nodeInit_{0}, blockInit_{0};
};
