#pragma once

#include <array>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}
class CollisionManager;
class moveFixedUpdate;

/// Two trucks that close on the player's car from both sides. Every run starts with the car's full collision
/// force for `waitChangeStiffMax` seconds, so the first blow crumples it as hard as a real one; then the force drops
/// to a fifth and the squeeze between the trucks folds the car slowly. The P or O key restarts the run as the car's
/// repair does: full force, the wait from full, both trucks back, the car whole at its starting velocities.
class twoTrucksScenario : public engine::Component {
public:
    static constexpr float kSqueezeCollisionForce = 0.2f;  ///< the collision manager's force after the wait
    static constexpr float kFullCollisionForce = 1;

    std::array<engine::Ref<moveFixedUpdate>, 2> trucks;
    engine::Ref<engine::RigidBody> rigid;  ///< the player's car
    engine::Vec3 initVelocity{0};
    engine::Vec3 initAngularVelocity{0};
    engine::Ref<CollisionManager> collisionManager;
    float waitChangeStiff = 0;        ///< seconds left of full force
    float waitChangeStiffMax = 3.5f;  ///< seconds of full force a run starts with
    bool nowWaitChangeStiff = false;

    /// Restarts the run; the car's repair calls it through the scenario manager.
    void repair();
    /// The restart keys: the car's full repair, which restarts this run too.
    void Restart();

private:
    void OnStart() override;
    void OnFrame() override;
    void StartWait();

    bool repaired_ = false;  ///< set by `repair`, so that a restart knows whether the car's repair reached it
};
