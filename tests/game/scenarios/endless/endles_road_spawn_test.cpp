// The endless road: segments from the pool end to end along +Z, recycled behind the player in ordinary mode and
// behind the slowest car in a race, laid on demand by a segment's trigger, and exact kilometres from the origin.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/endles_road_triger.h"
#include "game/scenarios/endless/lanes.h"
#include "game/scenarios/endless/road_driver.h"
#include "game/scenarios/lane/pattern.h"
#include "support/engine_test.h"

using EndlesRoad::EndlesRoadSpawn;
using EndlesRoad::EndlesRoadTriger;
using engine::Object;
using engine::Vec3;

namespace {

constexpr float kRoadWidth = 9;  ///< metres: three lanes of 3 m around -3, 0 and 3

/// A car that lays road, as the lane bot's driver does.
class TestDriver : public engine::Component, public EndlesRoad::RoadDriver {};
/// A box that drives nothing.
class Crate : public engine::Component {};

/// A flat slab of `length` metres from its origin forward, a trigger over its whole length and an obstacle layout.
void BuildSegment(Object& root, float length) {
    // The slab is shifted so that the object's origin is at its near edge and its top is at height
    // 0. A 50 m segment placed at z 100 thus covers 100 to 150, and the next one fits at 150.
    root.Add<engine::BoxCollider>([&](engine::BoxCollider& slab) {
        slab.SetSize({kRoadWidth, 0.5f, length});
        slab.SetCentre({0, -0.25f, length / 2});
    });
    Object& gate = engine::NewObject("Trigger", &root);
    // The zone rises from the road surface to 4 m, so a car dropped in at height 1 is inside it
    // from the start.
    gate.Add<engine::BoxCollider>([&](engine::BoxCollider& zone) {
        zone.SetSize({kRoadWidth, 4, length});
        zone.SetCentre({0, 2, length / 2});
        zone.SetTrigger(true);
    });
    gate.Add<EndlesRoadTriger>();
    Object& obstacles = engine::NewObject("Obstacles", &root);
    root.Add<Pattern>([&](Pattern& pattern) { pattern._obstaclesRoot = &obstacles; });
}

// Builds a spawner and its pool afresh for each test from three kinds of segment: a 50 m one, one
// of an awkward length, and one with no collider or trigger at all.
class EndlesRoadSpawnTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fifty = {"road/fifty", [](Object& root) { BuildSegment(root, 50); }};
        odd = {"road/odd", [](Object& root) { BuildSegment(root, kOddLength); }};
        bare = {"road/bare", [](Object&) {}};
    }

    // Makes the pool, a start point and the spawner, but lays nothing: tests call StartSpawn
    // themselves, after any further setup. `tags` are names of pool entries, and the index given
    // to SpawnRoad picks from them in this order.
    EndlesRoadSpawn& Spawner(std::vector<std::string> tags, int maxRoads, bool race = false, Vec3 start = Vec3(0)) {
        pool = &engine::NewObject("pool").Add<ObjectPool>([&](ObjectPool& p) {
            p._pools = {{"Fifty", &fifty, 2}, {"Odd", &odd, 2}, {"Bare", &bare, 1}};
        });
        Object& point = engine::NewObject("start");
        point.SetPosition(start);
        return engine::NewObject("road").Add<EndlesRoadSpawn>([&](EndlesRoadSpawn& s) {
            s._pool = pool;
            s.roadTags = std::move(tags);
            s.startPoint = &point;
            s.maxRoadCount = maxRoads;
            s.botRace = race;
        });
    }
    static std::vector<float> Zs(const EndlesRoadSpawn& road) {
        std::vector<float> zs;
        // A destroyed segment reads as NaN. NaN equals nothing, itself included, so a list that
        // still holds such a segment fails any comparison of positions.
        for (const auto& segment : road.activeRoads) zs.push_back(segment ? segment->Position().z : NAN);
        return zs;
    }
    /// A car that lays road: a dynamic ball carrying `Driver`, gliding without friction over the joins between
    /// segments as a wheel would.
    template <class Driver>
    Object& Car(Vec3 at) {
        Object& car = engine::NewObject("car");
        car.SetPosition(at);
        car.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetMass(1200); });
        car.Add<engine::SphereCollider>([](engine::SphereCollider& ball) {
            ball.SetRadius(kCarRadius);
            engine::PhysicsMaterial slick;  // slides on at its launch speed
            slick.dynamicFriction = slick.staticFriction = 0;
            // Taking the smaller friction of the two surfaces makes the ball's zero win whatever
            // the road's material is.
            slick.frictionCombine = engine::MaterialCombine::Minimum;
            ball.SetMaterial(slick);
        });
        // `Driver` is the only difference between a car that lays road and a crate that must not.
        car.Add<Driver>();
        return car;
    }

    static constexpr float kCarRadius = 0.5f;   ///< metres
    static constexpr float kOddLength = 12.3f;  ///< metres: not a sum of powers of two
    // The pool is given the addresses of these templates, so they live in the fixture rather than
    // in Spawner.
    engine::Template fifty, odd, bare;
    ObjectPool* pool = nullptr;
};

}  // namespace

