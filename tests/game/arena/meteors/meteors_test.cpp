// Meteors: the pool that grows when every rock is in flight, the shower that aims at the player's car, and the
// crater's bursts inside their cone; and a rock at full speed that must stop on the floor, not pass through it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/physics_fixture.h"
#include "engine/scene/resources.h"
#include "game/arena/meteors/meteor_crater.h"
#include "game/arena/meteors/meteor_shower.h"
#include "game/arena/meteors/meteors_pool.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {

using engine::Vec3;

// The radius puts a rock's resting centre half a metre above a floor, so a centre below the
// floor's top can only mean the rock went into it.
constexpr float kRockRadius = 0.5f;  ///< m

// The body is added before the meteor because the meteor's setup lambda captures it by reference
// and stores it as the meteor's own body.
void BuildRock(engine::Object& root) {
    root.Add<engine::SphereCollider>([](engine::SphereCollider& ball) { ball.SetRadius(kRockRadius); });
    auto& body = root.Add<engine::RigidBody>([](engine::RigidBody& made) {
        made.SetMass(120);
        made.SetContinuous(true);
    });
    root.Add<arena::Meteor>([&](arena::Meteor& meteor) {
        // Four seconds sets every step count below: 195 steps of 0.02 s are 3.9 s, just short of
        // it, and ten more make 4.1 s, just past it. The shower and crater tests count rocks in
        // flight and rely on none coming home before the count.
        meteor._lifeTime = 4;
        meteor.Rigidbody = body;
    });
}

// The template is a function static, so one instance serves every pool and outlives them; each
// pool keeps only its address.
const engine::Template& Rock() {
    static const engine::Template rock{"tests/meteor", BuildRock};
    return rock;
}

// Shared helpers for pool, shower and crater. None of the tests asks how many rocks were launched:
// they count the pool's switched-on rocks, which equals the launches only while no lifetime has
// run out.
class MeteorsTest : public physics_test::PhysicsTest {
protected:
    // Prefab and count are set inside the setup lambda, not after Add returns: the first test
    // expects the pool to be filled already when this function hands it back.
    arena::MeteorsPool& Pool(int count = 10) {
        return engine::NewObject("meteors").Add<arena::MeteorsPool>([&](arena::MeteorsPool& pool) {
            pool._meteorPrefab = &Rock();
            pool._initialMeteorsCount = count;
        });
    }
    // A rock in flight is one whose object is switched on, so being switched off is what marks it
    // as free. Empty references are skipped before they are followed.
    static int Flying(const arena::MeteorsPool& pool) {
        int flying = 0;
        for (const auto& each : pool._meteors) flying += each && each->Owner().ActiveSelf();
        return flying;
    }
};

TEST_F(MeteorsTest, APoolWhoseRocksAreAllInFlightMakesAnotherAndKeepsIt) {
    arena::MeteorsPool& pool = Pool();
    ASSERT_EQ(pool._meteors.size(), 10u);
    EXPECT_EQ(Flying(pool), 0) << "made up front, all free";
    // GetMeteor does not reserve a rock; switching it on does. Without SetActive in this loop the
    // ten calls could return the same free rock again and the pool would have no reason to grow.
    for (int i = 0; i < 10; ++i) pool.GetMeteor()->Owner().SetActive(true);
    arena::Meteor* eleventh = pool.GetMeteor();
    ASSERT_NE(eleventh, nullptr);
    EXPECT_FALSE(eleventh->Owner().ActiveSelf()) << "handed out switched off";
    EXPECT_EQ(pool._meteors.size(), 11u);
    EXPECT_EQ(pool.GetMeteor(), eleventh) << "the new one is free until switched on";
}

