#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

/// The trigger in front of a traffic car: it tells its car when another traffic car or the player's car is in the
/// way and when the way is clear again. Anything else that enters (the road, a bot, a loose part) is ignored.
class ObstacleChecker : public engine::Component {
public:
    /// The bodies of the traffic cars inside, one entry per collider of theirs that entered.
    std::vector<engine::Ref<engine::RigidBody>> _trafficRigidbodies;
    /// Colliders of traffic cars or of the player's car inside.
    int _obstacleCount = 0;

    /// A traffic car came in while none was inside.
    engine::Event<> OnTrafficCarDetected;
    /// The player's car came in.
    engine::Event<> OnPlayerDetected;
    /// The last obstacle has left.
    engine::Event<> OnObstacleCleared;

    bool PlayerDetected() const { return _playerDetected; }
    bool TrafficCarDetected() const { return !_trafficRigidbodies.empty(); }

private:
    /// One counted collider. A collider switched off or destroyed inside the trigger sends no exit (a car that was
    /// recycled ahead, the player's car that was changed), so the checker lets it go itself at the next step.
    struct Inside {
        engine::Ref<engine::Collider> collider;
        engine::Ref<engine::RigidBody> body;  ///< a traffic car's; empty for the player's car
        bool player = false;
    };

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    /// What `other` is to this checker; false for anything it ignores.
    bool Classify(engine::Collider& other, Inside& found) const;
    void Leave(const Inside& left);

    bool _playerDetected = false;
    std::vector<Inside> _inside;
};
