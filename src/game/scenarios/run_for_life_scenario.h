#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class Object;
}
class smoothMove;

/// A run down a corridor of shipping containers with things in its four lanes. A rig (`cam`) glides down the
/// corridor towards −z; each `periodSpawnContainers` metres it passes, a pair of containers stands up on either
/// side `additionZDist` metres ahead of it, and every few pairs a row of props lands in the lanes: one lane gets a
/// prop to play with (a kicker, a bump, a crate stack, drums), the others obstacles or nothing. Only the last few
/// pairs and rows are kept. `startScenario` starts a run: the rig moves and the car gets `initVelocity`. Every
/// repair of the car clears the corridor, sends the rig back and starts a new run at once with the car's hood fixed
/// shut. On a map of its own the scene's start control starts the first run; on a map shared with other places
/// (`startRadius` above 0) the corridor's spawn slot is that control: a car that begins or is repaired within
/// `startRadius` of the rig's start runs, one repaired anywhere else leaves the rig waiting.
class runForLifeScenario : public Repairable {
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
    float startRadius = 0;        ///< metres round the rig's start where a car runs; 0: wherever it stands
    std::vector<engine::Ref<engine::Object>> gates;  ///< gates along the run, standing again after a repair
    /// Things built from a template at a place in the lane, made afresh by every repair: a bar torn down in one run
    /// hangs again for the next.
    struct Fixture {
        std::string path;
        engine::Vec3 at{0};
        engine::Ref<engine::Object> standing;
    };
    std::vector<Fixture> fixtures;

    void startScenario();
    RepairStep StepOfRepair() const override { return RepairStep::setPieces; }
    void repair() override;
    bool Running() const;
    /// The player's car stands where a run begins.
    bool CarAtStart() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    engine::Object* Place(const std::string& path, engine::Vec3 at);
    engine::Object* RandomContainer(engine::Vec3 at);
    void SpawnProps();
    void BuildFixtures();
    float LaneX(int lane) const;

    float middleX_ = 0;  ///< the corridor's middle line, metres along x: the rig's
    float floorY_ = 0;   ///< the corridor's floor, metres
    bool firstRunAsked_ = false;
};
