// Scenario set-pieces: the falling rocks' restart, the container corridor's rows, the trucks, and the scenario
// manager's place in the car's repair.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/replay/record_rigidbody.h"
#include "game/scenarios/fall_rocks_scenario.h"
#include "game/scenarios/run_for_life_scenario.h"
#include "game/scenarios/scenario_manager.h"
#include "game/scenarios/truck_scenario.h"
#include "game/scenarios/two_trucks_scenario.h"
#include "game/scenarios/wipe_out_scenario.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/movers/move_fixed_update.h"
#include "game/world/movers/smooth_move.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Seconds. It serves both as the physics step set in SetUp and as the frame length given to
// Frames, so the frame counts below read as hundredths of a second: 100 frames are one second.
constexpr float kStep = 0.01f;

class ScenariosTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetPhysicsStep(kStep);
        // A fixed seed makes the random sizes, turns and rows the same on each run. Without it the
        // statistical bounds further down could fail on one run and hold on the next.
        Random::Seed(7);
    }
    // Makes a 1 m box with a body of the given mass. Gravity is off, so the velocity measured
    // after a fall comes from the scenario's push alone and not from the time the rock has been
    // hanging in the air.
    static RigidBody& Rock(Vec3 at, float mass) {
        Object& rock = NewObject("rock");
        rock.SetPosition(at);
        rock.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1, 1, 1}); });
        return rock.Add<RigidBody>([&](RigidBody& body) {
            body.SetMass(mass);
            body.SetUseGravity(false);
        });
    }
};

}  // namespace

// Three rocks, two of 500 and one of 2000, are compared with a single expected velocity. That
// holds only if the force given to a rock grows with its mass, so the 2000 one must be pushed four
// times as hard.
TEST_F(ScenariosTest, EveryFallPutsTheRocksBackWithANewSizeAndTheSameThrowForTheirMass) {
    std::vector<RigidBody*> rocks = {&Rock({0, 20, 0}, 500), &Rock({20, 20, 0}, 500), &Rock({40, 20, 0}, 2000)};
    Object& cliff = NewObject("cliff");
    fallRocksScenario& scenario = cliff.Add<fallRocksScenario>([&](fallRocksScenario& s) {
        for (RigidBody* rock : rocks) s.rocks.emplace_back(rock);
        s.minSize = 1;
        s.maxSize = 2;
        s.forceVal = 2000;
        s.torqueVal = 50000;
        s.forceDir = {0, -1, 0};
    });
    Frames(1, kStep);
    // The inner kStep goes into working out the push per kilogram, which is an acceleration. The
    // outer factor turns that acceleration into the velocity gained over one physics step.
    Vec3 expected = RockPushPerKilogram({0, -1, 0}, 2000, 50000, kStep) * kStep;  // velocity after one step
    std::vector<float> sizes;
    for (int fall = 0; fall < 3; ++fall) {
        Frames(30, kStep);  // let them drift off
        scenario.Fall();
        for (size_t i = 0; i < rocks.size(); ++i) {
            Object& rock = rocks[i]->Owner();
            EXPECT_EQ(rock.Position(), scenario.initPos[i]);
            float size = rock.LocalScale().x;
            EXPECT_GE(size, 1);
            EXPECT_LE(size, 2);
            // The scale is uneven: a rock drawn at size 1.5 must have a z scale of 4.5. The range
            // check above therefore reads x, not z.
            EXPECT_FLOAT_EQ(rock.LocalScale().z, 3 * size);
            // Three sizes go in per fall, in the order of the rocks, so sizes[0], sizes[3] and
            // sizes[6] are the first rock's sizes in the first, second and third fall.
            sizes.push_back(size);
        }
        Frames(3, kStep);  // the rebuild of the resized bodies, the push, and one step of it
        // The tolerance is a thousandth of the expected speed, so it still fits if the force or
        // torque values above are changed.
        for (RigidBody* rock : rocks) EXPECT_NEAR(rock->Velocity().y, expected.y, 1e-3f * std::abs(expected.y));
    }
    // New sizes every time: no two falls alike.
    EXPECT_NE(sizes[0], sizes[3]);
    EXPECT_NE(sizes[3], sizes[6]);
}

