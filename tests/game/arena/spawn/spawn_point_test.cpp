// An arena spawn point: taken, it stays busy for its minimum time and then while anything stands in its box; the
// floor's layer never occupies it. And the wall-clock timer that outlives the game's run.

#include "game/arena/spawn/spawn_point.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/storage/preferences.h"
#include "game/arena/spawn/wall_clock_timer.h"

namespace {

// Used as a bit in the spawn point's ignore mask: layer 3 becomes 1u << 3, that is 8.
constexpr int kFloorLayer = 3;

class SpawnPointTest : public physics_test::PhysicsTest {
protected:
    // The point sits 5 cm above y = 0 and ignores the floor's layer. It starts out not taken, so a
    // test has to call GetPoint itself to start the busy time.
    arena::SpawnPoint& Point() {
        engine::Object& object = engine::NewObject("spawn point");
        object.SetPosition({0, 0.05f, 0});
        return object.Add<arena::SpawnPoint>([](arena::SpawnPoint& p) { p._ignoreLayer = 1u << kFloorLayer; });
    }
};

TEST_F(SpawnPointTest, TakenItStaysBusyForItsTimeThenFrees) {
    // A slab 1 m thick centred at y = -0.5 has its top at y = 0, right under the point, and only
    // its layer keeps it from counting as an occupant.
    StaticBox({0, -0.5f, 0}, {40, 1, 40}, "floor").SetLayer(kFloorLayer);
    arena::SpawnPoint& point = Point();
    Steps(1);
    EXPECT_FALSE(point.IsBusy());
    // Asking for the point is what takes it; the busy time runs from here.
    point.GetPoint();
    Steps(140);  // 2.8 s
    EXPECT_TRUE(point.IsBusy());
    // 140 steps of 0.02 s are 2.8 s and these 20 bring the total to 3.2 s, so the minimum time has
    // to end between the two.
    Steps(20);
    EXPECT_FALSE(point.IsBusy());
    Steps(20);
    EXPECT_FALSE(point.IsBusy()) << "the floor never occupies it";
}

TEST_F(SpawnPointTest, ACarInItsBoxKeepsItBusy) {
    arena::SpawnPoint& point = Point();
    // The car stands off centre, covering x from 1.1 to 2.9 and z from 0.9 to 5.1. The point was
    // never taken, so only the car can make it busy.
    engine::Object& car = StaticBox({2, 0.7f, 3}, {1.8f, 1.4f, 4.2f}, "parked car");
    Steps(5);
    EXPECT_TRUE(point.IsBusy());
    // 4 s is longer than a taken point stays busy in the test above, which shows that an occupant
    // holds it with no time limit.
    Steps(200);
    EXPECT_TRUE(point.IsBusy());
    car.SetPosition({30, 0.7f, 0});
    Steps(10);
    EXPECT_FALSE(point.IsBusy());
}

/// Counts the trigger reports its object hears.
struct TriggerCount : engine::Component {
    int entered = 0;
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
};

TEST_F(SpawnPointTest, ACarDrivingIntoItsBoxPairsWithNothingThere) {
    arena::SpawnPoint& point = Point();
    // The counter sits on the spawn point's own object, where a trigger report about its box would
    // arrive.
    TriggerCount& heard = point.Owner().Add<TriggerCount>();
    engine::Object& car = engine::NewObject("car");
    car.SetPosition({-8, 0.7f, 0});
    car.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.4f, 4.2f}); });
    // There is no floor in this test, so with gravity on the car would drop away before it reached
    // the box.
    engine::RigidBody& body = car.Add<engine::RigidBody>([](engine::RigidBody& made) { made.SetUseGravity(false); });
    Steps(1);
    body.SetVelocity({10, 0, 0});
    Steps(40);  // 0.8 s at 10 m/s: from 8 m on one side into the box
    // Asserted first, because a count of zero would mean nothing if the car had not arrived.
    ASSERT_NEAR(car.Position().x, 0, 0.5f);
    EXPECT_EQ(heard.entered, 0) << "its box meets nothing: only the busy test looks into it";
}

// The start of the timer is kept in the preferences, and the clock is replaced by a settable one,
// so a test can jump through a minute without waiting.
class WallClockTimerTest : public testing_support::DataFolderTest {
protected:
    void TearDown() override {
        // The replaced clock is global; left in place, it would freeze the time for the tests that
        // follow.
        engine::Clock::UseSystem();
        DataFolderTest::TearDown();
    }
    static arena::Timer& Made() { return engine::NewObject("timer").Add<arena::Timer>(); }
    static void SetNow(std::chrono::seconds sinceStart) {
        // Any fixed instant would do as a base, since the tests depend only on the difference
        // between two calls.
        engine::Clock::Set(std::chrono::system_clock::time_point(std::chrono::hours(500000)) + sinceStart);
    }
};

TEST_F(WallClockTimerTest, AStartedTimerGoesOnInTheNextRunUntilItsMinuteIsOver) {
    SetNow(std::chrono::seconds(0));
    Made().StartTimer();
    // Drops the timer object as closing the game would. Only the stored start time is left for the
    // next timer to pick up.
    engine::Loop::Reset();
    SetNow(std::chrono::seconds(30));
    arena::Timer& resumed = Made();
    int ups = 0;
    resumed.OnTimerUp.Add(this, [&] { ++ups; });
    EXPECT_TRUE(resumed.Running());
    // Started at 0 and asked at 30 s, a 60 s timer has 30 s left; the tolerance of 1 s allows for
    // rounding in the stored time.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(resumed.CheckTimer()).count();
    EXPECT_NEAR(static_cast<double>(left), 30, 1);
    SetNow(std::chrono::seconds(61));
    // Two frames are played past the end so that an event raised on every frame would count 2.
    Frames(2, 0.02);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(resumed.Running());

    engine::Loop::Reset();
    SetNow(std::chrono::seconds(120));
    EXPECT_FALSE(Made().Running()) << "reopened after its minute, it stays idle";
}

TEST_F(WallClockTimerTest, AStoredStartThatCannotBeReadLeavesItIdle) {
    engine::Preferences::SetString("LAST_TIME_SPIN", "not a date");
    EXPECT_FALSE(Made().Running());
}

}  // namespace
