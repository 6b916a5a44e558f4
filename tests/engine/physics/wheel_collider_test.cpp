#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "physics_fixture.h"
#include "wheel_car.h"

namespace {

using namespace physics_test;
using engine::Vec3;

constexpr float kTopSpeed = 250 / engine::kKmhPerMetrePerSecond;  ///< m/s
constexpr float kFrame = 0.02f;                                   ///< s, one frame in these tests
constexpr float kGravity = 9.81f;

/// What a car at 250 km/h on a straight does in 10 s with a governor holding its speed.
struct LineFigures {
    float lineError = 0;     ///< m, the largest sideways drift
    float heightSpread = 0;  ///< m, the largest move of the body's height from its mean after the first second
    /// Jitter: the largest change between frames of how the body's height, roll and pitch move (their second
    /// difference from frame to frame), which is what shakes on screen; a slow settle on the springs hardly counts.
    float heightJitter = 0;  ///< m
    float rollJitter = 0;    ///< degrees
    float pitchJitter = 0;   ///< degrees
    float endSpeed = 0;      ///< m/s
};

class WheelColliderTest : public PhysicsTest {
protected:
    static engine::Object& Road() { return FlatRoad(); }
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
    /// With the wheels working at every `workEvery`-th step.
    static LineFigures HoldTheLine(float step, int workEvery = 1);
    static float StoppingDistance(float step, int workEvery = 1);
};

TEST(WheelFrictionCurve, RisesToItsPeakEasesToItsSlideAndScalesWithStiffness) {
    engine::WheelFrictionCurve curve{
        .extremumSlip = 0.2f, .extremumValue = 1, .asymptoteSlip = 0.5f, .asymptoteValue = 0.75f, .stiffness = 2};
    struct Case {
        float slip, grip;
    };
    // Halfway to the peak the rising part gives three quarters of it; halfway between peak and slide, the mean.
    for (Case c : {Case{0, 0}, Case{0.1f, 1.5f}, Case{-0.1f, 1.5f}, Case{0.2f, 2}, Case{0.35f, 1.75f}, Case{0.5f, 1.5f},
                   Case{3, 1.5f}, Case{-3, 1.5f}})
        EXPECT_NEAR(curve.Evaluate(c.slip), c.grip, 1e-5f) << "slip " << c.slip;
    curve.stiffness = 0;
    EXPECT_EQ(curve.Evaluate(0.2f), 0);
}

TEST_F(WheelColliderTest, AStandingCarRestsOnItsSpringsAndReportsItsGround) {
    engine::Object& road = Road();
    WheelCar car = MakeWheelCar({0, 0.45f, 0});
    Seconds(3);
    for (engine::WheelCollider* wheel : car.wheels) {
        engine::WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit)) << wheel->Owner().name;
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        EXPECT_EQ(hit.collider.Get(), road.Get<engine::MeshCollider>());
        // Weight shared by four wheels: the centre of mass sits between the axles.
        EXPECT_NEAR(wheel->SprungMass(), kCarMass / 4, kCarMass * 0.02f);
        EXPECT_NEAR(hit.force, kCarMass * kGravity / 4, kCarMass * kGravity * 0.02f);
        Vec3 centre;
        engine::Quat turn;
        wheel->GetWorldPose(centre, turn);
        EXPECT_NEAR(centre.y, kWheelRadius, 2e-3f) << "the visible wheel stands on the road";
        // The spring's push at rest: relaxed at 30 % of the travel, then the weight over its stiffness.
        EXPECT_NEAR(wheel->Compression(), 0.3f * 0.3f + kCarMass * kGravity / 4 / 40000, 2e-3f);
        EXPECT_NEAR(wheel->Rpm(), 0, 0.5f);
    }
    EXPECT_LT(glm::length(car.body->Velocity()), 0.01f);
}

