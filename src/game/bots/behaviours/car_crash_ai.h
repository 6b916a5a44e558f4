#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/bots/behaviours/bot_tree.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

/// A rammer that does not drive: within range it pushes its body at the player's car and twists it round to face
/// it; out of range it lets its body drag to a halt.
class CarCrashAI : public BotTree {
public:
    engine::Ref<engine::RigidBody> carRigidbody;
    engine::Ref<engine::Transform> frontWheels;  ///< turned to show the steering; optional
    engine::Ref<engine::Transform> Player;       ///< the car to attack; set by the scene
    float speed = 15;                            ///< m/s² of push towards the player, whatever the mass
    float steerForce = 1000;                     ///< torque per degree off the player, per second of physics step
    float attackRange = 20;                      ///< m

    bool PlayerInRange() const;
    behaviorTree::TaskStatus AttackPlayer();
    /// Lets the body slow down: its linear drag becomes 3, and stays so.
    behaviorTree::TaskStatus Idle();

protected:
    behaviorTree::NodePtr SetupTree() override;
};

/// Degrees from `from` to `to` about `axis`, -180..180: positive turning right about world up.
float SignedAngle(engine::Vec3 from, engine::Vec3 to, engine::Vec3 axis);
