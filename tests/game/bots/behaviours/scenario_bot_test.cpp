// A scenario level's bot chases the player's car and, at each of the player's respawns, is back at its start,
// repaired and switched on again, when it took part in the level; a stand-alone rammer pushes itself at the player.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/bots/behaviours/car_crash_ai.h"
#include "game/bots/behaviours/scenario_ai_car_behaviour.h"
#include "game/level/reset_button.h"
#include "game/scenarios/entry/scenario_content.h"
#include "support/bot_scene.h"

using engine::Vec3;
using physics_test::kStep;
using testing_support::TestBot;

namespace {

class ScenarioBotTest : public testing_support::BotSceneTest {
protected:
    void SetUp() override {
        BotSceneTest::SetUp();
        targetFalls = false;
        target = &PlayerCar({0, 50, 0});
        switcher = &engine::NewObject("content").Add<ScenarioContentSwitcher>([](ScenarioContentSwitcher& s) {
            // Level 0 needs a place, since setting up a level without one is reported as an error
            // and does not complete, as level 7 shows further down.
            engine::Object& spawn = engine::NewObject("level 0 spawn");
            s._spawnPointPositions = {{._level = 0, ._spawnPoint = &spawn}};
        });
    }
    // The 30 is the heading in degrees; the respawn test expects the bot back with it.
    TestBot ScenarioBot(Vec3 at, const std::string& name) {
        TestBot made = MakeBot(at, 30, true, name);
        made.root->Add<ScenarioAICarBehaviour>(
            [&](ScenarioAICarBehaviour& b) { b._scenarioContentSwitcher = switcher; });
        return made;
    }

    engine::Object* target = nullptr;
    ScenarioContentSwitcher* switcher = nullptr;
};

}  // namespace

TEST_F(ScenarioBotTest, ABotOfTheLevelComesBackRepairedAtEachRespawnAndOneLeftOutStaysAway) {
    TestBot taking = ScenarioBot({0, 50, -20}, "taking part");
    TestBot left = ScenarioBot({6, 50, -20}, "left out");
    Frames(1, kStep);
    // Off only while the level is set up. It is on again before the next frame runs, so being left
    // out is decided by Initialize and not by how the bot stands later.
    left.root->SetActive(false);
    switcher->Initialize(0);
    switcher->Initialize(0);  // set up again: still one return per respawn
    left.root->SetActive(true);
    Frames(5, kStep);
    EXPECT_GT(taking.drive->motorInput, 0) << "chasing";
    for (TestBot* bot : {&taking, &left}) {
        // Moved, turned, set in motion and killed, so the return has to undo all of it: place,
        // heading, speed, health and the switched-off state.
        bot->root->SetPose({40, 60, 40}, engine::Quat(1, 0, 0, 0));
        bot->body->SetVelocity({3, 0, 3});
        bot->health->Die(nullptr);
    }
    Frames(1, kStep);
    EXPECT_EQ(taking.drive->motorInput, 0) << "a dead bot lets go";
    Frames(static_cast<int>(3.2f / kStep), kStep);
    ASSERT_FALSE(taking.root->ActiveSelf()) << "its death announced, it is switched off";
    ASSERT_FALSE(left.root->ActiveSelf());
    int repairs = 0;
    // Added only now, after the deaths, so the count holds just the repair. Two returns from the
    // double set-up would make it 2.
    taking.health->OnHealthChanged.Add(this, [&](float, float) { ++repairs; });
    // The return is done within this call: the checks below run without a frame in between, and
    // the drive is still at 0 until the next frames.
    resetButton::OnResetCar.Raise();
    EXPECT_TRUE(taking.root->ActiveSelf());
    EXPECT_TRUE(taking.health->IsAlive());
    EXPECT_EQ(repairs, 1);
    EXPECT_NEAR(glm::distance(taking.Position(), Vec3(0, 50, -20)), 0, 1e-4f);
    EXPECT_NEAR(engine::Angle(taking.root->Rotation(), engine::FromEuler({0, 30, 0})), 0, 0.1f) << "degrees";
    EXPECT_EQ(glm::length(taking.body->Velocity()), 0);
    EXPECT_EQ(taking.drive->motorInput, 0);
    EXPECT_FALSE(left.root->ActiveSelf()) << "not in the level when it was set up";
    Frames(2, kStep);
    EXPECT_GT(taking.drive->motorInput, 0) << "and after the player again";
    taking.health->OnHealthChanged.RemoveAll(this);
}

TEST_F(ScenarioBotTest, ABotWithoutHubOrBodySaysSo) {
    testing_support::ExpectErrors(2);
    engine::NewObject("bare").Add<ScenarioAICarBehaviour>();
    Frames(1, kStep);
}