TEST_F(MeteorsTest, ARockGoesBackToThePoolAfterItsLifetime) {
    arena::MeteorsPool& pool = Pool(1);
    arena::Meteor* rock = pool.GetMeteor();
    rock->Owner().SetActive(true);
    Steps(195);  // 3.9 s
    EXPECT_TRUE(rock->Owner().ActiveSelf());
    Steps(10);
    EXPECT_FALSE(rock->Owner().ActiveSelf());
    rock->Owner().SetActive(true);
    // Three seconds into the second flight is 7.1 s after the first launch. A timer left over from
    // the first flight would have switched the rock off again by now.
    Steps(150);
    EXPECT_TRUE(rock->Owner().ActiveSelf()) << "a new flight waits a full lifetime";
}

TEST_F(MeteorsTest, AShowerAimsNearItsTargetFromHighAboveWhileItIsOn) {
    engine::Random::Seed(3);
    arena::MeteorsPool& pool = Pool();
    engine::Object& car = engine::NewObject("car");
    car.SetPosition({10, 0, -4});
    engine::Object& holder = engine::NewObject("shower");
    // The holder is off while the shower is set up, so nothing is thrown before it has a target
    // and the first volley falls exactly at the SetActive below.
    holder.SetActive(false);
    arena::MeteorShower& shower = holder.Add<arena::MeteorShower>([&](arena::MeteorShower& made) {
        made._meteorsPool = pool;
        made._spawnInterval = 0.5f;
    });
    testing_support::ExpectErrors(0);
    shower.AddTargets({&car});
    holder.SetActive(true);
    EXPECT_EQ(Flying(pool), 1) << "the first volley comes at once";
    for (const auto& each : pool._meteors) {
        if (!each->Owner().ActiveSelf()) continue;
        engine::RigidBody& body = *each->Rigidbody;
        const Vec3 at = body.Place().Position(), velocity = body.Velocity();
        EXPECT_NEAR(at.y, 35, 1e-3f);
        // The car stands at x 10, z -4, so subtracting 10 and adding 4 gives the level distance
        // from it. A launch lies within 25 m; the last thousandth is room for rounding.
        EXPECT_LE(std::hypot(at.x - 10, at.z + 4), 25.001f);
        const float speed = glm::length(velocity);
        EXPECT_GE(speed, 35 - 1e-3f);
        EXPECT_LE(speed, 55 + 1e-3f);
        // Where the line of flight meets the car's height: within the aim radius of the car.
        const Vec3 ground = at + velocity * (at.y / -velocity.y);
        // Dividing height by falling speed gives the time to reach y = 0: from 35 m at 35 m/s down
        // it is 1 s, so the landing point is one second of travel away. Gravity is left out, since
        // only the launch direction is being judged. The aim radius is 6 m.
        EXPECT_LE(std::hypot(ground.x - 10, ground.z + 4), 6.01f);
    }
    // Sixty steps are 1.2 s, so volleys fall at 0, 0.5 and 1.0 s, three in all.
    Steps(60);
    EXPECT_EQ(Flying(pool), 3) << "a volley every half second";
    holder.SetActive(false);
    // Two more seconds would have brought four volleys from a running shower. The first rock is
    // then 3.2 s old, still inside its 4 s, so the count of three is not disturbed by returns.
    Steps(100);
    EXPECT_FALSE(shower.Playing());
    EXPECT_EQ(Flying(pool), 3) << "switched off, the stream stops at once";
    holder.SetActive(true);
    EXPECT_EQ(Flying(pool), 4) << "switched on, a volley at once";
}

TEST_F(MeteorsTest, AShowerWithNoTargetThrowsNothing) {
    arena::MeteorsPool& pool = Pool();
    engine::NewObject("shower").Add<arena::MeteorShower>([&](arena::MeteorShower& made) { made._meteorsPool = pool; });
    // A shower with a target throws the moment it is switched on, so 0.4 s of silence is enough to
    // tell.
    Steps(20);
    EXPECT_EQ(Flying(pool), 0);
}

