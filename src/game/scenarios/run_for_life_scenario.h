#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class Object;
}
class smoothMove;

/// A run down a corridor of shipping containers with things in its four lanes. A rig (`cam`) glides down the
/// corridor towards −z; each `periodSpawnContainers` metres it passes, a pair of containers stands up on either
/// side `additionZDist` metres ahead of it, and every few pairs a row of props lands in the lanes: one lane gets a
/// prop to play with (a kicker, a bump, a crate stack, drums), the others obstacles or nothing. Only the last few
/// pairs and rows are kept. The car's entry into this object's trigger starts the run; the car's repair clears
/// the corridor and sends the rig back to wait.
class runForLifeScenario : public engine::Component {
public:
    static constexpr int kLanes = 4;
    static constexpr float kLaneStart = -6;        ///< metres right of the corridor's middle line: the first lane
    static constexpr float kLanePitch = 4;         ///< metres between lanes
    static constexpr float kSideX = 9;             ///< metres from the middle line to each side container
    static constexpr float kFloorLift = 0.28f;     ///< metres above the floor a container stands
    static constexpr size_t kKeptContainers = 11;  ///< side containers kept; older pairs go
    static constexpr size_t kKeptProps = 5;        ///< rows are trimmed once this many props stand

    engine::Ref<smoothMove> cam;          ///< the rig that runs down the corridor
    engine::Vec3 initVelocity{0};         ///< given to the car as the run starts
    engine::Vec3 pos{0};                  ///< where the next things stand: the rig, `additionZDist` ahead
    float initZ = 0;                      ///< the rig's start, metres along z
    float latestZ = 0;                    ///< where the last pair stood
    float periodSpawnContainers = 12;     ///< metres between pairs of side containers
    float additionZDist = 60;             ///< metres ahead of the rig that things stand up
    std::vector<std::string> containers;  ///< container templates
    std::vector<engine::Ref<engine::Object>> containersList;      ///< the side containers standing now
    std::vector<engine::Ref<engine::Object>> initContainersList;  ///< the corridor's own first containers
    std::vector<engine::Vec3> initContainersListPos;
    std::vector<engine::Ref<engine::Object>> props;  ///< the lane props standing now
    std::vector<std::string> interactionProps;       ///< templates to play with; at least four
    std::vector<std::string> collisionProps;         ///< obstacle templates
    int curIterSpawnProps = 0;                       ///< pairs of containers left before the next row of props
    int minIterSpawnProps = 2;
    int maxIterSpawnProps = 4;    ///< exclusive
    float randomZSpawnProps = 6;  ///< metres a row may stand further on
    float runLength = 0;          ///< metres the rig runs before it stops; 0 for no end
    float rigSpeed = 0;           ///< m/s the rig keeps whatever the physics step; 0 leaves its own speed per step
    std::vector<engine::Ref<engine::Object>> gates;  ///< gates along the run, standing again after a repair

    void startScenario();
    void repair();
    bool Running() const;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Object* Place(const std::string& path, engine::Vec3 at);
    engine::Object* RandomContainer(engine::Vec3 at);
    void SpawnProps();
    float LaneX(int lane) const;

    float middleX_ = 0;  ///< the corridor's middle line, metres along x: the rig's
    float floorY_ = 0;   ///< the corridor's floor, metres
    PlayerCarOverlap overlap_;
};
