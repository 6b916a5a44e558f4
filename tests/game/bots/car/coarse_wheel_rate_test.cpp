/*
 * Checks that a car alone works its wheel colliders at only some of the physics steps, yet at
 * every step by the time another body hits it. The fixture takes steps of 0.002 s in frames of a
 * sixtieth, so a frame holds eight or nine of them, and builds cars with the coarse rate on and a
 * recorder for their first hit. The tests look at the rate a car chooses, what its wheels really
 * do, and the path it drives beside a car held at the full rate. Kinematic cars go by a rarer rate
 * of their own.
 */
#include "game/bots/car/coarse_wheel_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_car.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "support/first_body_hit.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.002f;      ///< s, the game's physics step
constexpr float kFrame = 1 / 60.0f;  ///< s

class CoarseWheelRateTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Time::SetPhysicsStep(kStep);
        // The crash test puts a car at 450 m along the road, so it has to reach that far: 1000 m
        // give 500 each way.
        physics_test::FlatRoad(400, 1000);
    }

    /// A bot's car standing at `at`, facing +z (or back, `turned`).
    static WheelColliderCarController& Car(Vec3 at, bool turned = false) {
        engine::Object& root = engine::NewObject("car");
        root.SetPose(at, turned ? engine::AngleAxis(180, engine::kUp) : engine::Quat(1, 0, 0, 0));
        WheelColliderCarController& drive = AssembleBotCar(root, {.coarseWheels = true});
        root.Add<testing_support::FirstBodyHit>();
        return drive;
    }
    static CoarseWheelRate& Rate(const WheelColliderCarController& car) { return *car.Owner().Get<CoarseWheelRate>(); }
    static int WorkEvery(const WheelColliderCarController& car) {
        return car.Owner().GetAllInChildren<engine::WheelCollider>().front()->WorkEvery();
    }
};

TEST_F(CoarseWheelRateTest, ACarAloneWorksItsWheelsAtEveryFourthStepAndNeverAtTheLongStep) {
    WheelColliderCarController& car = Car({0, 0.05f, 0});
    Frames(30, kFrame);
    EXPECT_EQ(Rate(car).CoarseSteps(), 4);
    EXPECT_TRUE(Rate(car).IsCoarse());
    for (engine::WheelCollider* wheel : car.Owner().GetAllInChildren<engine::WheelCollider>()) {
        EXPECT_EQ(wheel->WorkEvery(), 4);
        EXPECT_TRUE(wheel->IsGrounded());
    }
    engine::Time::SetPhysicsStep(0.02f);
    Frames(5, 0.02f);
    // Four steps of 0.002 s are 0.008 s, less than a single step of 0.02 s, so no step can be left
    // out any more.
    EXPECT_EQ(Rate(car).CoarseSteps(), 1);
    EXPECT_FALSE(Rate(car).IsCoarse());
    EXPECT_EQ(WorkEvery(car), 1);
}

TEST_F(CoarseWheelRateTest, EveryCrashIsMetAtTheFullRate) {
    enum class Other { CarHeadOn, CarFromBehind, Crate, Rock };
    struct Case {
        const char* what;
        Other other;
        float speed;  ///< m/s the other comes at
    };
    const Case cases[] = {
        {"a car head-on at 250 km/h", Other::CarHeadOn, 70},
        {"a car from behind at 150 km/h", Other::CarFromBehind, 42},
        {"a crate thrown at its side", Other::Crate, 20},
        {"a rock falling on it", Other::Rock, 55},
    };
    constexpr float kAt = 300;  ///< m along the road where the car stands
    for (const Case& c : cases) {
        // Each case starts in a fresh world, for which SetUp lays the road and sets the step anew.
        // Nothing made in the case before may be used after this.
        engine::Loop::Reset();
        SetUp();
        WheelColliderCarController& standing = Car({0, 0.05f, kAt});
        Frames(30, kFrame);
        // Without this a car that never went coarse would pass every case.
        ASSERT_TRUE(Rate(standing).IsCoarse()) << c.what;
        engine::RigidBody* other = nullptr;
        switch (c.other) {
            case Other::Rock:
                other = &DynamicSphere({0.2f, 40, kAt}, 0.6f, 800);
                other->SetVelocity({0, -c.speed, 0});
                break;
            case Other::Crate:
                other = &DynamicBox({12, 0.9f, kAt}, Vec3(0.6f), 200);
                // Without gravity it crosses the 12 m at its height of 0.9 m instead of dropping
                // to the road on the way.
                other->SetUseGravity(false);
                other->SetVelocity({-c.speed, 0, 0});
                break;
            case Other::CarHeadOn:
            case Other::CarFromBehind: {
                bool headOn = c.other == Other::CarHeadOn;
                // The second car starts 150 m off so that both can go coarse before it is sent; at
                // 70 m/s it arrives in about 2 s, well inside the 5 s the loop allows.
                WheelColliderCarController& coming =
                    Car({headOn ? 0.3f : 0.5f, 0.05f, kAt + (headOn ? 150.0f : -150.0f)}, headOn);
                Frames(30, kFrame);
                ASSERT_TRUE(Rate(coming).IsCoarse()) << c.what << ": far from each other";
                other = coming.Rigidbody();
                other->SetVelocity({0, 0, headOn ? -c.speed : c.speed});
                break;
            }
        }
        for (int frame = 0; frame < 300 && !standing.Owner().Get<testing_support::FirstBodyHit>()->hit; ++frame)
            Frames(1, kFrame);
        const testing_support::FirstBodyHit& hit = *standing.Owner().Get<testing_support::FirstBodyHit>();
        ASSERT_TRUE(hit.hit) << c.what << ": they met";
        EXPECT_TRUE(hit.everyStepAtHit) << c.what;
        if (const testing_support::FirstBodyHit* theirs = other->Owner().Get<testing_support::FirstBodyHit>()) {
            EXPECT_TRUE(theirs->hit && theirs->everyStepAtHit) << c.what << ", the other car";
        }
    }
}