TEST_F(MeteorsTest, AfterACarChangeTheNewCarIsTheTargetAndEveryEntryOfTheOldOneIsGone) {
    engine::Object& first = engine::NewObject("first car");
    first.Add<engine::RigidBody>().SetUseGravity(false);
    engine::Object& bystander = engine::NewObject("bystander");
    arena::MeteorShower& shower = engine::NewObject("shower").Add<arena::MeteorShower>();
    shower._player = &first;
    // The old car is listed twice on purpose of the check: removing only its first entry would
    // leave three targets after the new one is added instead of two.
    shower._targets = {&first, &bystander, &first};
    engine::Object& second = engine::NewObject("second car");
    second.Add<engine::RigidBody>().SetUseGravity(false);
    gameplayManager::OnChangeCar.Raise(second.Add<drive::CarController>());
    ASSERT_EQ(shower._targets.size(), 2u);
    // The bystander keeps its place and the new car is appended behind it, so the order of the
    // remaining targets survives the change.
    EXPECT_EQ(shower._targets[0].Get(), &bystander);
    EXPECT_EQ(shower._targets[1].Get(), &second);
    EXPECT_EQ(shower._player.Get(), &second);
}

TEST_F(MeteorsTest, ALaunchStraightAboveItsAimFallsStraightDown) {
    EXPECT_EQ(arena::ShowerDirection({3, 35, 3}, {3, 0, 3}), Vec3(0, -1, 0));
    // Launch and aim coincide here, which leaves a zero vector that cannot be normalised; straight
    // down is the fallback.
    EXPECT_EQ(arena::ShowerDirection({3, 0, 3}, {3, 0, 3}), Vec3(0, -1, 0)) << "one point: straight down";
    // From (0, 3, 0) to (4, 0, 0) the difference is (4, -3, 0) with length 5, hence 0.8 across and
    // -0.6 down.
    const Vec3 slanted = arena::ShowerDirection({0, 3, 0}, {4, 0, 0});
    EXPECT_NEAR(slanted.x, 0.8f, 1e-5f);
    EXPECT_NEAR(slanted.y, -0.6f, 1e-5f);
}

TEST_F(MeteorsTest, ACraterBurstLeavesInsideItsConeAFifthOfASecondApart) {
    engine::Random::Seed(5);
    arena::MeteorsPool& pool = Pool();
    engine::Object& mouth = engine::NewObject("crater");
    mouth.SetPosition({0, 2, 0});
    // With the mouth tilted by 30 degrees, a cone wrongly built round the world's up axis could
    // send rocks as far as 85 degrees from the mouth's own axis, and the 55 degree check would
    // catch them.
    mouth.SetEulerAngles({0, 0, 30});  // its up axis tilted
    arena::MeteorCrater& crater =
        mouth.Add<arena::MeteorCrater>([&](arena::MeteorCrater& made) { made._meteorsPool = pool; });
    engine::Physics::SetGravity({0, 0, 0});  // the launch velocities stay as they were given
    crater.SpawnMeteor();
    int launched = Flying(pool);
    EXPECT_EQ(launched, 1) << "the first rock leaves at once";
    Steps(50);  // 1 s: five more at most
    launched = Flying(pool);
    EXPECT_GE(launched, 5);
    EXPECT_LE(launched, 6);
    // Two seconds cover even ten rocks, whose nine gaps of 0.2 s take 1.8 s, and stay under the 4
    // s lifetime, so the whole burst is in flight when it is counted.
    Steps(50);
    launched = Flying(pool);
    EXPECT_GE(launched, 5);
    EXPECT_LE(launched, 10);
    const Vec3 up = mouth.Up();
    for (const auto& each : pool._meteors) {
        if (!each->Owner().ActiveSelf()) continue;
        const Vec3 velocity = each->Rigidbody->Velocity();
        const float speed = glm::length(velocity);
        EXPECT_GE(speed, 12 - 1e-3f);
        EXPECT_LE(speed, 22 + 1e-3f);
        // Rounding can push the dot product slightly past 1, where acos gives NaN and the
        // comparison would fail; the clamp prevents that.
        EXPECT_LE(glm::degrees(std::acos(std::clamp(glm::dot(velocity / speed, up), -1.0f, 1.0f))), 55.01f);
    }
}