TEST_F(EndlesRoadSpawnTest, TheFourthLayOfThreeKeptSwitchesOffTheFirstAndSegmentsMeetEndToEnd) {
    EndlesRoadSpawn& road = Spawner({"Fifty"}, 3, false, {0, 0, 100});
    road.StartSpawn();
    EXPECT_EQ(Zs(road), (std::vector<float>{100}));
    road.SpawnRoad();
    road.SpawnRoad();
    // Remembered before the fourth lay takes the segment off the list, so that the same copy can
    // be recognised later.
    Object* first = road.activeRoads.front().Get();
    road.SpawnRoad();
    EXPECT_EQ(Zs(road), (std::vector<float>{150, 200, 250}));
    EXPECT_FALSE(first->ActiveSelf()) << "given back to the pool";
    EXPECT_EQ(road.nextSpawnPos, Vec3(0, 0, 300));
    // The fifth lay needs a segment at 300 and must take the copy that was freed from 100.
    road.SpawnRoad();
    EXPECT_EQ(road.activeRoads.back().Get(), first) << "the freed copy is laid again";
}

TEST_F(EndlesRoadSpawnTest, ARestartRemovesEveryRoadAndLaysTheSameKindsAgain) {
    // Ten may be kept and only eight are laid, so nothing is recycled and the list holds the whole
    // sequence of kinds.
    EndlesRoadSpawn& road = Spawner({"Fifty", "Odd"}, 10);
    auto kinds = [&] {
        road.StartSpawn();
        for (int i = 0; i < 7; ++i) road.SpawnRoad();
        std::vector<std::string> names;
        for (const auto& segment : road.activeRoads) names.push_back(segment->name);
        return names;
    };
    std::vector<std::string> first = kinds();
    std::vector<Object*> laid;
    for (const auto& segment : road.activeRoads) laid.push_back(segment.Get());
    std::vector<std::string> second = kinds();
    EXPECT_EQ(first, second);
    EXPECT_EQ(road.activeRoads.size(), 8u);
    EXPECT_EQ(road.activeRoads.front()->Position().z, 0);
    size_t kept = 0;
    // Counts the copies of the first road that are on after the restart. Eight means the second
    // road is made of those same copies; taking new ones from the pool instead would lower the
    // count.
    for (Object* segment : laid) kept += segment->ActiveSelf();
    EXPECT_EQ(kept, 8u) << "exactly the new road is on";
}

TEST_F(EndlesRoadSpawnTest, ObstaclesFollowTheSwitchOfTheRace) {
    for (bool enabled : {false, true}) {
        engine::Loop::Reset();
        EndlesRoadSpawn& road = Spawner({"Fifty"}, 3, true);
        // The switch is set before the first segment is laid, since that segment is the one
        // checked.
        road.Initialize(enabled, {});
        road.StartSpawn();
        Object* obstacles = road.activeRoads.front()->Find("Obstacles");
        ASSERT_NE(obstacles, nullptr);
        EXPECT_EQ(obstacles->ActiveSelf(), enabled);
        EXPECT_TRUE(road.bots.empty());
    }
}