// minSize and maxSize are not set here, so the limits of 25 and 150 checked below are those of the
// scenario's own defaults. A change of the defaults has to be made here too.
TEST_F(ScenariosTest, RocksAreSizedAsTheCliffsModelsWantAndTurnedEvenlyEveryWay) {
    RigidBody& rock = Rock({0, 20, 0}, 500);
    fallRocksScenario& scenario =
        NewObject("cliff").Add<fallRocksScenario>([&](fallRocksScenario& s) { s.rocks.emplace_back(&rock); });
    Frames(1, kStep);
    // For rotations spread evenly, each component of a turned axis is spread evenly over -1..1, so a tenth of them
    // lie beyond 0.9 either way; three even Euler angles put more than a quarter there for some of them.
    constexpr int kFalls = 3000;
    // One counter for each pairing of a turned axis with a world component, at axis * 3 +
    // component. The z component of the turned y axis, for example, is counted in slot 1 * 3 + 2 =
    // 5.
    std::array<int, 9> beyond{};
    // Both start beyond any size expected here, so the first fall replaces them.
    float smallest = 1e9f, largest = 0;
    // No frame runs between the falls: scale and rotation are read straight after Fall, which must
    // therefore have set both by the time it returns.
    for (int fall = 0; fall < kFalls; ++fall) {
        scenario.Fall();
        smallest = std::min(smallest, rock.Owner().LocalScale().x);
        largest = std::max(largest, rock.Owner().LocalScale().x);
        Quat turn = rock.Owner().Rotation();
        std::array<Vec3, 3> axes{turn * Vec3(1, 0, 0), turn * Vec3(0, 1, 0), turn * Vec3(0, 0, 1)};
        for (size_t a = 0; a < 3; ++a)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(axes[a][static_cast<int>(c)]) > 0.9f) ++beyond[a * 3 + c];
    }
    EXPECT_GE(smallest, 25);
    EXPECT_LE(largest, 150);
    // The range is 125 wide, so these two checks ask for at least one size in its lowest 15 and
    // one in its highest 15. Over 3000 falls a draw that covers the whole range will hit both.
    EXPECT_LT(smallest, 40) << "the whole range is used";
    EXPECT_GT(largest, 135);
    // The band of 0.075 to 0.125 means 225 to 375 hits out of 3000. For a share of a tenth the
    // usual scatter is about 16 hits, so an even spread stays well inside it.
    for (size_t k = 0; k < beyond.size(); ++k)
        EXPECT_NEAR(static_cast<float>(beyond[k]) / kFalls, 0.1f, 0.025f) << "axis " << k / 3 << " component " << k % 3;
}

TEST_F(ScenariosTest, TheRockSceneAsksForTheNextCameraViewOnceOnItsFourthFrame) {
    int presses = 0;
    Object& listener = NewObject("listener");
    cameraChange::OnClick.Add(&listener, [&] { ++presses; });
    // The cliff has no rocks at all, so the camera request hangs on the frames run and not on a
    // fall.
    fallRocksScenario& scenario = NewObject("cliff").Add<fallRocksScenario>();
    Frames(3, kStep);
    EXPECT_EQ(presses, 0);
    Frames(1, kStep);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(scenario.clickedCam);
    // Ten more frames with the count still at 1 show that the request is not repeated once
    // clickedCam is set.
    Frames(10, kStep);
    EXPECT_EQ(presses, 1);
    // OnClick is static and outlives this test, while the listener holds a reference to the local
    // counter. Left in place, a later click would write to a variable that no longer exists.
    cameraChange::OnClick.RemoveAll(&listener);
}

