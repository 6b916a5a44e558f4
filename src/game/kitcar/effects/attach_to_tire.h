#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleEmitter;
class RigidBody;
class WheelCollider;
}  // namespace engine

/// Keeps an emitter (a burnout's smoke) at its tyre's contact with the ground, turned with the wheel's steering.
class AttachToTire : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> WheelColliderToAttach;
    engine::Ref<engine::RigidBody> rb;
    int turnAxis = 0;
    engine::Ref<engine::ParticleEmitter> burnPs;

private:
    void OnStart() override;
    void OnFrame() override;
};