TEST_F(ScenarioBotTest, TheContentOfALevelIsSwitchedByItsModeAndItsPlacesTaken) {
    std::vector<engine::Object*> levels;
    for (int level = 0; level < 4; ++level) levels.push_back(&engine::NewObject("level " + std::to_string(level)));
    engine::Object& place = engine::NewObject("level 2 spawn");
    place.SetPose({5, 0, 9}, engine::FromEuler({0, 90, 0}));
    engine::Object& spawn = engine::NewObject("spawn");
    int completed = 0;
    switcher->OnInitializationCompleted.Add(this, [&] { ++completed; });
    for (int level = 0; level < 4; ++level)
        switcher->_scenarioContents.push_back({._level = level, ._content = {levels[static_cast<size_t>(level)]}});
    switcher->_spawnPointPositions.push_back({._level = 2, ._spawnPoint = &place});
    switcher->_spawnPoint = &spawn;
    struct Case {
        SwitchScenarioMode mode;
        std::vector<bool> on;
    };
    // For level 2, Cumulative keeps levels 0 to 2 on and leaves 3 off, while Sequential keeps 2
    // alone. Running them in this order also shows that levels 0 and 1 are switched off again.
    for (const Case& c : {Case{SwitchScenarioMode::Cumulative, {true, true, true, false}},
                          Case{SwitchScenarioMode::Sequential, {false, false, true, false}}}) {
        switcher->_displayMode = c.mode;
        switcher->Initialize(2);
        for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i]->ActiveSelf(), c.on[i]) << i;
    }
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(spawn.Position(), Vec3(5, 0, 9));
    EXPECT_EQ(spawn.Rotation(), engine::Quat(1, 0, 0, 0)) << "its rotation is kept unless allowed";
    testing_support::ExpectErrors(1);
    switcher->Initialize(7);
    EXPECT_EQ(completed, 2) << "a level without places touches nothing";
    // The level number is taken over even though its places are missing and completion is not
    // raised.
    EXPECT_EQ(switcher->LevelIndex(), 7);
    switcher->OnInitializationCompleted.RemoveAll(this);
}

TEST_F(ScenarioBotTest, ARammerPushesItselfAtThePlayerInRangeAndCoastsOutOfIt) {
    engine::Object& rammer = engine::NewObject("rammer");
    rammer.SetPosition({10, 50, -10});
    rammer.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.2f, 4}); });
    auto& body = rammer.Add<engine::RigidBody>([](engine::RigidBody& b) {
        b.SetUseGravity(false);
        // A mass other than 1, so a push given as a plain force would fall far short of the
        // expected speed.
        b.SetMass(800);
    });
    engine::Object& wheels = engine::NewObject("front wheels", &rammer);
    auto& brain = rammer.Add<CarCrashAI>([&](CarCrashAI& ai) {
        ai.carRigidbody = body;
        ai.frontWheels = &wheels;
        ai.Player = target;
    });
    Frames(1, kStep);
    Frames(10, kStep);
    Vec3 towards = engine::Normalised(target->Position() - rammer.Position());
    // Ten steps of 0.02 s at 15 m/s² make 3 m/s; the factor 0.9 lowers the bar to 2.7 m/s to allow
    // for losses.
    EXPECT_GT(glm::dot(body.Velocity(), towards), 15 * 10 * kStep * 0.9f) << "15 m/s² whatever its mass";
    EXPECT_LT(body.AngularVelocity().y, 0) << "the player lies to its left: it turns left";
    EXPECT_EQ(brain.Doing(), "AttackPlayer");
    // Euler angles read from 0 to 360 here, so 30 degrees to the left shows as 330; the two bounds
    // accept a turn of under 60 degrees left and refuse straight ahead.
    EXPECT_LT(engine::ToEuler(wheels.LocalRotation()).y, 360) << "wheels turned";
    EXPECT_GT(engine::ToEuler(wheels.LocalRotation()).y, 300) << "to the left";
    rammer.SetPosition({100, 50, 0});
    Frames(1, kStep);
    EXPECT_EQ(body.Drag(), 3);
    EXPECT_EQ(brain.Doing(), "Idle");
    brain.Player = nullptr;
    // Back within range, so the missing player is the only reason left for the two refusals.
    rammer.SetPosition({10, 50, -10});
    EXPECT_FALSE(brain.PlayerInRange());
    EXPECT_EQ(brain.AttackPlayer(), behaviorTree::TaskStatus::Failure);
}

TEST(SignedAngle, IsPositiveToTheRightAboutUp) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    // The cases turn from +z: +x is 90, -x is -90, straight back is +180 and not -180, and a zero
    // vector gives 0 rather than NaN.
    for (Case c : {Case{{0, 0, 1}, {1, 0, 0}, 90}, Case{{0, 0, 1}, {-1, 0, 0}, -90}, Case{{0, 0, 1}, {0, 0, -1}, 180},
                   Case{{0, 0, 1}, {1, 0, 1}, 45}, Case{{0, 0, 1}, {0, 0, 0}, 0}})
        EXPECT_NEAR(SignedAngle(c.from, c.to, engine::kUp), c.degrees, 1e-3f) << c.to.x << " " << c.to.z;
}
