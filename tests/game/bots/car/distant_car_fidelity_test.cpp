/*
 * Holds bot cars to the rule that a car far from the player may cast for the ground less often,
 * and measures that the saving changes neither its contact nor its driving beyond small
 * tolerances. The fixture sets the 2 ms step, lays the road and has gameplayManager load a
 * floating player's car, whose position is the origin for the distances used by Car(). Tests let
 * the cars settle with Frames(), then compare the fidelity component's IsFar and FarLookSteps with
 * the cast interval on the wheels themselves.
 */
#include "game/bots/car/distant_car_fidelity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_car.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.002f;      ///< s, the game's physics step
constexpr float kFrame = 1 / 60.0f;  ///< s
// Metres along the road from the player's car to the cars under test.
constexpr float kAhead = 300;
// Number of the player's car. It goes into both config::curcar and the template name, and the two
// must agree for the car to be found.
constexpr int kCar = 24;  ///< m from the player's car to the cars under test

struct TestCar {
    WheelColliderCarController* drive = nullptr;
    DistantCarFidelity* fidelity = nullptr;
    engine::RigidBody* body = nullptr;
};

class DistantCarFidelityTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Time::SetPhysicsStep(kStep);
        physics_test::FlatRoad(400, 1000);
        // The player's car: a floating stand-in at the origin.
        config::curcar = kCar;
        // Registered before the manager is added, because the player's car has to exist as soon as
        // that call returns. Without gravity it stays put, so the position kept in player_ remains
        // true.
        engine::Resources::RegisterTemplate("gameplay/car" + std::to_string(kCar), [](engine::Object& root) {
            root.Add<engine::RigidBody>().SetUseGravity(false);
            root.Add<drive::CarController>();
        });
        engine::NewObject("level driver").Add<gameplayManager>();
        ASSERT_TRUE(gameplayManager::HasPlayerCar());
        player_ = gameplayManager::instance->loadedcar->Position();
    }

    /// A bot's car on the road `ahead` m in front of the player's car, facing +z (or back, `turned`).
    TestCar Car(float ahead, float across = 0, bool turned = false) {
        engine::Object& root = engine::NewObject("car");
        root.SetPose({player_.x + across, 0.05f, player_.z + ahead},
                     turned ? engine::AngleAxis(180, engine::kUp) : engine::Quat(1, 0, 0, 0));
        TestCar car;
        car.drive = &AssembleBotCar(root);
        car.fidelity = &root.Add<DistantCarFidelity>();
        car.body = root.Get<engine::RigidBody>();
        return car;
    }

    // True when no wheel skips a step; a single wheel still on the longer interval makes it false.
    static bool LooksAtEveryStep(const TestCar& car) {
        for (engine::WheelCollider* wheel : car.drive->Owner().GetAllInChildren<engine::WheelCollider>())
            if (wheel->GroundLookEvery() != 1) return false;
        return true;
    }

    Vec3 player_{0};
};

TEST_F(DistantCarFidelityTest, AFarCarLooksOnceAFrameAndIsNearAgainLongBeforeAnotherCarReachesIt) {
    TestCar standing = Car(kAhead);
    Frames(60, kFrame);
    ASSERT_TRUE(standing.fidelity->IsFar());
    // A frame of 1/60 s holds 8.33 steps of 0.002 s, so 8 whole steps fit between looks.
    EXPECT_EQ(standing.fidelity->FarLookSteps(), 8);
    for (engine::WheelCollider* wheel : standing.drive->Owner().GetAllInChildren<engine::WheelCollider>()) {
        EXPECT_EQ(wheel->GroundLookEvery(), 8);
        EXPECT_TRUE(wheel->IsGrounded()) << "between casts it stands on the road's plane";
    }

    // Another car comes at it at 250 km/h, both far from the player's car: each is near before it can be hit.
    TestCar coming = Car(kAhead + 150, 0.3f, true);
    Frames(30, kFrame);
    ASSERT_TRUE(coming.fidelity->IsFar());
    // 70 m/s is 252 km/h, towards the standing car 150 m away.
    coming.body->SetVelocity({0, 0, -70});
    float closest = 1e9f;
    // 240 frames are 4 s, enough for up to 280 m at that speed, so the cars have time to meet.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1, kFrame);
        float apart = glm::length(coming.body->Position() - standing.body->Position());
        closest = std::min(closest, apart);
        // Checked from three quarters of the reach inwards, which leaves the switch to near some
        // room after the reach is crossed.
        if (apart < standing.fidelity->reach * 0.75f) {
            EXPECT_FALSE(standing.fidelity->IsFar()) << apart << " m apart";
            EXPECT_FALSE(coming.fidelity->IsFar()) << apart << " m apart";
            EXPECT_TRUE(LooksAtEveryStep(standing) && LooksAtEveryStep(coming)) << apart << " m apart";
        }
    }
    // Without this the loop could pass with its distance check never entered.
    EXPECT_LT(closest, 5) << "they met";

    // Near the player's car nothing is far; at the long step nothing ever is.
    TestCar near = Car(40, 6);
    Frames(30, kFrame);
    EXPECT_FALSE(near.fidelity->IsFar());
    // A 0.02 s step is longer than a 1/60 s frame, so there is no step to skip and the interval
    // falls to 1.
    engine::Time::SetPhysicsStep(0.02f);
    Frames(5, 0.02f);
    EXPECT_EQ(standing.fidelity->FarLookSteps(), 1);
    EXPECT_FALSE(standing.fidelity->IsFar());
}

TEST_F(DistantCarFidelityTest, AFarCarsLaneProgressMatchesTheNearPath) {
    TestCar far = Car(kAhead, -30);
    TestCar near = Car(kAhead, 30);
    // Both cars stand 300 m ahead on the same road; this threshold is the one setting that differs
    // between them.
    near.fidelity->farFromPlayer = 1e6f;  // never far
    Frames(60, kFrame);
    ASSERT_TRUE(far.fidelity->IsFar());
    ASSERT_FALSE(near.fidelity->IsFar());
    Vec3 farFrom = far.body->Position(), nearFrom = near.body->Position();
    far.drive->motorInput = near.drive->motorInput = 1;
    Frames(300, kFrame);
    Vec3 farGone = far.body->Position() - farFrom, nearGone = near.body->Position() - nearFrom;
    std::printf("[fidelity] in 5 s: far car %.3f m ahead, %.4f m across; near car %.3f m ahead, %.4f m across\n",
                farGone.z, farGone.x, nearGone.z, nearGone.x);
    EXPECT_TRUE(far.fidelity->IsFar()) << "far the whole way";
    EXPECT_GT(nearGone.z, 50) << "it drove";
    // The tolerance grows with the distance driven: over 60 m the two may differ by 0.3 m.
    EXPECT_NEAR(farGone.z, nearGone.z, nearGone.z * 0.005f);
    EXPECT_NEAR(farGone.x, nearGone.x, 0.05f);
    EXPECT_NEAR(far.body->Position().y, near.body->Position().y, 0.005f);
}

}  // namespace