TEST_F(EndlesRoadSpawnTest, ARaceKeepsASegmentUntilTheSlowestCarIsTenMetresPastIt) {
    EndlesRoadSpawn& road = Spawner({"Fifty"}, 1, true);
    Object& player = engine::NewObject("player");
    Object& slowBot = engine::NewObject("slow bot");
    Object& fastBot = engine::NewObject("fast bot");
    // The player and the fast bot are far ahead, so the slow bot alone decides what may go.
    player.SetPosition({0, 0, 500});
    fastBot.SetPosition({0, 0, 700});
    road.player = &player;
    road.Initialize(false, {&slowBot, &fastBot});
    road.StartSpawn();

    // The first segment ends at 50, so the limit is 60. It is strict: at exactly 60 the segment
    // stays, at 60.1 it goes. Two kept with a maximum of 1 shows that in a race the slowest car
    // overrides the count.
    const struct {
        float slowZ;
        size_t kept;
    } cases[] = {{59.9f, 2}, {60, 2}, {60.1f, 1}};
    for (const auto& c : cases) {
        // Each case restarts the road, so the segment being judged is again the one from 0 to 50.
        road.StartSpawn();
        slowBot.SetPosition({0, 0, c.slowZ});
        road.SpawnRoad();
        EXPECT_EQ(road.activeRoads.size(), c.kept) << "slowest car at " << c.slowZ;
    }
    // Once the slow bot is gone the player is the last car.
    engine::Destroy(slowBot);
    Frames(1, 1.0 / 60);
    road.StartSpawn();
    // Thirteen segments now start at 0 to 600. With the player at 500, the one ending at 450 is
    // more than 10 m behind and goes, while the one from 450 to 500 stays and becomes the first.
    for (int i = 0; i < 12; ++i) road.SpawnRoad();
    EXPECT_EQ(Zs(road).front(), 450) << "the segment under the player stays";
}

TEST_F(EndlesRoadSpawnTest, ADestroyedSegmentAtTheHeadIsDroppedAndTheScanGoesOn) {
    EndlesRoadSpawn& road = Spawner({"Fifty"}, 2, true);
    Object& player = engine::NewObject("player");
    player.SetPosition({0, 0, 75});
    road.player = &player;
    road.StartSpawn();
    road.SpawnRoad();
    // No frame runs before the next lay, so the spawner meets a dead entry still at the head of
    // its list.
    engine::Destroy(*road.activeRoads.front().Get());
    road.SpawnRoad();  // three laid: the destroyed one goes and the scan stops at the player's segment at 50
    EXPECT_EQ(Zs(road), (std::vector<float>{50, 100}));
    Frames(1, 1.0 / 60);
    player.SetPosition({0, 0, 175});
    // The lay at 150 makes three again. The segments ending at 100 and 150 are both more than 10 m
    // behind 175, so both go, leaving fewer than the maximum of 2.
    road.SpawnRoad();
    EXPECT_EQ(Zs(road), (std::vector<float>{150}));
}

TEST_F(EndlesRoadSpawnTest, ASegmentWithoutAColliderHasNoLengthAndTheNextIsLaidInItsPlace) {
    EndlesRoadSpawn& road = Spawner({"Fifty", "Bare"}, 5, false, {0, 0, 30});
    road.StartSpawn();
    // Read rather than written as a number, because the test does not choose which of the two
    // kinds StartSpawn lays: the road may end at 80 or still at 30.
    const float end = road.nextSpawnPos.z;
    road.SpawnRoad(1);
    road.SpawnRoad(0);
    EXPECT_EQ(EndlesRoadSpawn::CalculateRoadLength(*road.activeRoads[1].Get()), 0);
    EXPECT_EQ(Zs(road)[1], end);
    EXPECT_EQ(Zs(road)[2], end) << "the bare segment took no room";
    // Two segments were laid but the end moved only by the 50 m of the second.
    EXPECT_EQ(road.nextSpawnPos.z, end + 50);
}

TEST_F(EndlesRoadSpawnTest, MissingPiecesAreToldAndLayNothing) {
    EndlesRoadSpawn& road = Spawner({"Fifty", "NoSuchTag"}, 3);
    // Three bad requests in a row: an index past the end, a negative one, and a valid index whose
    // tag the pool does not have.
    road.SpawnRoad(7);
    road.SpawnRoad(-1);
    road.SpawnRoad(1);
    EXPECT_TRUE(road.activeRoads.empty());
    road._pool = nullptr;
    road.SpawnRoad(0);
    road.roadTags.clear();
    road.StartSpawn();
    road.SpawnRoad();
    EXPECT_TRUE(road.activeRoads.empty());
    engine::Destroy(road.Owner());
    Frames(1, 1.0 / 60);
    // The static call comes after the spawner has been destroyed, so it must cope with having none
    // to reach.
    EndlesRoadSpawn::SpawnRoadStatic();
    EXPECT_GE(testing_support::WarningLines().size(), 6u);
}

