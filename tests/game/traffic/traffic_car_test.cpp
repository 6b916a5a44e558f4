// One traffic car: it drives straight at its speed, stops at once behind another traffic car, brakes for the
// player's car over two seconds and waits five before it looks again, and drives on when its look-ahead is clear.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/physics_fixture.h"
#include "game/traffic/obstacle_checker.h"
#include "game/traffic/traffic_car.h"
#include "test_traffic_car.h"

namespace {

using engine::Object;
using engine::Vec3;
using physics_test::kStep;

// Cars here face along +z, so distances in a lane are differences in z. The look-ahead box covers
// 2.2 to 11.2 m in front of a car's origin, and the placements below are chosen against those two
// edges.
class TrafficCarTest : public physics_test::PhysicsTest {
protected:
    // The car is activated before it is placed, the same order the recycling test uses. The
    // quaternion is the identity, w first, which leaves the nose along +z.
    static TrafficCar& Car(Vec3 at, float speed) {
        Object& root = engine::NewObject("car");
        traffic_test::BuildCar(root);
        TrafficCar& car = *root.Get<TrafficCar>();
        car.Activate(speed);
        car.SetPositionAndRotation(at, engine::Quat(1, 0, 0, 0));
        return car;
    }
    /// The place `ahead` metres in front of `car`'s nose, in its lane.
    static Vec3 Ahead(const TrafficCar& car, float ahead) {
        // Measures to the origin of whatever is placed there, not to its rear. A player 8.5 m
        // ahead has its origin at 10.7 m and, being 4.5 m long, its rear at 8.45 m, well inside
        // the look-ahead.
        return car.Owner().Position() + Vec3(0, 0, traffic_test::kNose + ahead);
    }
    static ObstacleChecker& Checker(const TrafficCar& car) { return *car.Owner().GetInChildren<ObstacleChecker>(); }
    // Adding 0.5 rounds to the nearest step; plain truncation could lose one whenever the division
    // falls just under a whole number.
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
    static inline const Vec3 kFarAway{50, 0, -500};
};

TEST_F(TrafficCarTest, ACarDrivesAtItsSpeedAndKeepsItsPlaceExactTwentyKilometresOut) {
    TrafficCar& near = Car({0, 0, 0}, 12);
    TrafficCar& far = Car({6, 0, 20000}, 12);
    Steps(1);
    const float from = near.Owner().Position().z;
    const double start = engine::Time::PhysicsTime();
    Seconds(2);
    // The distance is checked against the physics time that really passed, so rounding to whole
    // steps does not enter the result.
    const auto driven = static_cast<float>(engine::Time::PhysicsTime() - start);
    // Without this, a clock that stood still would let the next check pass with zero distance.
    ASSERT_GT(driven, 1.9f);
    EXPECT_NEAR(near.Owner().Position().z - from, 12 * driven, 1e-4f);
    // Steps of 0.24 m summed in floats at 20 km would each round to 0.2402 m: 2.3 cm off after a hundred.
    EXPECT_NEAR(far.Owner().Position().z, 20000 + near.Owner().Position().z, 0.002f) << "summed exactly";
    EXPECT_EQ(far.Owner().Position().y, 0);
}

TEST_F(TrafficCarTest, TwoCollidersOfOneCarRaiseOneDetectionAndTheWayClearsOnlyWhenBothHaveLeft) {
    TrafficCar& car = Car({0, 0, 0}, 0);
    ObstacleChecker& checker = Checker(car);
    int detected = 0, cleared = 0;
    checker.OnTrafficCarDetected.Add(&checker, [&] { ++detected; });
    checker.OnObstacleCleared.Add(&checker, [&] { ++cleared; });
    // Another traffic car of two boxes, one behind the other along z.
    Object& other = engine::NewObject("two boxes");
    // Parked out of reach before its boxes exist, so that the detection counted below comes from
    // the move and not from the setup.
    other.SetPosition(kFarAway);
    traffic_test::BuildCar(other, false);
    Object& tail = engine::NewObject("tail box", &other);
    tail.SetLocalPosition({0, 0, -4});
    tail.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.4f, 2}); });
    Steps(2);
    // The origin lands at 7.7 m: the main box spans 5.5 to 9.9 m and the tail box 2.7 to 4.7 m,
    // both within the look-ahead.
    other.SetPosition(Ahead(car, 5.5f));  // both boxes in the look-ahead
    Steps(2);
    EXPECT_EQ(detected, 1);
    EXPECT_EQ(checker._obstacleCount, 2);
    // Two entries for one car: the list holds one per collider inside, which is how the way stays
    // blocked until the last one leaves.
    EXPECT_EQ(checker._trafficRigidbodies.size(), 2u);
    // The main box now starts at 12 m, past the 11.2 m edge, while the tail box spans 9.2 to 11.2
    // m.
    other.SetPosition(Ahead(car, 12));  // the tail box still inside
    Steps(2);
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(checker.TrafficCarDetected());
    other.SetPosition(kFarAway);
    Steps(2);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(checker.TrafficCarDetected());
    EXPECT_EQ(detected, 1);
}