TEST_F(CoarseWheelRateTest, ACoarseCarDrivesTheSameLaneAsOneAtTheFullRate) {
    WheelColliderCarController& coarse = Car({-30, 0.05f, 0});
    WheelColliderCarController& full = Car({30, 0.05f, 0});
    // Zero seconds keeps this car working its wheels at every step, as the yardstick for the
    // other. The 60 m between them leave the coarse one alone on its way.
    Rate(full).coarseSeconds = 0;
    Frames(60, kFrame);
    ASSERT_TRUE(Rate(coarse).IsCoarse());
    ASSERT_FALSE(Rate(full).IsCoarse());
    // Taken after a second of settling; comparing the way gone from each start cancels the
    // different lanes.
    Vec3 coarseFrom = coarse.Rigidbody()->Position(), fullFrom = full.Rigidbody()->Position();
    coarse.motorInput = full.motorInput = 1;
    coarse.steerInput = full.steerInput = 0.2f;
    Frames(180, kFrame);
    coarse.steerInput = full.steerInput = 0;
    coarse.brakeInput = full.brakeInput = 1;
    Frames(120, kFrame);
    Vec3 coarseGone = coarse.Rigidbody()->Position() - coarseFrom, fullGone = full.Rigidbody()->Position() - fullFrom;
    std::printf(
        "[coarse wheels] 3 s turning, 2 s braking: coarse car %.3f m ahead, %.3f m across; full-rate car %.3f m "
        "ahead, %.3f m across\n",
        coarseGone.z, coarseGone.x, fullGone.z, fullGone.x);
    EXPECT_TRUE(Rate(coarse).IsCoarse()) << "alone the whole way";
    EXPECT_GT(glm::length(fullGone), 30) << "it drove";
    EXPECT_LT(glm::length(coarseGone - fullGone), 0.01f * glm::length(fullGone));
    EXPECT_NEAR(coarse.Rigidbody()->Position().y, full.Rigidbody()->Position().y, 0.005f);
}

TEST_F(CoarseWheelRateTest, AKinematicCarWorksItsWheelsRarelyWhateverIsNearAndTheyStillMeasureTheRoad) {
    WheelColliderCarController& traffic = Car({0, 0.05f, 0});
    traffic.Rigidbody()->SetKinematic(true);
    DynamicBox({0, 0.5f, 3}, Vec3(0.5f), 100);  // a crate against its bonnet
    Frames(30, kFrame);
    // 24 steps of 0.002 s are 0.048 s; at the long step checked below that comes to 2 steps, 0.04
    // s.
    EXPECT_EQ(Rate(traffic).KinematicSteps(), 24);
    EXPECT_TRUE(Rate(traffic).IsCoarse()) << "what is near does not matter to wheels that push nothing";
    // Carried along the road, its wheels roll with it and stand on the road under them.
    engine::WheelCollider& wheel = *traffic.Owner().GetAllInChildren<engine::WheelCollider>().front();
    constexpr float kSpeed = 12;  ///< m/s
    // 500 steps make 1 s. Moving 12 * 0.002 = 0.024 m before each step, the car covers 0.576 m
    // between two works of its wheels, and they must still find the road speed.
    for (int step = 0; step < 500; ++step) {
        traffic.Owner().SetPosition(traffic.Owner().Position() + Vec3(0, 0, kSpeed * kStep));
        Frames(1, kStep);
    }
    EXPECT_EQ(wheel.WorkEvery(), 24);
    engine::WheelHit hit;
    ASSERT_TRUE(wheel.GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(wheel.Spin() * wheel.radius, kSpeed, 0.01f);
    engine::Time::SetPhysicsStep(0.02f);
    Frames(5, 0.02f);
    EXPECT_EQ(Rate(traffic).KinematicSteps(), 2);
    EXPECT_EQ(WorkEvery(traffic), 2);
}

}  // namespace
