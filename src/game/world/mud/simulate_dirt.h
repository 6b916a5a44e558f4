#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine
namespace drive {
class CarController;
}

/// A patch of mud that the player's car ruts: while the car is inside the patch's trigger, the mesh's vertices are
/// pushed out of spheres around the four wheels and sink (or bulge) by half of the depth, and wheel contact puts
/// the car into the in-mud state (heavy damping, the mud sound). Ruts stay until the car's repair.
class simulateDirt : public Repairable {
public:
    bool penetrating = false;       ///< the car is inside the patch's trigger
    int simVar = 0;                 ///< 0 sink, 1 bulge, anything else leaves the mud be
    float rigidDrag = 1.5f;         ///< per second: the car's linear damping in mud
    float rigidAngularDrag = 5.5f;  ///< per second: its angular damping in mud
    float holdTime = 1.5f;          ///< seconds the in-mud state lasts after the last wheel contact

    // Run-time state, public for the repair, the tests and the playtest report.
    std::vector<engine::Vec3> allVertices;                           ///< current local vertex positions
    std::vector<engine::Vec3> initPosition;                          ///< the repair shape
    std::array<engine::Ref<engine::Transform>, 4> penetrateSpheres;  ///< the car's wheel centres
    engine::Ref<engine::Transform> penetrateBox;                     ///< the car's body; nothing runs without it
    engine::Vec3 pScale{0};                                          ///< body box half-extents, metres
    float pRadius = 0;                                               ///< metres: wheel sphere
    float nodeRange = 0.2f;                                          ///< metres around each ground vertex
    bool anyWheel = false;                                           ///< a wheel touched the mud within the hold
    float timerAnyWheel = 0.5f;                                      ///< seconds left of the hold
    bool inMud = false;                                              ///< the state last handed to the car

    /// The car's repair: the shape at initialisation comes back and the in-mud state ends at once.
    RepairStep StepOfRepair() const override { return RepairStep::mud; }
    void repair() override;
    /// After a car change: the current, rutted shape becomes the repair shape and the new car's wheels are taken.
    void reInit();
    /// The in-mud state: the car's damping and the mud flag of its sound.
    void SetInMud(bool mud);
    /// How far the most rutted vertex is from the repair shape, metres.
    float LargestDent() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void initMesh();
    void CarChanged(drive::CarController& car) { reInit(); }
    void CountDownHold();
    void Schedule();
    void Apply();
    engine::Routine SkipOneFrame();

    std::shared_ptr<engine::Mesh> mesh_;  ///< this patch's own copy
    std::vector<engine::Vec3> worldVertices_, results_;
    std::array<engine::Vec3, 4> wheels_{};
    bool initialised_ = false;
    bool pending_ = false;  ///< results of this frame's push wait for the late frame
    bool contact_ = false;
    bool skipPhysicsThisFrame_ = false;
    PlayerCarOverlap overlap_;
};