TEST_F(WheelColliderTest, PositiveSteerTurnsRightAndMotorTorqueDrivesForward) {
    Road();
    WheelCar car = MakeWheelCar({0, 0.45f, 0});
    car.driver->step = [&] {
        car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 400;
        car.Steer(8);
    };
    Seconds(4);
    EXPECT_GT(car.body->Velocity().z, 3) << "pulled away";
    EXPECT_GT(car.root->Position().x, 0.5f) << "went right";
    EXPECT_GT(car.root->EulerAngles().y, 5) << "nose turned right";
    EXPECT_LT(car.root->EulerAngles().y, 180);
    float rolling = glm::length(car.body->Velocity()) / (kTwoPi * kWheelRadius) * 60;
    EXPECT_NEAR(car.wheels[0]->Rpm(), rolling, rolling * 0.1f) << "an undriven wheel rolls with the road";
}

LineFigures WheelColliderTest::HoldTheLine(float step, int workEvery) {
    engine::Time::SetPhysicsStep(step);
    FlatRoad();
    WheelCar car = MakeWheelCar({0, 0.4f, 0});
    for (engine::WheelCollider* wheel : car.wheels) wheel->SetWorkEvery(workEvery);
    // Nose-heavy: the front tyres carry more than the rear ones.
    car.body->SetCentreOfMass({0, 0.25f, 0.2f});
    for (engine::WheelCollider* wheel : car.wheels) wheel->ConfigureSubsteps(5, 8, 4);
    Frames(100, kFrame);  // settle on the springs
    car.Launch(kTopSpeed);
    car.driver->step = [&] {
        float torque = std::clamp(2000 * (kTopSpeed - car.body->Velocity().z), -1500.0f, 1500.0f);
        car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = torque;
    };
    std::vector<float> heights, rolls, pitches;
    LineFigures figures;
    for (int frame = 0; frame < 500; ++frame) {
        Frames(1, kFrame);
        Vec3 at = car.root->Position();
        figures.lineError = std::max(figures.lineError, std::fabs(at.x));
        if (frame < 50) continue;
        heights.push_back(at.y);
        Vec3 euler = car.root->EulerAngles();
        rolls.push_back(euler.z > 180 ? euler.z - 360 : euler.z);
        pitches.push_back(euler.x > 180 ? euler.x - 360 : euler.x);
    }
    auto spread = [](const std::vector<float>& values) {
        double mean = 0;
        for (float v : values) mean += v;
        mean /= static_cast<double>(values.size());
        float most = 0;
        for (float v : values) most = std::max(most, static_cast<float>(std::fabs(v - mean)));
        return most;
    };
    auto jitter = [](const std::vector<float>& values) {
        float most = 0;
        for (size_t i = 1; i + 1 < values.size(); ++i)
            most = std::max(most, std::fabs(values[i + 1] - 2 * values[i] + values[i - 1]));
        return most;
    };
    figures.heightSpread = spread(heights);
    figures.heightJitter = jitter(heights);
    figures.rollJitter = jitter(rolls);
    figures.pitchJitter = jitter(pitches);
    figures.endSpeed = car.body->Velocity().z;
    return figures;
}

TEST_F(WheelColliderTest, At250KmhOnAStraightTheCarHoldsItsLineWithoutJitterAtShortAndLongSteps) {
    for (float step : {0.002f, 0.02f}) {
        engine::Loop::Reset();
        PhysicsTest::SetUp();
        LineFigures f = HoldTheLine(step);
        std::printf(
            "[wheel] step %.3f s: line error %.5f m, height spread %.5f m, jitter: height %.6f m, roll %.5f deg, "
            "pitch %.5f deg; end speed %.2f km/h\n",
            step, f.lineError, f.heightSpread, f.heightJitter, f.rollJitter, f.pitchJitter,
            f.endSpeed * engine::kKmhPerMetrePerSecond);
        EXPECT_LT(f.lineError, 0.1f) << "step " << step;
        EXPECT_LT(f.heightSpread, 0.02f) << "step " << step;
        EXPECT_LT(f.heightJitter, 0.0005f) << "step " << step;
        EXPECT_LT(f.rollJitter, 0.01f) << "step " << step;
        EXPECT_LT(f.pitchJitter, 0.01f) << "step " << step;
        EXPECT_NEAR(f.endSpeed, kTopSpeed, 1) << "step " << step;
    }
}