TEST_F(TrafficCarTest, TheCarBrakesForThePlayerOverTwoSecondsStandsFiveAndLooksAgain) {
    for (bool playerStays : {false, true}) {
        // The second pass needs a fresh world, since the first leaves its car and player behind.
        engine::Loop::Reset();
        PhysicsTest::SetUp();
        TrafficCar& car = Car({0, 0, 0}, 4);
        Object& player = traffic_test::Player(Ahead(car, 8.5f));
        Steps(1);
        Seconds(1);
        // Two seconds from 4 m/s to 0 lose 2 m/s each second, so 2 is left after one.
        EXPECT_NEAR(car._speed, 2, 0.1f) << "half way down the ramp";
        Seconds(1);
        EXPECT_NEAR(car._speed, 0, 0.01f);
        Steps(2);
        EXPECT_EQ(car._speed, 0);
        float stopped = car.Owner().Position().z;
        EXPECT_NEAR(stopped, 4, 0.15f) << "a linear ramp from 4 m/s over 2 s covers 4 m";
        if (!playerStays) player.SetPosition(kFarAway);
        // 4.9 s and then 0.2 s more bracket the end of the five-second wait from both sides.
        Seconds(4.9f);
        EXPECT_EQ(car._speed, 0) << "it stands its five seconds whether or not the way cleared";
        EXPECT_EQ(car.Owner().Position().z, stopped);
        Seconds(0.2f);
        EXPECT_EQ(car._speed, playerStays ? 0 : 4) << "stays " << playerStays;
        if (playerStays) {
            EXPECT_TRUE(car._stopCarAfterDelay.Running()) << "it waits again";
            player.SetPosition(kFarAway);
            Seconds(7.1f);
            EXPECT_EQ(car._speed, 4) << "after the second wait";
        }
    }
}

TEST_F(TrafficCarTest, ATrafficCarAheadDuringTheBrakeStopsItAtOnceAndItGoesOnAsSoonAsTheWayIsClear) {
    TrafficCar& car = Car({0, 0, 0}, 4);
    Object& player = traffic_test::Player(Ahead(car, 8.5f));
    Seconds(0.5f);
    EXPECT_GT(car._speed, 2.5f);
    ASSERT_TRUE(car._stopCarAfterDelay.Running());
    TrafficCar& other = Car(kFarAway, 0);
    // Moved in only once the ramp is running, so the stop has to interrupt a brake already under
    // way.
    other.Owner().SetPosition(Ahead(car, 6));
    Steps(2);
    EXPECT_EQ(car._speed, 0);
    EXPECT_FALSE(car._stopCarAfterDelay.Running()) << "the brake is called off";
    player.SetPosition(kFarAway);
    Steps(2);
    EXPECT_EQ(car._speed, 0) << "the other car is still there";
    other.Owner().SetPosition(kFarAway);
    Steps(2);
    EXPECT_EQ(car._speed, 4) << "driving on at once";
}

TEST_F(TrafficCarTest, WithATrafficCarAlreadyAheadThePlayerStillHoldsTheCarForSevenSeconds) {
    TrafficCar& car = Car({0, 0, 0}, 4);
    TrafficCar& other = Car(Ahead(car, 3), 0);
    Steps(2);
    ASSERT_EQ(car._speed, 0);
    // The player's box overlaps the other car's, which is harmless here because both bodies are
    // kinematic and do not push each other.
    Object& player = traffic_test::Player(Ahead(car, 7));
    Steps(2);
    other.Owner().SetPosition(kFarAway);
    player.SetPosition(kFarAway);
    // Two seconds of ramp and five of waiting end at 7 s, between this check and the one 0.4 s
    // later.
    Seconds(6.8f);
    EXPECT_EQ(car._speed, 0) << "the brake's ramp and wait run on";
    Seconds(0.4f);
    EXPECT_EQ(car._speed, 4);
}

TEST_F(TrafficCarTest, ACarSwitchedOffOrThePlayersCarDestroyedInsideTheLookAheadNoLongerHoldsTheCar) {
    TrafficCar& car = Car({0, 0, 0}, 4);
    TrafficCar& other = Car(Ahead(car, 3), 0);
    Steps(2);
    ASSERT_EQ(car._speed, 0);
    other.Deactivate();  // recycled where it stood: no exit is reported for it
    Steps(2);
    EXPECT_EQ(car._speed, 4);
    // The count has to drop too; a leftover entry would keep the way from ever reading as clear.
    EXPECT_EQ(Checker(car)._obstacleCount, 0);

    Object& player = traffic_test::Player(Ahead(car, 8.5f));
    Steps(2);
    engine::Destroy(player);  // the car was changed
    Seconds(7.2f);
    EXPECT_EQ(car._speed, 4) << "nothing is left ahead when the brake looks again";
}

TEST_F(TrafficCarTest, TheLookAheadIgnoresItsOwnCarAndWhatIsNeitherTrafficNorThePlayer) {
    TrafficCar& car = Car({0, 0, 0}, 4);
    // Gravity is off so the box stays at the look-ahead's height. Its near face is 2.5 m from the
    // nose, and three steps at 4 m/s cover only about 0.24 m, so the car never touches it.
    physics_test::PhysicsTest::DynamicBox(Ahead(car, 3) + Vec3(0, 0.7f, 0), {1, 1, 1}, 50).SetUseGravity(false);
    StaticBox(Ahead(car, 6) + Vec3(0, 0.7f, 0), {1, 1, 1});
    Steps(3);
    EXPECT_EQ(car._speed, 4);
    EXPECT_EQ(Checker(car)._obstacleCount, 0);
}

TEST_F(TrafficCarTest, ARecycledCarStartsAfreshWhereItIsPut) {
    TrafficCar& car = Car({0, 0, 0}, 4);
    traffic_test::Player(Ahead(car, 8.5f));
    // Half way down the ramp, so a brake is still running when the car is switched off.
    Seconds(1);
    car.Deactivate();
    Steps(1);
    car.Activate(10);
    car.SetPositionAndRotation({3, 0, 300}, engine::Quat(1, 0, 0, 0));
    Seconds(1);
    // A brake surviving the recycling would pull this below 10, or put back the old speed of 4.
    EXPECT_EQ(car._speed, 10);
    EXPECT_NEAR(car.Owner().Position().z, 310, 1e-3f);
    EXPECT_EQ(car.Owner().Position().x, 3);
}

}  // namespace
