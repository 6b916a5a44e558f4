#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class RigidBody;
class WheelCollider;
}  // namespace engine

/// A bot or traffic car that nothing else can reach works its wheels at a coarser rate than the player's car: every
/// `coarseSeconds` (every fourth step at the 0.002 s step) rather than at every step, each wheel holding its push on
/// the body between, while the body itself steps at every step. Every `coarseSeconds` it looks around its box: any
/// other body within `reach`, widened by how far the car goes before it looks again, sets the wheels back to every step
/// from the next step on, so that every contact and crash is met at the full rate. At a step of `coarseSeconds` or
/// longer the wheels work at every step anyway.
///
/// A kinematic car (the lane traffic, driven along its lane by its transform) is moved by nothing its wheels do: they
/// only measure the road and roll with it. Nothing that comes near changes that, so such a car never looks around
/// and works its wheels every `kinematicSeconds`.
class CoarseWheelRate : public engine::Component {
public:
    float coarseSeconds = 0.008f;     ///< s between two works of a car alone
    float kinematicSeconds = 0.048f;  ///< s between two works of a kinematic car, whatever is near
    float reach = 1.5f;               ///< m around the car's box within which another body brings back the full rate

    /// Physics steps between two works of a car alone at the current step (1: every step).
    int CoarseSteps() const;
    /// Physics steps between two works of a kinematic car at the current step (1: every step).
    int KinematicSteps() const;
    /// Whether the wheels work at the coarser rate now.
    bool IsCoarse() const { return coarse_; }

private:
    void OnDisable() override;
    void OnPhysicsStep() override;

    void FindParts();
    void SetCoarse(bool coarse, int steps);
    /// Whether another body lies within reach of the car's box.
    bool SomethingNear(const engine::RigidBody& body, int steps) const;

    std::vector<engine::Ref<engine::WheelCollider>> wheels_;
    std::vector<engine::Ref<engine::Collider>> hull_;  ///< the body's own solid colliders
    engine::Ref<engine::RigidBody> body_;
    bool partsFound_ = false;
    bool coarse_ = false;
    int untilLook_ = 0;       ///< steps until the next look around
    float lookedAtStep_ = 0;  ///< s, the physics step at the last look
};