float WheelColliderTest::StoppingDistance(float step, int workEvery) {
    engine::Time::SetPhysicsStep(step);
    FlatRoad();
    WheelCar car = MakeWheelCar({0, 0.4f, 0});
    for (engine::WheelCollider* wheel : car.wheels) wheel->SetWorkEvery(workEvery);
    Frames(25, kFrame);
    car.Launch(kTopSpeed);
    float start = car.root->Position().z;
    car.Brake(3000);
    for (int frame = 0; frame < 2000 && car.body->Velocity().z > 0.05f; ++frame) Frames(1, kFrame);
    EXPECT_LT(car.body->Velocity().z, 0.05f) << "stopped, step " << step;
    EXPECT_LT(std::fabs(car.root->Position().x), 0.5f) << "braked straight, step " << step;
    return car.root->Position().z - start;
}

TEST_F(WheelColliderTest, BrakingFrom250KmhStopsInTheSameDistanceAtShortAndLongSteps) {
    float distance[2];
    for (int i = 0; i < 2; ++i) {
        engine::Loop::Reset();
        PhysicsTest::SetUp();
        distance[i] = StoppingDistance(i == 0 ? 0.002f : 0.02f);
    }
    std::printf("[wheel] stopping from 250 km/h: %.2f m at 0.002 s, %.2f m at 0.02 s (%.2f %% apart)\n", distance[0],
                distance[1], 100 * std::fabs(distance[1] - distance[0]) / distance[0]);
    EXPECT_NEAR(distance[1], distance[0], distance[0] * 0.05f);
    // The brakes lock the tyres (3000 N m beats their grip): the car slides on the curve's sliding grip of 0.75 ×
    // 1.5, and no tyre stops it faster than its peak grip of 1.5 would.
    float v2 = kTopSpeed * kTopSpeed;
    EXPECT_GT(distance[0], v2 / (2 * kGravity * 1.5f));
    EXPECT_LT(distance[0], v2 / (2 * kGravity * 0.75f * 1.5f) * 1.05f);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(WheelColliderTest, NothingGoesNonFiniteOnAKerbARampOrASixtyDegreeWall) {
    struct Case {
        const char* name;
        Vec3 at, size, euler;
        float speed, steer;
    };
    const Case cases[] = {
        {"kerb", {0, 0.075f, 20}, {40, 0.15f, 0.3f}, {0, 0, 0}, 20, 0},
        {"kerb at an angle", {0, 0.075f, 20}, {40, 0.15f, 0.3f}, {0, 30, 0}, 25, 5},
        {"ramp", {0, 0, 25}, {10, 0.5f, 12}, {-20, 0, 0}, 30, 0},
        {"sixty degree wall", {0, 0, 22}, {20, 0.5f, 12}, {-60, 0, 0}, 30, 3},
        {"sixty degree wall from the side", {6, 0, 20}, {0.5f, 12, 30}, {0, 0, -30}, 20, 25},
    };
    for (const Case& c : cases) {
        for (float step : {0.002f, 0.02f}) {
            engine::Loop::Reset();
            PhysicsTest::SetUp();
            engine::Time::SetPhysicsStep(step);
            Road();
            engine::Object& obstacle = StaticBox(c.at, c.size, "obstacle");
            obstacle.SetEulerAngles(c.euler);
            WheelCar car = MakeWheelCar({0, 0.4f, 0});
            Frames(10, kFrame);
            car.Launch(c.speed);
            car.driver->step = [&] {
                car.Steer(c.steer);
                car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 800;
            };
            for (int frame = 0; frame < 250; ++frame) {
                Frames(1, kFrame);
                ASSERT_TRUE(Finite(car.root->Position()) && Finite(car.body->Velocity()) &&
                            Finite(car.body->AngularVelocity()))
                    << c.name << " step " << step << " frame " << frame;
                for (engine::WheelCollider* wheel : car.wheels) {
                    Vec3 centre;
                    engine::Quat turn;
                    wheel->GetWorldPose(centre, turn);
                    ASSERT_TRUE(std::isfinite(wheel->Rpm()) && Finite(centre) && std::isfinite(turn.w))
                        << c.name << " step " << step << " " << wheel->Owner().name;
                }
            }
            EXPECT_GT(car.root->Position().z, 5) << c.name << ": the car went on";
        }
    }
}

TEST_F(WheelColliderTest, AKinematicCarOnWheelsPushesACrateAndItsWheelsRollWithIt) {
    Road();
    WheelCar car = MakeWheelCar({0, 0.17f, 0}, true);  // at the height its springs would hold it
    car.body->SetMovesWithVelocity(true);
    engine::RigidBody& crate = DynamicBox({0, 0.5f, 6}, {1, 1, 1}, 100);
    constexpr float kSpeed = 8;
    car.driver->step = [&] { car.root->Translate({0, 0, kSpeed * engine::Time::Delta()}); };
    Seconds(2);
    EXPECT_GT(crate.Position().z, 10) << "pushed ahead of the car";
    EXPECT_GT(crate.Position().z - car.root->Position().z, 2) << "in front of it, not run through";
    float rolling = kSpeed / (kTwoPi * kWheelRadius) * 60;
    for (engine::WheelCollider* wheel : car.wheels) EXPECT_NEAR(wheel->Rpm(), rolling, rolling * 0.05f);
}

/// Counts the wheels' tyres that touch it.
class TyreCounter : public engine::Component {
public:
    int tyres = 0;

private:
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.Owner().GetInParent<engine::WheelCollider>()) ++tyres;
    }
};

