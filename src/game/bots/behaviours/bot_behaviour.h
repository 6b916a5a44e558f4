#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}
class BotContext;
class WheelColliderCarController;

/// What every behaviour of a bot stands on: the drive whose inputs it writes and the bot's target. Left empty, the
/// drive is the one on this object; the context is found on this object or above it at the first frame.
class BotBehaviour : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<BotContext> _botContext;

protected:
    void OnCreate() override;
    void OnStart() override;

    /// The target's transform, or none.
    engine::Transform* Target() const;
    /// Metres from the bot to its target; infinite without one.
    float DistanceToTarget() const;
    /// m/s of the bot's body; 0 without one.
    float Speed() const;
    engine::Vec3 Velocity() const;
    WheelColliderCarController* Car() const;
    /// Writes the three inputs, when the bot has a drive.
    void Drive(float motor, float steer, float brake) const;
};

/// The sideways part of `direction` seen from a car facing `forward`, on the ground plane: positive when it lies to
/// the right.
inline float RightOf(engine::Vec3 direction, engine::Vec3 forward) {
    return direction.x * forward.z - direction.z * forward.x;
}
