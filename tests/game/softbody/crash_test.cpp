/*
 * Puts a simulated car through crashes, pauses and torn-off parts, then checks what the soft body,
 * the collision manager and the parts hold afterwards. A test arranges its case, lets time pass
 * with Run or Loop::Frame, and reads the result, because much of this state changes only as frames
 * go by. The collision manager, the contact checker and the wheel record are reached through
 * static instances. The time scale, the car's record and the impact event outlive a single test,
 * so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/engine_shaking.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/softbody/collision/body_collider.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/simulate_single.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/car_crush.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

/// A flat ground and a full-width wall `gap` metres ahead of the car's nose, with the driving rig and car 24.
class CrashTest : public testing_support::CarSceneTest {
protected:
    void Wall(float gap) {
        Object& wall = NewObject("wall");
        // The box is 4 m deep and 3 m high, so its centre goes 2 m past the near face and 1.5 m
        // up. A gap of 0.6 puts that face 0.6 m ahead of the nose; a negative gap starts the wall
        // inside the car.
        wall.SetPosition({0, 1.5f, content::CarDescription{}.Nose() + gap + 2});
        wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({20, 3, 4}); });
    }

    SimulateCloth& Body() { return *Part("body").Get<SimulateCloth>(); }
};

}  // namespace

TEST_F(CrashTest, TheCarSettlesOnItsWheelsWithoutDenting) {
    Run(2.0);
    RigidBody& body = *car->Get<RigidBody>();
    std::printf("parked: height %.3f, speed %.4f m/s, crush %.4f m\n", car->Position().y, glm::length(body.Velocity()),
                testing_support::Crush(*car));
    EXPECT_LT(glm::length(body.Velocity()), 0.02f);
    // An up vector with y above 0.999 allows a tilt of about 2.6 degrees.
    EXPECT_GT(car->Up().y, 0.999f);
    EXPECT_LT(testing_support::Crush(*car), 0.01f);
}

TEST_F(CrashTest, EachWheelsSoftNodeIsAsLargeAsTheCarsRecordSays) {
    content::RegisterCarCatalogue();
    std::shared_ptr<CarData> record = Resources::Load<CarData>(CarCatalogue::RecordPath(kCar));
    ASSERT_TRUE(record);
    ASSERT_NE(content::FindCarBody(kCar), nullptr);
    EXPECT_FLOAT_EQ(record->wheelsNodeRadius, content::FindCarBody(kCar)->wheelRadius) << "the tyre's own radius";
    // Cars made later read this same record, so the guard writes the first radius back when the
    // test ends. `radius` must stay declared after `record`: members are initialised in
    // declaration order, and it reads through that reference.
    struct Restore {
        CarData& record;
        float radius = record.wheelsNodeRadius;
        ~Restore() { record.wheelsNodeRadius = radius; }
    } restore{*record};
    record->wheelsNodeRadius = 0.45f;
    SetUp();  // a car made now reads the record as it starts
    Run(0.1);
    // Counted so that the loop cannot pass by finding no wheel nodes at all.
    int wheels = 0;
    for (simulateSingle* node : car->GetAllInChildren<simulateSingle>()) {
        if (node->kind != PartKind::wheel) continue;
        EXPECT_FLOAT_EQ(node->rangeNode, 0.45f);
        ++wheels;
    }
    EXPECT_EQ(wheels, 4);
}

TEST_F(CrashTest, TheFasterTheHitTheDeeperTheCrush) {
    struct Case {
        float kmh, minCrush, maxCrush, maxRebound;
    };
    // Starting from 0 with a strict comparison below, even the 10 km/h hit has to leave some
    // crush, although its own minimum is 0.
    float previous = 0;
    for (Case c : {Case{10, 0, 0.1f, 5}, Case{56, 0.25f, 0.8f, 15}, Case{100, 0, 1.5f, 30}}) {
        // A fresh car for each speed, or the crush of one hit would add to the next.
        SetUp();
        Run(1.0);
        Wall(0.6f);
        car->Get<RigidBody>()->SetVelocity({0, 0, c.kmh / 3.6f});
        car->Get<drive::CarController>()->MatchWheelsToBody();
        // Time to reach the wall and bounce: at 10 km/h, or 2.78 m/s, the 0.6 m gap takes about
        // 0.22 s.
        Run(1.5);
        float crush = testing_support::Crush(*car);
        // The car drives towards +z, so moving back gives a positive rebound in km/h; a car still
        // creeping forward gives a negative one and passes the limit.
        float rebound = -car->Get<RigidBody>()->Velocity().z * 3.6f;
        std::printf("%3.0f km/h: crush %.3f m, rebound %.1f km/h, body health %.2f\n", c.kmh, crush, rebound,
                    Body().currentHealth);
        EXPECT_GE(crush, c.minCrush) << c.kmh;
        EXPECT_LE(crush, c.maxCrush) << c.kmh;
        EXPECT_LT(rebound, c.maxRebound) << c.kmh;
        EXPECT_GT(crush, previous) << c.kmh;
        previous = crush;
    }
}

TEST_F(CrashTest, TheNodeViewFadesInOverASecondOfRealTimeEvenWhilePaused) {
    Run(0.2);
    CollisionManager& manager = *CollisionManager::instance;
    EXPECT_FALSE(manager.NodeViewShown()) << "a new car starts hidden";
    Time::SetScale(0);
    manager.clickShowNodes();
    Run(0.5);
    // Halfway through the second the fade is about 5, even though scaled time stands still.
    EXPECT_NEAR(manager.XRayFade(), 5, 0.3f);
    Run(0.6);
    // 1.1 s have passed by now, so equality also shows that the fade stops at its target instead
    // of running past it.
    EXPECT_FLOAT_EQ(manager.XRayFade(), manager.XRayTarget());
    manager.clickShowNodes();  // the second toggle fades it out from where it is
    Run(0.5);
    EXPECT_GT(manager.XRayFade(), 0);
    Run(0.6);
    EXPECT_EQ(manager.XRayFade(), 0);
    Time::SetScale(1);
}

TEST_F(CrashTest, TheEngineBlockRocksWhileTheEngineRunsAndRestsWhenItStops) {
    engineShaking& shaking = *car->Find("Car/Chassis/Shell/Parts/Engine/Engine block")->Get<engineShaking>();
    drive::CarController& controller = *car->Get<drive::CarController>();
    controller.StartEngine();
    float low = 0, high = 0;
    for (int i = 0; i < 120; ++i) {  // two seconds: many swings of 0.6 degrees at 25 degrees a second
        Loop::Frame(1.0 / 60);
        low = std::min(low, shaking.shakeAngle);
        high = std::max(high, shaking.shakeAngle);
        // Euler angles read back from 0 up to 360, so a shake of -0.3 has to be compared as 359.7.
        EXPECT_NEAR(shaking.Owner().LocalEulerAngles().z, std::fmod(shaking.shakeAngle + 360, 360), 1e-3f);
    }
    EXPECT_FLOAT_EQ(low, -0.3f);
    EXPECT_FLOAT_EQ(high, 0.3f);
    controller.KillEngine();
    // One frame for the shaking to notice the dead engine before the angle is sampled.
    Loop::Frame(1.0 / 60);
    float stopped = shaking.shakeAngle;
    Run(0.5);
    EXPECT_EQ(shaking.shakeAngle, stopped) << "a dead engine does not shake";
}

TEST_F(CrashTest, TheCrashEffectGateStaysShutAThirdOfARealSecondHoweverManyTicksAFrameHas) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance;
    for (double fps : {30.0, 60.0, 144.0}) {
        manager.CloseEffectGateFor(0.35f);
        double shut = 0;
        // The 2 s bound turns a gate that never opens into a failed check instead of an endless
        // loop. At 30 frames a second the gate is seen open after 11 frames, 0.367 s.
        while (!manager.EffectGateOpen() && shut < 2) {
            Loop::Frame(1.0 / fps);
            shut += 1.0 / fps;
        }
        EXPECT_NEAR(shut, 0.35, 0.045) << fps << " frames a second";  // within two ticks of the gate
    }
}

TEST_F(CrashTest, AMovingColliderDestroyedInsideTheCarIsForgottenEverywhere) {
    Run(1);
    softCollisionChecker& checker = *softCollisionChecker::instance;
    // What the standing car touches already; the count must come back to this, not to zero.
    size_t resting = checker.penetrateMeshes.size();
    Object& press = NewObject("press");
    press.SetPosition(car->Position() + Vec3(0, 1.0f, 0));
    press.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({0.3f, 0.3f, 0.3f}); });
    press.Add<dynamicCollider>();
    Run(0.1);
    // Without a registered contact here, the empty lists checked after the destruction would prove
    // nothing.
    ASSERT_EQ(checker.penetrateDynamicColliders.size(), 1u);
    EXPECT_EQ(CollisionManager::instance->CollisionForce(), 1.0f);  // a slow car touching a moving thing

    Destroy(*press.Get<BoxCollider>());  // no exit is reported for a collider that goes
    Run(0.1);
    EXPECT_EQ(checker.penetrateMeshes.size(), resting);
    EXPECT_TRUE(checker.penetrateDynamicColliders.empty());
    EXPECT_TRUE(checker.penetrateDynamicCollidersInstanceID.empty());
    EXPECT_EQ(CollisionManager::instance->CollisionForce(), 0.5f);
}

TEST_F(CrashTest, APartWithItsOwnStiffnessGetsItBackAfterSlowMotion) {
    constexpr float kAuthored = 0.3f;
    SimulateCloth& part = NewObject("flap").Add<SimulateCloth>([](SimulateCloth& cloth) {
        cloth.separateUpdate = true;
        // The test never sets f1 itself, so the value expected at the end has to come from here.
        cloth.savedF1 = kAuthored;
    });
    part.onSlowMotion();
    part.offSlowMotion();
    EXPECT_EQ(part.f1, kAuthored);
}

TEST_F(CrashTest, AHoodTornOffStaysASolidBodyOnTheGroundLongAfterItsBreakableWindow) {
    Run(1.0);
    Object& hood = Part("hood");  // found while it is still on the car
    // At 160 km/h, or 44.4 m/s, the 6 m take about 0.14 s, well inside the run that follows.
    Wall(6);
    car->Get<RigidBody>()->SetVelocity({0, 0, 160 / 3.6f});
    car->Get<drive::CarController>()->MatchWheelsToBody();
    Run(1.5);
    ASSERT_TRUE(hood.Get<doorJoint>()->breaked) << "the blow tears the hood off";
    Run(4);  // well past the second in which the hood may break, when the rule would lock it again
    const Collider& hull = *hood.Get<Collider>();
    EXPECT_FALSE(hull.IsTrigger()) << "a loose hood keeps a solid hull";
    EXPECT_TRUE(hull.Enabled());
    EXPECT_GT(hood.Position().y, -0.2f) << "and lies on the ground rather than under it";
}

TEST_F(CrashTest, AWheelTornOffIsRecordedOffAndBrakesNoMoreUntilTheRepairPutsItBack) {
    Run(0.5);
    ASSERT_NE(deformationTest::instance.Get(), nullptr);
    simulateSingle* rearLeft = nullptr;
    for (simulateSingle* node : car->GetAllInChildren<simulateSingle>())
        if (node->kind == PartKind::wheel && node->idWheel == 2) rearLeft = node;
    ASSERT_NE(rearLeft, nullptr);
    ASSERT_TRUE(rearLeft->vehicleWheel);
    float registered = rearLeft->rangeNode;
    // Only the node is displaced and pullWheel is not called: the next frame has to notice by
    // itself that the wheel has come off.
    rearLeft->Owner().SetLocalPosition(rearLeft->initPosition + Vec3(0.51f, 0, 0));
    Run(1.0 / 60);
    ASSERT_TRUE(rearLeft->pooled);
    // Indexed by idWheel, so the wheel with id 2 is the third entry.
    const std::array<bool, 4> onlyRearLeft{false, false, true, false};
    EXPECT_EQ(deformationTest::instance->pooledWheel, onlyRearLeft);
    EXPECT_FALSE(rearLeft->vehicleWheel->canBrake);
    EXPECT_EQ(rearLeft->rangeNode, registered) << "a wheel with its own model keeps its node's size";

    // No frame runs between the repair and the checks, so it must take effect within the call.
    CollisionManager::instance->repairAll();
    EXPECT_FALSE(rearLeft->pooled);
    EXPECT_EQ(deformationTest::instance->pooledWheel, (std::array<bool, 4>{}));
    EXPECT_TRUE(rearLeft->vehicleWheel->canBrake);
}

TEST_F(CrashTest, AWheelWithoutAModelOfItsOwnShrinksItsNodeWhenTornOff) {
    Run(0.5);
    simulateSingle* frontRight = nullptr;
    for (simulateSingle* node : car->GetAllInChildren<simulateSingle>())
        if (node->kind == PartKind::wheel && node->idWheel == 1) frontRight = node;
    ASSERT_NE(frontRight, nullptr);
    // Must be cleared before pullWheel, which shrinks the node to 0.2 for a wheel without a model;
    // the test above shows the size kept when there is one.
    frontRight->wheelModel = nullptr;
    frontRight->pullWheel();
    EXPECT_EQ(frontRight->rangeNode, 0.2f);
    EXPECT_TRUE(deformationTest::instance->pooledWheel[1]);
}

TEST_F(CrashTest, APlateCarriedAsASingleNodeIsHiddenWhenItRegistersAndOtherNodesAreNot) {
    Run(0.1);
    Object& plate = NewObject("license plate", car);
    // Plate and lamp get the same plain component and parent, so the object's name is what sets
    // them apart.
    plate.Add<simulateSingle>();
    Object& lamp = NewObject("lamp", car);
    lamp.Add<simulateSingle>();
    Run(1.0 / 60);
    EXPECT_FALSE(plate.ActiveSelf());
    EXPECT_TRUE(lamp.ActiveSelf());
    const auto& nodes = CollisionManager::instance->ControlPoints();
    // The node list is searched by identity, so the plate is first turned into the pointer type
    // the nodes are compared as.
    const Transform* plateNode = &plate;
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) { return node.Get() == plateNode; }))
        << "it is still a node";
}

TEST_F(CrashTest, AnImpactIsJudgedFromTheContactTheLastTickFoundBeforeTheTicksPushFindsItsOwn) {
    Run(1.0);
    Wall(-0.1f);  // the nose's nodes already reach into it
    Run(0.05);    // the car's contact volume catches the wall; the standing car pushes no node
    CollisionManager& manager = *CollisionManager::instance;
    RigidBody& body = *car->Get<RigidBody>();
    const Vec3 earlier = car->TransformPoint({0, 0.5f, -1});  // a contact the last tick left behind, under the boot
    Vec3 point, normal;
    // Called to use up any waiting blow; the two values it fills in are not read.
    testModifyContacts::instance->TakeSideBlow(point, normal);  // and no blow to the hull since
    manager.RecordContact(earlier, Vec3(0, 0, 1));
    // With zero as the accepted velocity, the 10 m/s set next stands out as a sudden change.
    manager.AcceptVelocity(Vec3(0));
    body.SetVelocity(car->Forward() * 10.0f);
    softCollisionChecker::instance->NUpdate();  // a car that moves into what it touches is in contact
    ASSERT_TRUE(softCollisionChecker::instance->penetrating);
    std::vector<Vec3> contacts;
    // The event is static and the handler refers to a local list, so it is removed before the next
    // ASSERT, which could leave the test early.
    CollisionManager::OnColisionInfo.Add(this, [&](Vec3 point, Vec3, Vec3) { contacts.push_back(point); });
    manager.fUpdate();
    manager.AcceptVelocity(Vec3(0));
    manager.checkInertion();  // a second impact, after the push
    CollisionManager::OnColisionInfo.RemoveAll(this);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_LT(glm::distance(contacts[0], earlier), 1e-4f) << "the tick's impact starts from the last tick's contact";
    // Measured along the car's own axis: the old contact lay at z = -1, so it cannot pass for one
    // at the nose.
    EXPECT_GT(car->InverseTransformPoint(contacts[1]).z, content::CarDescription{}.Nose() - 0.3f)
        << "and its push finds the wall at the nose";
}
