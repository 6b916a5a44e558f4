// The race's lane bot on a three-lane road: it keeps to a lane at its top speed, looks down every lane and changes
// round what blocks its own, holds its lane when every lane is blocked, and comes back behind the player when it
// falls off the road; the race's hot start sends the player's car off.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/math/units.h"
#include "game/level/reset_button.h"
#include "game/scenarios/lane/enemy.h"
#include "game/scenarios/lane/enemy_obstacle_caster.h"
#include "game/scenarios/lane/obstacle.h"
#include "game/scenarios/race/hot_start.h"
#include "support/bot_scene.h"

using engine::Vec3;
using physics_test::kStep;
using testing_support::TestBot;

namespace {

// Lane centres in metres along x, in rising order. A lane index in these tests is a position in
// this list: 0 is x -3, 1 is x 0 and 2 is x 3.
const std::vector<float> kLanes{-3, 0, 3};
constexpr float kOnWheels = 0.3f;  ///< m

/// A traffic car as the look-ahead sees one.
class StandInTraffic : public engine::Component, public LaneBlocker {};

class EnemyTest : public testing_support::BotSceneTest {
protected:
    void SetUp() override {
        BotSceneTest::SetUp();
        // A fixed seed makes the random lane choices the same on every run.
        engine::Random::Seed(3);
    }
    /// A lane bot at `at`, facing +z, its look-ahead from its nose at wheel height.
    Enemy& LaneBot(Vec3 at, bool floating = false) {
        // Overwrites the fixture's bot, so a test that makes several must destroy the previous one
        // first. A floating bot needs no road and can be placed high in the air.
        bot = MakeBot(at, 0, floating);
        bot.root->Add<EnemyObstacleCaster>([](EnemyObstacleCaster& caster) {
            caster._rayCastOffset = {0, 0.5f, 2.5f};
        });
        Enemy& enemy = bot.root->Add<Enemy>();
        // The lanes are handed over here alone; the caster added above is given none directly, yet
        // it reports free lanes by index into the same list.
        enemy.Initialize(kLanes);
        return enemy;
    }
    // `at` is the middle of the underside: the box is raised by 1 m, half its height, so at ground
    // level it spans 0 to 2 m. Without the Obstacle component it is a plain wall.
    static engine::Object& Block(Vec3 at, bool obstacle = true) {
        engine::Object& block = StaticBox(at + Vec3(0, 1, 0), {2, 2, 2}, "block");
        if (obstacle) block.Add<Obstacle>();
        return block;
    }
    // Counts the logged warnings that contain the text, so a test can tell a message given once
    // from one repeated each step.
    static int WarningsWith(const std::string& text) {
        const auto& lines = testing_support::WarningLines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    TestBot bot;
};

}  // namespace

TEST_F(EnemyTest, TheNearestLaneTakesTheLowerOnATie) {
    struct Case {
        float x;
        int lane;
    };
    // At 1.5 the lanes at 0 and 3 are equally far and index 1 wins; at 1.6 the lane at 3 is
    // nearer, 1.4 m against 1.6 m. Positions beyond the outer lanes, -9 and 40, take the outermost
    // lane.
    for (Case c : {Case{1.5f, 1}, Case{-1.5f, 0}, Case{1.6f, 2}, Case{-9, 0}, Case{0, 1}, Case{40, 2}}) {
        Enemy& enemy = LaneBot({c.x, 50, 0}, true);
        EXPECT_EQ(enemy.NearestLane(), c.lane) << c.x;
        engine::Destroy(*bot.root);
        Frames(1, kStep);
    }
}

TEST_F(EnemyTest, ItLetsOffAboveItsTopSpeedAndSteersByItsLaneError) {
    Enemy& enemy = LaneBot({5, 50, 0}, true);
    enemy._maxSpeed = 120;
    // The first step puts the bot in its nearest lane: x 5 is closest to lane 2. The test can only
    // choose another lane after that.
    OneStep();
    EXPECT_EQ(enemy._currentLaneIndex, 2);
    // Lane 0 lies at x -3, so the error is -8. Clamped to -1 and multiplied by 0.1, it gives a
    // steer of -0.1.
    enemy._currentLaneIndex = 0;  // 8 m off: the error is clamped
    bot.body->SetVelocity({0, 0, 130 / engine::kKmhPerMetrePerSecond});
    OneStep();
    EXPECT_EQ(bot.drive->motorInput, 0) << "130 km/h against a cap of 120";
    EXPECT_NEAR(bot.drive->steerInput, -0.1f, 1e-5f) << "the clamped error times 0.1";
    bot.body->SetVelocity({0, 0, 119 / engine::kKmhPerMetrePerSecond});
    OneStep();
    EXPECT_EQ(bot.drive->motorInput, 1);
    bot.root->SetPosition({0.5f, 50, 0});
    enemy._currentLaneIndex = 1;
    // The lane centre is 0.5 m to the left, an error of -0.5, and drifting right at 1 m/s takes
    // off another 0.2. Together that is -0.7, or a steer of -0.07.
    bot.body->SetVelocity({1, 0, 10});
    OneStep();
    EXPECT_NEAR(bot.drive->steerInput, 0.1f * (-0.5f - 0.2f), 2e-3f) << "error and sideways speed both steer back";
}

TEST_F(EnemyTest, ATopSpeedFromARaceStaysWithinItsRange) {
    Enemy& enemy = LaneBot({0, 50, 0}, true);
    // Requests are clamped to 100 and 999: 80 is raised, 1200 is cut, and 250 passes unchanged.
    for (auto [asked, kept] : {std::pair{80.0f, 100.0f}, {1200.0f, 999.0f}, {250.0f, 250.0f}}) {
        enemy.SetMaxSpeed(asked);
        EXPECT_EQ(enemy._maxSpeed, kept) << asked;
    }
    enemy.SetHotStartForce(22);
    EXPECT_NEAR(bot.body->Velocity().z, 22, 1e-4f) << "sent off at once";
}

TEST_F(EnemyTest, InAFreeLaneItPicksALaneAtRandomOnceThreeSecondsHavePassed) {
    physics_test::FlatRoad(40, 800);
    Enemy& enemy = LaneBot({0, kOnWheels, 0});
    std::vector<int> restarts;  // steps at which the timer started again
    float last = 0;
    for (int step = 1; step <= 460; ++step) {
        Frames(1, kStep);
        // The timer only grows between restarts, so a smaller value than on the step before marks
        // one.
        if (enemy._laneChangeTimer < last) restarts.push_back(step);
        last = enemy._laneChangeTimer;
    }
    ASSERT_EQ(restarts.size(), 3u) << "every 3 s of physics time, in 9.2 s";
    // At 0.02 s a step, 150 steps make 3 s and one more passes it, so restarts are due near steps
    // 151, 302 and 453. The tolerance grows by a step each time because rounding can add up.
    for (size_t i = 0; i < restarts.size(); ++i)
        EXPECT_NEAR(restarts[i], 151 * static_cast<int>(i + 1), 1 + static_cast<int>(i)) << i;
}

TEST_F(EnemyTest, ItChangesLaneRoundAnObstacleAndPassesIt) {
    physics_test::FlatRoad(40, 800);
    Block({0, 0, 90});
    Enemy& enemy = LaneBot({0, kOnWheels, 0});
    // 600 frames are 12 s, so a timer of 100 s cannot fire and mix a random lane change with the
    // one under test.
    enemy._laneChangeInterval = 100;  // no change but the one the block asks for
    enemy._maxSpeed = 70;
    int laneWhenSeen = -1;
    float xPassing = 0;
    for (int frame = 0; frame < 600 && bot.Position().z < 100; ++frame) {
        Frames(1, kStep);
        if (laneWhenSeen < 0 && enemy._currentLaneIndex != 1) laneWhenSeen = enemy._currentLaneIndex;
        // At 70 km/h the bot covers about 0.4 m a frame, so several frames fall within this 2 m
        // window and the last is kept. If the bot never gets there, xPassing stays 0 and the check
        // below fails.
        if (std::fabs(bot.Position().z - 90) < 1) xPassing = bot.Position().x;
    }
    EXPECT_NE(laneWhenSeen, -1) << "it changed lane";
    EXPECT_GT(bot.Position().z, 100) << "and went on past";
    EXPECT_GT(std::fabs(xPassing), 2.2f) << "clear of the block's lane as it passed";
    EXPECT_GT(bot.Speed(), 10) << "never hit it";
}

TEST_F(EnemyTest, WithEveryLaneBlockedItKeepsItsLaneAndSaysSoOnce) {
    physics_test::FlatRoad(40, 800);
    for (float x : kLanes) Block({x, 0, 40});
    Enemy& enemy = LaneBot({0, kOnWheels, 0});
    // The lanes stay blocked for many steps in a row, which is what makes a single warning
    // meaningful.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1, kStep);
        ASSERT_EQ(enemy._currentLaneIndex, 1) << frame;
    }
    EXPECT_EQ(WarningsWith("[Enemy] Every lane ahead"), 1);
    EXPECT_EQ(bot.root->Get<EnemyObstacleCaster>()->GetFreeLanesIndex(), std::vector<int>{});
}

