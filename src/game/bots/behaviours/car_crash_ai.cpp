/*
 * Runs a two-branch tree: attack while the player is in range, otherwise idle. The attack measures
 * the signed angle from the car's nose to the player once and uses it both for the torque on the
 * body and for the look of the front wheels. The push goes straight at the player, whichever way
 * the car faces.
 */
#include "game/bots/behaviours/car_crash_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "game/bots/tree/composites.h"
#include "game/bots/tree/leaves.h"

using behaviorTree::NodePtr;
using behaviorTree::TaskStatus;

namespace {
constexpr float kIdleDrag = 3;           ///< per second: a rammer out of range coasts to a stop
constexpr float kWheelTurnShare = 0.3f;  ///< of the angle off the player, shown on the front wheels
constexpr float kTiny = 1e-15f;          ///< squared lengths below this have no direction
}  // namespace

// The arc cosine gives the size and the cross product's side of `axis` the sign. About up, from
// (0,0,1) to (1,0,0) the cross product is (0,1,0), so the result is +90; exactly opposite vectors
// give +180.
float SignedAngle(engine::Vec3 from, engine::Vec3 to, engine::Vec3 axis) {
    float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < kTiny) return 0;
    // Rounding can carry the quotient just past 1, where acos returns NaN.
    float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    float degrees = std::acos(cosine) * engine::kDegreesPerRadian;
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -degrees : degrees;
}

NodePtr CarCrashAI::SetupTree() {
    using behaviorTree::Children;
    auto attack = std::make_shared<behaviorTree::Sequence>(
        Children{std::make_shared<behaviorTree::ConditionNode>([this] { return PlayerInRange(); }),
                 Leaf("AttackPlayer", [this] { return AttackPlayer(); })});
    return std::make_shared<behaviorTree::Selector>(Children{attack, Leaf("Idle", [this] { return Idle(); })});
}

bool CarCrashAI::PlayerInRange() const {
    engine::Transform* player = Player.Get();
    return player && glm::distance(Place().Position(), player->Position()) <= attackRange;
}

TaskStatus CarCrashAI::AttackPlayer() {
    engine::Transform* player = Player.Get();
    if (!player) return TaskStatus::Failure;
    engine::Vec3 dir = engine::Normalised(player->Position() - Place().Position());
    float angle = SignedAngle(Place().Forward(), dir, engine::kUp);
    if (engine::RigidBody* body = carRigidbody.Get()) {
        body->AddForce(dir * speed, engine::ForceMode::Acceleration);
        // The torque shrinks as the nose lines up: 30 degrees off, with steerForce 1000 and a step
        // of 0.02 s, it is 600.
        body->AddTorque(engine::kUp * angle * steerForce * engine::Time::PhysicsStep());
    }
    // At 30 degrees off the wheels show 9, and at most 54 when the player is right behind.
    if (engine::Transform* wheels = frontWheels.Get())
        wheels->SetLocalRotation(engine::AngleAxis(kWheelTurnShare * angle, engine::kUp));
    return TaskStatus::Running;
}

TaskStatus CarCrashAI::Idle() {
    if (engine::RigidBody* body = carRigidbody.Get()) body->SetDrag(kIdleDrag);
    return TaskStatus::Running;
}
