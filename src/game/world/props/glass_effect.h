#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Object;
class RigidBody;
}  // namespace engine

/// A pane across the road that the player's car bursts through at any speed: any part of the car entering the zone
/// hides the whole pane (`pane`), lets its shards loose (`glassEffect`, hidden until then) to fly on with the car and
/// plays the glass sound from the car. A respawn puts the pane back whole and the shards back in it.
class GlassEffect : public engine::Component {
public:
    engine::Ref<engine::Object> glassEffect;  ///< the shards, hidden until the car comes
    engine::Ref<engine::Object> pane;         ///< the whole glass, hidden when it bursts

    bool Burst() const { return burst_; }

private:
    struct ShardPose {
        engine::Ref<engine::RigidBody> body;
        engine::Vec3 position;
        engine::Quat rotation;
    };

    void OnStart() override;
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Restore();
    /// Throws the shards on with the car, tumbling.
    void Scatter();

    std::vector<ShardPose> shards_;
    bool burst_ = false;
};
