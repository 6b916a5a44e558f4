#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
class WheelCollider;
}  // namespace engine

/// A bot or traffic car far from the player's car and from every other car looks at the ground less often: its
/// wheels cast their rays once a frame (every `farLookSeconds`) and meet the road's plane at the steps between. Its
/// body steps as every other, so whatever it meets it meets at the full rate; only its wheels' view of the road is
/// coarser, which at that distance nobody sees. The check runs once a frame too, so a car that comes near again
/// looks at every step at most a frame later, long before anything can reach it.
class DistantCarFidelity : public engine::Component {
public:
    float farFromPlayer = 100;         ///< m from the player's car beyond which a car may be far
    float reach = 40;                  ///< m: a car with another car this close is near, wherever the player is
    float farLookSeconds = 1 / 60.0f;  ///< s between the casts of a far car's wheels

    /// Whether the wheels look at the ground less often now.
    bool IsFar() const { return far_; }
    /// Physics steps between the casts of a far car's wheels at the current step.
    int FarLookSteps() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    void Check();
    bool FarFromEverything() const;
    void SetFar(bool far);
    /// Where the car is: its body's simulated place.
    engine::Vec3 Place() const;
    void FindParts();

    std::vector<engine::Ref<engine::WheelCollider>> wheels_;
    engine::Ref<engine::RigidBody> body_;
    bool partsFound_ = false;
    bool far_ = false;
};