TEST_F(WheelColliderTest, ATriggerStripOnTheRoadMeetsEveryTyreThatRollsOverIt) {
    Road();
    engine::Object& strip = StaticBox({0, 0.03f, 12}, {8, 0.06f, 0.6f}, "strip");
    strip.Get<engine::BoxCollider>()->SetTrigger(true);
    TyreCounter& counter = strip.Add<TyreCounter>();
    WheelCar car = MakeWheelCar({0, 0.4f, 0});
    Frames(10, kFrame);
    EXPECT_EQ(counter.tyres, 0) << "the standing car's tyres keep clear of the road and the strip";
    car.Launch(10);
    Seconds(2.5f);
    EXPECT_EQ(counter.tyres, 4);
}

TEST_F(WheelColliderTest, FrictionWrittenWhileDrivingTakesEffectAtTheNextStep) {
    Road();
    WheelCar car = MakeWheelCar({0, 0.4f, 0});
    Frames(10, kFrame);
    car.Launch(15);
    car.driver->step = [&] { car.Steer(15); };
    Seconds(1);
    // How far the car's path turns in half a second, in degrees.
    auto pathTurn = [&] {
        Vec3 before = car.body->Velocity();
        Seconds(0.5f);
        Vec3 after = car.body->Velocity();
        return std::fabs(std::atan2(after.x, after.z) - std::atan2(before.x, before.z)) * engine::kDegreesPerRadian;
    };
    float gripped = pathTurn();
    EXPECT_GT(gripped, 10) << "turning";
    for (engine::WheelCollider* wheel : car.wheels) wheel->sidewaysFriction.stiffness = 0.02f;
    float slipping = pathTurn();
    EXPECT_LT(slipping, gripped * 0.2f) << "with no sideways grip the car slides on where it was going";
}

}  // namespace