TEST_F(EnemyTest, TheLookAheadCountsObstaclesAndTrafficButNotTheRest) {
    Block({-3, 0, 30});
    Block({0, 0, 30}, false);
    engine::Object& traffic = StaticBox({3, 1, 45}, {2, 2, 4}, "traffic");
    // Kinematic, so the traffic car stays where it was put while still having a body of its own.
    traffic.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetKinematic(true); });
    traffic.Add<StandInTraffic>();
    LaneBot({0, 0.5f, 0}, true);
    Frames(2, kStep);
    auto& caster = *bot.root->Get<EnemyObstacleCaster>();
    EXPECT_EQ(caster.GetFreeLanesIndex(), std::vector<int>{1}) << "a plain wall blocks nothing";
    // Measured from the nose at z 2.5, the ray now ends at z 32.5. The obstacle's near face at z
    // 29 is still in reach, but the traffic car's at z 43 is not, so lane 2 becomes free.
    caster._raycastDistance = 30;
    OneStep();
    EXPECT_EQ(caster.GetFreeLanesIndex(), (std::vector<int>{1, 2})) << "the traffic car is out of reach";
    // With no lanes to look down there is no index to report, so the answer is empty.
    caster.Initialize({});
    OneStep();
    EXPECT_TRUE(caster.GetFreeLanesIndex().empty());
}

