#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine
class moveFixedUpdate;

/// A truck that comes at the player: it waits at the far end of its lane until the player's car drives into this
/// trigger, then rolls towards it at `truckSpeed`; once the car touches it the truck brakes to a stop. The car's
/// repair puts the truck back to wait again and gives the car its starting velocities. A truck the car dodged
/// brakes at the end of its lane.
class truckScenario : public Repairable {
public:
    engine::Ref<moveFixedUpdate> truck;
    std::vector<engine::Ref<engine::Collider>> truckColliders;  ///< what the car touches when it meets the truck
    engine::Ref<engine::RigidBody> rigid;                       ///< the player's car
    engine::Vec3 initVelocity{0};
    engine::Vec3 initAngularVelocity{0};
    float truckSpeed = 12;  ///< m/s once it comes
    float reach = 90;       ///< metres it rolls before braking by itself, when the car gets out of its way

    /// Sets the truck rolling at the car; once only until the repair.
    void come();
    RepairStep StepOfRepair() const override { return RepairStep::setPieces; }
    void repair() override;
    bool Coming() const { return coming_; }
    /// The car has met the truck and the truck brakes.
    bool Stopped() const;

private:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool CarTouchesTruck() const;

    PlayerCarOverlap overlap_;
    bool coming_ = false;
};