TEST_F(ScenariosTest, TheCarsRepairRestartsTheScenesSetPiecesAndNothingWithoutAManager) {
    scenarioManager::RepairIfPresent();  // no manager: nothing happens, nothing fails
    RigidBody& rock = Rock({0, 10, 0}, 100);
    Object& scene = NewObject("scenario");
    scene.Add<fallRocksScenario>([&](fallRocksScenario& s) { s.rocks.emplace_back(&rock); });
    scene.Add<scenarioManager>();
    Frames(1, kStep);
    // The rock is moved after a frame has run, so the start the scenario goes back to is still (0,
    // 10, 0). The move stands in for a fall that the repair has to undo.
    rock.Owner().SetPosition({30, 0, 0});
    scenarioManager::RepairIfPresent();
    EXPECT_EQ(rock.Owner().Position(), Vec3(0, 10, 0));
    EXPECT_TRUE(rock.Owner().ActiveSelf());
}

// One tyre has a recording of three poses, one metre apart in height. The repair has to travel
// from the manager through the wipe-out scenario to the replay it refers to, and bring the tyre to
// pose 0 at a height of 1 m.
TEST_F(ScenariosTest, TheCarsRepairSendsTheWipeOutCoursesRecordedTyresBackToTheirFirstPose) {
    Object& tyre = NewObject("tyre");
    Object& course = NewObject("course");
    recordRigidbody& replay = course.Add<recordRigidbody>([&](recordRigidbody& r) {
        r.trs.emplace_back(&tyre);
        r.localPos = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
        r.localRot = {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}};
        // Playing from the start lets the two frames below move the replay on from frame 0.
        r.isPlay = true;
    });
    course.Add<wipeOutScenario>([&](wipeOutScenario& w) { w.tires = replay; });
    course.Add<scenarioManager>();
    Frames(2, kStep);
    // Without this the checks after the repair would prove nothing, since a replay that had not
    // moved would stand at frame 0 anyway.
    ASSERT_GT(replay.frameN, 0);
    scenarioManager::RepairIfPresent();
    EXPECT_EQ(replay.frameN, 0);
    EXPECT_FALSE(replay.isPlay);
    EXPECT_EQ(tyre.LocalPosition(), Vec3(0, 1, 0));
}

TEST_F(ScenariosTest, RocksThatWaitOutOfTheWorldAppearWithTheFallAndGoBackToWaitOnARepair) {
    RigidBody& rock = Rock({0, 10, 0}, 100);
    // Switched off before the scenario is added, so that inactive is the state the scenario finds.
    // The repair must bring back that state as well as the place; a rock that was active at the
    // start stays active, as the manager's test above shows.
    rock.Owner().SetActive(false);
    Object& cliff = NewObject("cliff");
    fallRocksScenario& rocks = cliff.Add<fallRocksScenario>([&](fallRocksScenario& s) { s.rocks.emplace_back(&rock); });
    Frames(1, kStep);
    rocks.Fall();
    EXPECT_TRUE(rock.Owner().ActiveSelf());
    Frames(20, kStep);
    rocks.repair();
    EXPECT_FALSE(rock.Owner().ActiveSelf());
    EXPECT_EQ(rock.Owner().Position(), Vec3(0, 10, 0));
}