TEST_F(EndlesRoadSpawnTest, LengthsThatFloatsCannotSumStayExactTwentyKilometresOut) {
    EndlesRoadSpawn& road = Spawner({"Odd"}, 2);
    road.StartSpawn();
    const int laid = 1627;  // about 20 km of 12.3 m segments
    // Counts from 1 because StartSpawn has already laid the first segment.
    for (int i = 1; i < laid; ++i) road.SpawnRoad();
    const double exact = static_cast<double>(kOddLength) * laid;
    EXPECT_GT(exact, 20000);
    // Compared exactly: the position has to be worked out in higher precision and rounded to a
    // float once, at the end.
    EXPECT_EQ(road.nextSpawnPos.z, static_cast<float>(exact));
    const double lastStart = static_cast<double>(kOddLength) * (laid - 1);
    EXPECT_EQ(road.activeRoads.back()->Position().z, static_cast<float>(lastStart));
    float summed = 0;  // what adding each length to a float would give
    // Floats near 20,000 are about 2 mm apart, so each addition rounds and the errors pile up over
    // 1,627 segments.
    for (int i = 0; i < laid; ++i) summed += kOddLength;
    EXPECT_NE(summed, static_cast<float>(exact)) << "the case must be one a float sum gets wrong";
}

TEST_F(EndlesRoadSpawnTest, ACarAtTwentyKilometresDrivesOnAndLaysTheRoadOnceFromEachSegment) {
    EndlesRoadSpawn& road = Spawner({"Fifty"}, 4, false, {0, 0, 19950});
    road.StartSpawn();
    road.SpawnRoad();
    Object& car = Car<TestDriver>({EndlesRoad::kLaneX[2], 1, 19960});
    car.Get<engine::RigidBody>()->SetVelocity({0, 0, 25});
    // A second car passes through the same triggers. If each car laid road for itself, three
    // segments would give six lays instead of three and the road would reach much further.
    Object& other = Car<TestDriver>({EndlesRoad::kLaneX[0], 1, 19960});
    other.Get<engine::RigidBody>()->SetVelocity({0, 0, 25});
    for (int i = 0; i < 240; ++i) Frames(1, 1.0 / 60);  // 4 s: from the first segment into the third

    // 25 m/s for 4 s is 100 m, from 19,960 to 20,060: inside the third segment and short of the
    // fourth.
    EXPECT_NEAR(car.Position().z, 20060, 5);
    EXPECT_NEAR(car.Position().y, kCarRadius, 0.05f) << "resting on the road";
    EXPECT_NEAR(car.Position().x, EndlesRoad::kLaneX[2], 0.05f) << "in its lane";
    // Two cars through three segments, each segment laying once: two laid at the start, three more, one kept off.
    std::vector<float> expected{20000, 20050, 20100, 20150};
    EXPECT_EQ(Zs(road), expected);
    for (const auto& segment : road.activeRoads)
        EXPECT_EQ(std::fmod(segment->Position().z, 50.0f), 0) << "whole segments from the origin";
}

TEST_F(EndlesRoadSpawnTest, OnlyDrivingCarsLayAndARecycledSegmentAsksAgain) {
    EndlesRoadSpawn& road = Spawner({"Fifty"}, 1);
    road.StartSpawn();
    // The reference stays usable after the segment leaves the road, because the pool switches
    // copies off and keeps them.
    Object& segment = *road.activeRoads.front().Get();
    EndlesRoadTriger& gate = *segment.Find("Trigger")->Get<EndlesRoadTriger>();

    Car<Crate>({0, 1, 20});
    // A few frames give the physics time to report the overlap, so an untouched trigger means the
    // crate was refused.
    Frames(5, 1.0 / 60);
    EXPECT_FALSE(gate.triggered) << "a box that drives nothing lays no road";
    EXPECT_EQ(Zs(road), (std::vector<float>{0}));

    // One kept: each lay switches off the segment whose trigger asked, and the pool hands that copy out next.
    Object& car = Car<TestDriver>({3, 1, 30});
    Frames(5, 1.0 / 60);
    EXPECT_EQ(Zs(road), (std::vector<float>{50}));
    EXPECT_FALSE(gate.triggered) << "switched off, it forgets it laid";
    // Put back at height 1 on the segment at 50, as the one the car stood on has been switched off
    // beneath it. That segment's trigger now asks, and the first copy returns at 100.
    car.SetPosition({3, 1, 70});
    Frames(5, 1.0 / 60);
    EXPECT_EQ(Zs(road), (std::vector<float>{100}));
    EXPECT_EQ(road.activeRoads.front().Get(), &segment) << "recycled";
    // The car enters the first copy at its new place, 100 to 150. Had its trigger still remembered
    // the earlier lay, no segment would appear at 150.
    car.SetPosition({3, 1, 120});
    Frames(5, 1.0 / 60);
    EXPECT_EQ(Zs(road), (std::vector<float>{150})) << "the recycled segment asks again";
}