TEST_F(WheelColliderTest, AWheelThatLooksLessOftenDrivesAsOneThatLooksAtEveryStepAndSeesNewGroundAtItsNextCast) {
    engine::Time::SetPhysicsStep(0.002f);
    FlatRoad();
    // Two cars side by side at the same throttle, one casting its rays at every eighth step only.
    WheelCar every = MakeWheelCar({-5, 0.4f, 0}), eighth = MakeWheelCar({5, 0.4f, 0});
    for (engine::WheelCollider* wheel : eighth.wheels) wheel->SetGroundLookEvery(8);
    for (const WheelCar* car : {&every, &eighth})
        car->driver->step = [car] { car->wheels[2]->motorTorque = car->wheels[3]->motorTorque = 600; };
    Seconds(6);
    Vec3 a = every.root->Position(), b = eighth.root->Position();
    std::printf("[wheel] 6 s at full throttle: %.3f m looking at every step, %.3f m at every eighth\n", a.z, b.z);
    EXPECT_GT(a.z, 30) << "it drove";
    EXPECT_NEAR(b.z, a.z, a.z * 0.002f);
    EXPECT_NEAR(b.y, a.y, 1e-3f);
    EXPECT_NEAR(b.x - 5, a.x + 5, 0.01f);

    // A standing kinematic car: a board slid under its wheels shows at the eighth step after a cast, not before, and
    // at the next step once it looks at every step again.
    engine::Loop::Reset();
    PhysicsTest::SetUp();
    engine::Time::SetPhysicsStep(0.002f);
    FlatRoad();
    WheelCar parked = MakeWheelCar({0, 0.2f, 0}, true);  // its springs half compressed
    Frames(10, 0.002f);
    for (engine::WheelCollider* wheel : parked.wheels) wheel->SetGroundLookEvery(8);
    Frames(1, 0.002f);  // a cast
    float before = parked.wheels[0]->Compression();
    ASSERT_NEAR(before, 0.15f, 1e-3f);
    engine::Object& board = StaticBox({0, 0.025f, 0}, {3, 0.05f, 4});
    for (int step = 1; step < 8; ++step) {
        Frames(1, 0.002f);
        EXPECT_FLOAT_EQ(parked.wheels[0]->Compression(), before) << "step " << step << " meets the road's plane";
    }
    Frames(1, 0.002f);
    EXPECT_NEAR(parked.wheels[0]->Compression(), before + 0.05f, 1e-3f) << "the cast finds the board";
    board.SetPosition({0, 0.05f, 0});
    for (engine::WheelCollider* wheel : parked.wheels) wheel->SetGroundLookEvery(1);
    Frames(1, 0.002f);
    EXPECT_NEAR(parked.wheels[0]->Compression(), before + 0.075f, 1e-3f) << "every step again";
}

TEST_F(WheelColliderTest, AWheelThatWorksAtEveryFourthStepHoldsTheLineAndBrakesAsOneThatWorksAtEveryStep) {
    // At the 0.002 s step, every fourth step is a work every 0.008 s: the 250 km/h straight and the stop from it
    // must stay within the figures of the wheel that works at every step.
    LineFigures f = HoldTheLine(0.002f, 4);
    std::printf(
        "[wheel] working every 4th of 0.002 s: line error %.5f m, height spread %.5f m, jitter: height %.6f m, "
        "roll %.5f deg, pitch %.5f deg; end speed %.2f km/h\n",
        f.lineError, f.heightSpread, f.heightJitter, f.rollJitter, f.pitchJitter,
        f.endSpeed * engine::kKmhPerMetrePerSecond);
    EXPECT_LT(f.lineError, 0.1f);
    EXPECT_LT(f.heightSpread, 0.02f);
    EXPECT_LT(f.heightJitter, 0.0005f);
    EXPECT_LT(f.rollJitter, 0.01f);
    EXPECT_LT(f.pitchJitter, 0.01f);
    EXPECT_NEAR(f.endSpeed, kTopSpeed, 1);

    float distance[2];
    for (int i = 0; i < 2; ++i) {
        engine::Loop::Reset();
        PhysicsTest::SetUp();
        distance[i] = StoppingDistance(0.002f, i == 0 ? 1 : 4);
    }
    std::printf("[wheel] stopping from 250 km/h at 0.002 s: %.2f m working every step, %.2f m every 4th (%.2f %%)\n",
                distance[0], distance[1], 100 * std::fabs(distance[1] - distance[0]) / distance[0]);
    EXPECT_NEAR(distance[1], distance[0], distance[0] * 0.05f);
}