TEST_F(ScenariosTest, TheTruckWaitsComesAtItsSpeedBrakesAtTheEndOfItsLaneAndGoesBackOnARepair) {
    Object& lorry = NewObject("truck");
    lorry.SetPosition({0, 0, 100});
    // Turned half round, the truck faces -z, so coming towards the car makes z fall from 100.
    lorry.SetEulerAngles({0, 180, 0});
    moveFixedUpdate& mover = lorry.Add<moveFixedUpdate>([](moveFixedUpdate& move) {
        // The mover has no speed of its own here. What sets the truck rolling is come(), which
        // must apply truckSpeed.
        move.speed = move.initSpeed = 0;
        move.stopSpeed = 0.02f;
    });
    truckScenario& scenario = NewObject("lane").Add<truckScenario>([&](truckScenario& lane) {
        lane.truck = mover;
        lane.truckSpeed = 10;
        // A lane of 30 m from z = 100 ends at z = 70. At 10 m/s the truck gets there after about 3
        // s and then rolls on a little while it brakes, which is why it is expected below 70.
        lane.reach = 30;
    });
    Frames(100, kStep);
    EXPECT_FLOAT_EQ(lorry.Position().z, 100) << "it waits for the car";

    scenario.come();
    Frames(100, kStep);  // one second
    EXPECT_NEAR(lorry.Position().z, 90, 0.1f) << "towards the car at its speed";
    EXPECT_FALSE(scenario.Stopped());
    Frames(500, kStep);
    EXPECT_TRUE(scenario.Stopped()) << "a dodged truck brakes at the end of its lane";
    EXPECT_LT(lorry.Position().z, 70);
    float stoppedAt = lorry.Position().z;
    Frames(100, kStep);
    EXPECT_FLOAT_EQ(lorry.Position().z, stoppedAt) << "and stands";

    scenario.repair();
    // Running on for a second after the repair shows that the truck waits for a new come() and
    // does not merely jump back and drive off again.
    Frames(100, kStep);
    EXPECT_FLOAT_EQ(lorry.Position().z, 100);
    EXPECT_FALSE(scenario.Coming());
}

// The collision force is full during the wait and drops when the wait ends. The frame counts close
// in on that moment: still full after 341 frames (3.41 s), lowered after 361 (3.61 s).
TEST_F(ScenariosTest, TwoTrucksStartEveryRunAtFullCollisionForceAndSqueezeAtAFifthAfterTheWait) {
    CollisionManager& collisions = NewObject("collision manager").Add<CollisionManager>();
    std::array<moveFixedUpdate*, 2> movers{};
    for (int side = 0; side < 2; ++side) {
        Object& lorry = NewObject("truck");
        // The trucks stand 40 m either side of the car and are turned 90 degrees each way, so that
        // they face each other along x.
        lorry.SetPosition({side == 0 ? -40.0f : 40.0f, 0, 0});
        lorry.SetEulerAngles({0, side == 0 ? 90.0f : -90.0f, 0});
        movers[static_cast<size_t>(side)] = &lorry.Add<moveFixedUpdate>([](moveFixedUpdate& move) {
            move.speed = move.initSpeed = 0.02f;  // 10 m/s
        });
    }
    RigidBody& car = Rock({0, 0, 0}, 1000);
    twoTrucksScenario& trucks = NewObject("two trucks").Add<twoTrucksScenario>([&](twoTrucksScenario& s) {
        s.trucks = {movers[0], movers[1]};
        s.rigid = car;
        s.initVelocity = {0, 0, 5};
    });
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(collisions.CollisionForce(), twoTrucksScenario::kFullCollisionForce);
    Frames(340, kStep);  // 3.41 s
    EXPECT_FLOAT_EQ(collisions.CollisionForce(), twoTrucksScenario::kFullCollisionForce);
    Frames(20, kStep);
    EXPECT_FLOAT_EQ(collisions.CollisionForce(), twoTrucksScenario::kSqueezeCollisionForce);
    EXPECT_FALSE(trucks.nowWaitChangeStiff);

    // A restart in the middle of the next wait starts it again from full.
    trucks.repair();
    // Two seconds into the new wait: long enough for the trucks to have moved, which the next
    // check confirms, and short enough for the force to be still full.
    Frames(200, kStep);
    EXPECT_GT(movers[0]->Owner().Position().x, -40);
    trucks.Restart();
    // No frame has run since Restart, so the force, the clock, the trucks' places and the car's
    // velocity must have been set by the call itself.
    EXPECT_FLOAT_EQ(collisions.CollisionForce(), twoTrucksScenario::kFullCollisionForce);
    EXPECT_FLOAT_EQ(trucks.waitChangeStiff, trucks.waitChangeStiffMax);
    EXPECT_TRUE(trucks.nowWaitChangeStiff);
    EXPECT_EQ(movers[0]->Owner().Position(), Vec3(-40, 0, 0));
    EXPECT_EQ(movers[1]->Owner().Position(), Vec3(40, 0, 0));
    EXPECT_EQ(car.Velocity(), Vec3(0, 0, 5));
    // Three seconds after the restart the force must still be full. Had the two seconds before it
    // been counted in, five would have passed and the squeeze would have begun.
    Frames(300, kStep);
    EXPECT_FLOAT_EQ(collisions.CollisionForce(), twoTrucksScenario::kFullCollisionForce) << "3 s into the new wait";
}

