#pragma once

#include <array>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class RigidBody;
}
class CollisionManager;
class moveFixedUpdate;

/// Two trucks that close on the player's car from both sides. Every run starts with the car's full collision
/// force for `waitChangeStiffMax` seconds, so the first blow crumples it as hard as a real one; then the force drops
/// to a fifth and the squeeze between the trucks folds the car slowly. The P or O key restarts the run as the car's
/// repair does: full force, the wait from full, both trucks back, the car whole at its starting velocities.
///
/// On a map shared with other things (`waitsForCar`) the piece is a place: its trigger on this object starts the
/// run when the car drives in, the trucks roll in at `truckSpeed` for `reach` metres, and the drop of the collision
/// force lasts only while the car is inside; leaving gives the map back the force it had, as does the repair.
class twoTrucksScenario : public Repairable {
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
    bool waitsForCar = false;  ///< the run starts when the car enters this object's trigger, and is kept to it
    float truckSpeed = 6;      ///< m/s the trucks roll in at, when they wait for the car
    float reach = 9;           ///< metres each truck rolls before it brakes, when they wait for the car

    /// Restarts the run; the car's repair calls it through the scenario manager.
    RepairStep StepOfRepair() const override { return RepairStep::setPieces; }
    void repair() override;
    /// The restart keys: the car's full repair, which restarts this run too.
    void Restart();
    /// A run is going: for a piece that waits for the car, since it drove in.
    bool Running() const { return !waitsForCar || running_; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void StartWait();
    /// The car drove in: the trucks come and the wait starts.
    void Begin();
    /// The car left, or was repaired: the map's own collision force again.
    void End();
    void SetCollisionForce(float force);

    bool repaired_ = false;  ///< set by `repair`, so that a restart knows whether the car's repair reached it
    bool running_ = false;
    bool mapDynamicForce_ = false;  ///< whether the collision manager set its force by speed before the run
    PlayerCarOverlap overlap_;
};