TEST_F(MeteorsTest, ConeDirectionsSpreadOverTheCapAndANarrowConeLeavesAlongTheAxis) {
    engine::Random::Seed(9);
    const Vec3 axis = engine::Normalised({1, 1, 0});
    float widest = 0;
    for (int i = 0; i < 2000; ++i) {
        // The axis is passed at three times unit length, so the function has to normalise it
        // itself for the result to be a unit vector.
        Vec3 dir = arena::MeteorCrater::RandomDirectionInCone(axis * 3.0f, 55);
        ASSERT_NEAR(glm::length(dir), 1, 1e-4f);
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(dir, axis), -1.0f, 1.0f))));
    }
    EXPECT_LE(widest, 55.01f);
    // If the directions are spread evenly over the cap, about 16 percent lie beyond 50 degrees,
    // some 325 of the 2000, so missing that band means the rim is not reached.
    EXPECT_GT(widest, 50) << "the cone is filled to its rim";
    // A cone of zero degrees shrinks to its axis. The check uses a distance because acos near 1
    // magnifies rounding: an error of 0.00000006 in the dot product already reads as 0.02 degrees.
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(glm::distance(arena::MeteorCrater::RandomDirectionInCone(axis, 0), axis), 0, 1e-4f);
}

TEST_F(MeteorsTest, ACraterWithoutAPoolIgnoresBurstsAndAnAutomaticOneBurstsEachPeriod) {
    arena::MeteorCrater& lonely = engine::NewObject("dry crater").Add<arena::MeteorCrater>();
    // Nothing is asserted for this crater; the call only has to return without following the
    // absent pool.
    lonely.SpawnMeteor();
    arena::MeteorsPool& pool = Pool();
    engine::NewObject("crater").Add<arena::MeteorCrater>([&](arena::MeteorCrater& made) {
        made._meteorsPool = pool;
        // One rock per burst, so the number in flight is the number of bursts.
        made._spawnCountRange = {1, 1};
        made._autoSpawn = true;
        made._autoSpawnInterval = 2;
    });
    engine::Physics::SetGravity({0, 0, 0});
    Steps(95);
    EXPECT_EQ(Flying(pool), 0) << "the first burst comes one period after the start";
    Steps(10);
    EXPECT_EQ(Flying(pool), 1);
    // The clock is now at 4.1 s and the bursts came at 2 and 4 s. The first rock has flown for
    // about two seconds and is still counted.
    Steps(100);
    EXPECT_EQ(Flying(pool), 2);
}

TEST_F(MeteorsTest, ARockAtFullSpeedStopsOnTheFloorAtTheGamesStep) {
    engine::Time::SetPhysicsStep(0.002f);
    // The slab is 1.2 m thick round y = -0.6, which puts its top at exactly y = 0, the height the
    // last check compares with.
    StaticBox({0, -0.6f, 0}, {40, 1.2f, 40}, "floor");
    arena::MeteorsPool& pool = Pool(1);
    arena::Meteor& rock = *pool.GetMeteor();
    rock.Owner().SetActive(true);
    rock.Rigidbody->Place().SetPosition({0, 4, 0});
    rock.Rigidbody->SetVelocity({0, -55, 0});
    // Half a second is ample: the rock's underside starts 3.5 m up and arrives after about 0.064
    // s. At 55 m/s it covers 0.11 m in each physics step of 0.002 s.
    Frames(30, 1 / 60.0);
    EXPECT_GT(rock.Rigidbody->Place().Position().y, 0) << "it must not tunnel through the slab";
}

}  // namespace