namespace {

/// A corridor whose templates are bare objects named after themselves, with a rig running at 30 m/s.
class CorridorTest : public ScenariosTest {
protected:
    void SetUp() override {
        ScenariosTest::SetUp();
        // The name is the one thing a template gives its root, so a test can tell from an object's
        // name which path it was spawned from.
        for (const char* path :
             {"test/container", "test/kicker", "test/bump", "test/stack", "test/drums", "test/drum", "test/bar"})
            Resources::RegisterTemplate(path, [path](Object& root) { root.name = path; });
        Object& rig = NewObject("rig");
        rig.SetPosition({100, 0, 0});
        // The rig runs towards -z, so everything ahead of it has a smaller z than the rig itself
        // and latestZ falls as the corridor grows.
        chase = &rig.Add<smoothMove>([](smoothMove& move) { move.axis = {0, 0, -1}; });
        // The sides give x = 91 and x = 109, 9 m either way of the rig's line at x = 100.
        for (float side : {-1.0f, 1.0f}) {
            Object& first = NewObject("first container");
            first.SetPosition({100 + side * 9, 0.28f, -6});
            firsts.push_back(&first);
        }
        run = &NewObject("corridor entry").Add<runForLifeScenario>([&](runForLifeScenario& r) {
            r.cam = chase;
            r.rigSpeed = 30;
            r.containers = {"test/container"};
            r.interactionProps = {"test/kicker", "test/bump", "test/stack", "test/drums"};
            r.collisionProps = {"test/drum"};
            for (Object* first : firsts) r.initContainersList.emplace_back(first);
            r.fixtures = {{.path = "test/bar", .at = {100, 0, -40}}};
        });
    }
    smoothMove* chase = nullptr;
    runForLifeScenario* run = nullptr;
    // The boxes handed over in SetUp. The scenario replaces them with its own, so tests must look
    // in run->initContainersList and not here.
    std::vector<Object*> firsts;
};

}  // namespace

TEST_F(CorridorTest, PairsStandEveryTwelveMetresAheadAndARowOfPropsFollowsEverySecondOrThirdPair) {
    EXPECT_EQ(run->initContainersList[0]->name, "test/container") << "the corridor's own boxes are replaced at once";
    EXPECT_EQ(run->initContainersList[1]->Position(), Vec3(109, 0.28f, -6));
    run->startScenario();
    std::vector<int> pairsBetweenRows;
    // A lastCount of -1 means that no row has been seen yet.
    int pairs = 0, lastCount = -1;
    std::set<float> laneXs;
    for (int frame = 0; frame < 2000; ++frame) {  // 20 s: 600 m of rig
        float before = run->latestZ;
        int countdown = run->curIterSpawnProps;
        Frames(1, kStep);
        // latestZ changes just when a pair is placed, so an equal value means that this frame
        // brought none. The exact comparison is right here because an untouched float keeps its
        // value.
        if (run->latestZ == before) continue;
        ++pairs;
        ASSERT_LE(run->containersList.size(), runForLifeScenario::kKeptContainers);
        auto& pair = run->containersList;
        // The newest pair lies at the end of the list, first the box at x = 91, then the one at x
        // = 109.
        EXPECT_EQ(pair[pair.size() - 2]->Position(), Vec3(91, 0.28f, run->latestZ));
        EXPECT_EQ(pair.back()->Position(), Vec3(109, 0.28f, run->latestZ));
        // At 30 m/s the rig covers 0.3 m in a frame, so a pair can come up to that much late. The
        // last hundredth is for rounding.
        EXPECT_NEAR(run->latestZ, chase->Owner().Position().z - run->additionZDist, 0.31f);
        // The counter falls from pair to pair and is set anew when a row is placed, so a rise
        // gives the row away. The first row has no earlier one to measure from and adds no gap.
        if (run->curIterSpawnProps > countdown) {  // a row came with this pair
            if (lastCount >= 0) pairsBetweenRows.push_back(pairs - lastCount);
            lastCount = pairs;
            for (const auto& prop : run->props) laneXs.insert(prop->Position().x);
        }
    }
    // 600 m at one pair per 12 m gives about 50 pairs. Even with three pairs to each row that
    // makes some 16 rows, so more than 12 gaps must turn up.
    EXPECT_GT(pairs, 45);
    ASSERT_GT(pairsBetweenRows.size(), 12u);
    for (int gap : pairsBetweenRows) EXPECT_TRUE(gap == 2 || gap == 3) << gap;
    EXPECT_NE(std::count(pairsBetweenRows.begin(), pairsBetweenRows.end(), 2), 0);
    EXPECT_NE(std::count(pairsBetweenRows.begin(), pairsBetweenRows.end(), 3), 0);
    // Four lanes, 4 m apart and centred on the rig's line at x = 100.
    for (float x : laneXs) EXPECT_TRUE(x == 94 || x == 98 || x == 102 || x == 106) << x;
    EXPECT_LT(run->props.size(), runForLifeScenario::kKeptProps + 4);
}