TEST_F(EnemyTest, AFallenBotComesBackBehindThePlayerRepairedAndUnderWay) {
    physics_test::FlatRoad(40, 800);
    engine::Object& player = PlayerCar({0, 0, 200});
    Enemy& enemy = LaneBot({3, kOnWheels, 0});
    enemy._hotStartForce = 12;
    Frames(5, kStep);
    bot.health->TakeDamage(60, nullptr);
    // Far to the side and below the height at which a bot counts as fallen. The x of 30 matches no
    // lane, so being on a lane afterwards shows that it was placed there.
    bot.root->SetPosition({30, -10.5f, 50});
    Frames(1, kStep);
    Vec3 at = bot.Position();
    // One frame at 12 m/s carries the bot about 0.24 m on, which the 0.5 m tolerance allows for.
    EXPECT_NEAR(at.z, player.Position().z - 10, 0.5f);
    EXPECT_NEAR(at.y, kOnWheels, 0.05f) << "at its start height";
    EXPECT_TRUE(std::any_of(kLanes.begin(), kLanes.end(), [&](float x) { return std::fabs(at.x - x) < 0.05f; }))
        << at.x;
    EXPECT_EQ(bot.health->CurrentHealth(), 100) << "repaired";
    EXPECT_NEAR(bot.body->Velocity().z, 12, 0.5f) << "hot-started";
    EXPECT_EQ(enemy._currentLaneIndex, enemy.NearestLane());
}

TEST_F(EnemyTest, ADeadBotLetsOffAndNeitherSteersNorComesBackUntilReloaded) {
    physics_test::FlatRoad(40, 800);
    Enemy& enemy = LaneBot({3, kOnWheels, 0});
    Frames(50, kStep);
    ASSERT_EQ(bot.drive->motorInput, 1);
    bot.health->Die(nullptr);
    EXPECT_EQ(bot.drive->motorInput, 0) << "at once";
    // A living bot at x 3 would now steer hard for lane 0. The odd value 0.05 set below survives
    // only if nothing writes the steering.
    enemy._currentLaneIndex = 0;
    bot.drive->steerInput = 0.05f;
    Frames(20, kStep);
    EXPECT_EQ(bot.drive->motorInput, 0);
    EXPECT_EQ(bot.drive->steerInput, 0.05f) << "no steering";
    bot.root->SetPosition({3, -11, 40});
    Frames(1, kStep);
    EXPECT_LT(bot.Position().y, -10) << "a dead bot is not brought back";
    // Position, health and speed are all checked before another frame runs, so Reload must restore
    // them within the call.
    enemy.Reload();
    EXPECT_NEAR(bot.Position().z, 0, 1e-4f) << "back where it was made";
    EXPECT_TRUE(bot.health->IsAlive());
    EXPECT_NEAR(bot.body->Velocity().z, 10, 1e-3f) << "the default hot start";
    Frames(2, kStep);
    EXPECT_EQ(bot.drive->motorInput, 1);
}

TEST_F(EnemyTest, TheHotStartSendsThePlayersCarOffAtTheStartAndAfterEachRespawn) {
    // The car hangs at height 50 with no road under it. Falling would add a downward speed and
    // break the exact velocity comparisons.
    targetFalls = false;
    engine::Object& player = PlayerCar({0, 50, 0});
    player.SetRotation(engine::FromEuler({0, 40, 0}));
    engine::NewObject("race").Add<HotStart>([](HotStart& start) { start._startForce = 25; });
    Frames(1, kStep);
    EXPECT_EQ(BodyOf(player).Velocity(), Vec3(0, 0, 25)) << "down the road, whichever way the car faces";
    // Stopping the car makes a repeated push visible: had the start fired on each frame, the speed
    // would be back at 25.
    BodyOf(player).SetVelocity(Vec3(0));
    Frames(3, kStep);
    EXPECT_EQ(BodyOf(player).Velocity(), Vec3(0)) << "once";
    resetButton::OnResetCar.Raise();
    Frames(1, kStep);
    EXPECT_EQ(BodyOf(player).Velocity(), Vec3(0, 0, 25)) << "and again after a respawn";
}