TEST_F(WheelColliderTest, BetweenItsWorksAWheelHoldsItsPushAndWorksAtTheNextStepOnceSetBackToEveryStep) {
    engine::Time::SetPhysicsStep(0.002f);
    FlatRoad();
    // A standing car: between two works the springs' push is the one of the last work, so a board slid under the
    // wheels shows only at the next work; set back to every step, the very next step sees it.
    WheelCar parked = MakeWheelCar({0, 0.4f, 0});
    Frames(500, 0.002f);
    for (engine::WheelCollider* wheel : parked.wheels) wheel->SetWorkEvery(4);
    Frames(1, 0.002f);  // a work
    float before = parked.wheels[0]->Compression();
    engine::WheelHit hit;
    ASSERT_TRUE(parked.wheels[0]->GetGroundHit(hit));
    float push = hit.force;
    ASSERT_GT(push, 0);
    StaticBox({0, 0.025f, 0}, {3, 0.05f, 5}, "board");
    for (int step = 1; step < 4; ++step) {
        Frames(1, 0.002f);
        ASSERT_TRUE(parked.wheels[0]->GetGroundHit(hit)) << "step " << step << " stands on the last work's ground";
        EXPECT_EQ(hit.force, push) << "step " << step;
        EXPECT_EQ(parked.wheels[0]->Compression(), before) << "step " << step;
    }
    Frames(1, 0.002f);
    EXPECT_GT(parked.wheels[0]->Compression(), before + 0.03f) << "the next work finds the board";
    float onBoard = parked.wheels[0]->Compression();
    Frames(1, 0.002f);
    EXPECT_EQ(parked.wheels[0]->Compression(), onBoard) << "held again";
    parked.root->SetPosition(parked.root->Position() + Vec3(0, 0.02f, 0));
    for (engine::WheelCollider* wheel : parked.wheels) wheel->SetWorkEvery(1);
    Frames(1, 0.002f);
    EXPECT_LT(parked.wheels[0]->Compression(), onBoard - 0.01f) << "every step again: lifted, it sees it at once";

    // A wheel in the air works at every step: a car dropped from a height lands on springs that push at once.
    engine::Loop::Reset();
    PhysicsTest::SetUp();
    engine::Time::SetPhysicsStep(0.002f);
    FlatRoad();
    WheelCar dropped = MakeWheelCar({0, 1.5f, 0});
    for (engine::WheelCollider* wheel : dropped.wheels) wheel->SetWorkEvery(4);
    float lowest = 10;
    for (int step = 0; step < 1500; ++step) {
        Frames(1, 0.002f);
        lowest = std::min(lowest, dropped.root->Position().y);
    }
    EXPECT_GT(lowest, -0.3f) << "held up by its springs";
    EXPECT_NEAR(dropped.body->Velocity().y, 0, 0.05f) << "and at rest";
}

TEST_F(WheelColliderTest, AWheelThatMeetsNoZonesHasNoTyreTrigger) {
    engine::Object& root = engine::NewObject("car");
    root.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetMass(250); });
    engine::Object& zoned = engine::NewObject("zoned", &root);
    engine::WheelCollider& meets = zoned.Add<engine::WheelCollider>();
    engine::Object& plain = engine::NewObject("plain", &root);
    plain.SetLocalPosition({0, 0, 2});
    engine::WheelCollider& passes =
        plain.Add<engine::WheelCollider>([](engine::WheelCollider& wheel) { wheel.meetsZones = false; });
    ASSERT_NE(meets.Presence(), nullptr);
    EXPECT_TRUE(meets.Presence()->IsTrigger());
    EXPECT_EQ(passes.Presence(), nullptr);
    EXPECT_EQ(plain.Find("tyre"), nullptr);
}