TEST_F(CorridorTest, TheRepairClearsTheCorridorAndStartsANewRunFromTheRigsStart) {
    EXPECT_FALSE(run->Running()) << "a scene of its own waits for its start control";
    run->startScenario();
    Frames(300, kStep);
    ASSERT_FALSE(run->containersList.empty());
    ASSERT_FALSE(run->props.empty());
    // A plain pointer is enough because it is compared and not followed: the box may be gone by
    // then. The bar is held by a Ref instead, as the test later asks whether it still exists.
    Object* oldFirst = run->initContainersList[0].Get();
    Ref<Object> oldBar = run->fixtures[0].standing.Get();
    ASSERT_TRUE(oldBar);
    EXPECT_EQ(oldBar->Position(), Vec3(100, 0, -40));
    run->repair();
    EXPECT_EQ(chase->Owner().Position(), Vec3(100, 0, 0));
    EXPECT_TRUE(run->Running()) << "a new run at once";
    EXPECT_TRUE(run->containersList.empty());
    EXPECT_TRUE(run->props.empty());
    EXPECT_EQ(run->curIterSpawnProps, 0);
    EXPECT_EQ(run->latestZ, run->initZ);
    ASSERT_NE(run->initContainersList[0].Get(), nullptr);
    EXPECT_NE(run->initContainersList[0].Get(), oldFirst) << "a fresh box in the same place";
    EXPECT_EQ(run->initContainersList[0]->Position(), Vec3(91, 0.28f, -6));
    ASSERT_NE(run->fixtures[0].standing.Get(), nullptr);
    EXPECT_NE(run->fixtures[0].standing.Get(), oldBar.Get()) << "a torn-down bar hangs afresh";
    EXPECT_EQ(run->fixtures[0].standing->Position(), Vec3(100, 0, -40));
    // The old bar disappears with the next frame and not within repair(), so for a moment the old
    // and the new one can both exist.
    Frames(1, kStep);
    EXPECT_FALSE(oldBar) << "and the old one is gone";
}

TEST_F(CorridorTest, TheRigKeepsItsSpeedInMetresPerSecondWhateverThePhysicsStep) {
    run->startScenario();
    for (float step : {0.002f, 0.02f}) {
        // The step changes while the run is under way, so the rig's movement per step has to be
        // worked out from the current step and not once at the start.
        Time::SetPhysicsStep(step);
        float before = chase->Owner().Position().z;
        Frames(50, 0.02f);  // one second
        // Both passes last 50 x 0.02 = 1 s and should cover 30 m. The tolerance is a little over
        // one frame's travel of 0.6 m.
        EXPECT_NEAR(before - chase->Owner().Position().z, 30, 0.7f) << step;
    }
}
