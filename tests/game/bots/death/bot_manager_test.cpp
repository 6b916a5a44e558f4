// A bot's death: health 0 starts the smoke at once and the death is announced a few seconds later with the bot
// already switched off, unless the bot is switched off or repaired meanwhile; a bot that falls out of the world
// dies as the player's kill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/health/joint_controller.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/simple/damage_data.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"
#include "support/small_bot.h"

using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;

/// A floating bot with its dents, health, smoke and hub, and a journal of the deaths it announces.
class BotManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        killer = &engine::NewObject("killer");
        // The static event outlives the test, so TearDown has to remove this listener, which
        // captures the fixture.
        BotManager::OnDeathStatic.Add(this, [this](BotManager& who, engine::Ref<engine::Transform> from) {
            journal.push_back(Entry("any died", who, from));
        });
        MakeBot(true);
    }
    // Makes a bot and points the fixture's fields at it. Without a body, the body field keeps the
    // earlier bot's, so such a test must not use it.
    void MakeBot(bool withBody, Vec3 at = {0, 1, 0}) {
        bot = testing_support::MakeSmallBot({{0, 0, 0.5f}, {0.5f, 0, 0.5f}}, at);
        if (withBody) body = &bot.root->Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetUseGravity(false); });
        // Added before the hub, which is given no health and has to find it on the bot.
        health = &bot.root->Add<HealthController>();
        smoke = &engine::NewObject("smoke", bot.root).Add<engine::ParticleEmitter>([](engine::ParticleEmitter& p) {
            p.emitting = false;
        });
        hub = &bot.root->Add<BotManager>([&](BotManager& m) { m._smokeParticle = smoke; });
        hub->OnDeath.Add(this, [this](BotManager& who, engine::Ref<engine::Transform> from) {
            journal.push_back(Entry("died", who, from));
        });
        Frames(1, kFrame);
    }
    // One journal line, such as "died by killer (off)": the event, the name of the one who did it
    // or "nobody", and whether the bot was still on when it was announced.
    static std::string Entry(const char* what, BotManager& who, engine::Ref<engine::Transform> from) {
        std::string by = from ? static_cast<engine::Object&>(*from).name : "nobody";
        return std::string(what) + " by " + by + (who.Owner().ActiveSelf() ? " (on)" : " (off)");
    }
    // Rounded to the nearest frame, so 2.9 s are 174 frames.
    static void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    void TearDown() override {
        BotManager::OnDeathStatic.RemoveAll(this);
        EngineTest::TearDown();
    }

    engine::Object* killer = nullptr;
    testing_support::SmallBot bot;
    engine::RigidBody* body = nullptr;
    HealthController* health = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
    BotManager* hub = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(BotManagerTest, HealthZeroSmokesAtOnceAndTheDeathIsAnnouncedAfterTheDelayWithTheBotSwitchedOff) {
    EXPECT_EQ(hub->HealthController(), health) << "found on the bot";
    EXPECT_EQ(hub->GetHealthController(), health);
    // 150 is more than the bot's full health, so one blow kills it.
    health->TakeDamage(150, killer);
    EXPECT_TRUE(smoke->emitting);
    EXPECT_TRUE(hub->Dying());
    // 2.9 s and then 3.1 s lie on either side of the default delay, so the announcement must come
    // between them.
    Wait(2.9);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(bot.root->ActiveSelf());
    Wait(0.2);
    // The bot's own event comes before the static one, and both find the bot already switched off.
    EXPECT_EQ(journal, (std::vector<std::string>{"died by killer (off)", "any died by killer (off)"}));
    EXPECT_FALSE(bot.root->ActiveSelf());
    Wait(5);
    EXPECT_EQ(journal.size(), 2u) << "once";
}

TEST_F(BotManagerTest, ABotThatStaysOnAfterDeathIsAnnouncedStillOn) {
    hub->_disableAfterDeath = false;
    hub->_deathDelay = 1;
    // A death without a killer still has to be announced; its listeners get an empty reference.
    health->Die(nullptr);
    Wait(1.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"died by nobody (on)", "any died by nobody (on)"}));
    EXPECT_TRUE(bot.root->ActiveSelf());
}

TEST_F(BotManagerTest, ABotSwitchedOffWhileItsWreckSmokesIsNeverAnnounced) {
    health->Die(killer);
    Wait(1);
    bot.root->SetActive(false);
    // Long past the delay: switching the bot off cancels the announcement and does not merely hold
    // it back.
    Wait(5);
    EXPECT_TRUE(journal.empty());
    bot.root->SetActive(true);
    // Nor does switching it on restart the wait.
    Wait(5);
    EXPECT_TRUE(journal.empty()) << "switched on again, it stays a silent wreck until repaired";
    EXPECT_FALSE(health->IsAlive());
}

TEST_F(BotManagerTest, ARepairWhileTheWreckSmokesCallsTheDeathOffAndTheNextLifeDiesAgain) {
    health->Die(killer);
    Wait(1);
    // One second into the delay, with the announcement still pending.
    hub->Repair(false);
    EXPECT_FALSE(smoke->emitting);
    EXPECT_FALSE(hub->Dying());
    EXPECT_TRUE(health->IsAlive());
    Wait(5);
    EXPECT_TRUE(journal.empty()) << "a repaired bot does not explode";
    EXPECT_TRUE(bot.root->ActiveSelf());

    // The second death is announced after a full delay of its own, and the journal holds just its
    // two lines, none from the first.
    health->TakeDamage(500, killer);
    Wait(3.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"died by killer (off)", "any died by killer (off)"}));
}

TEST_F(BotManagerTest, ARepairStopsTheBodyUndentsAndGivesFullHealth) {
    // A hit right on the first node along -z, strong enough both to move the node and to cost
    // health.
    DamageData ram{.DamagePoint = bot.NodeAt(0), .DamageForce = {0, 0, -20}, .Normal = {0, 0, -1}};
    bot.dents->SetDamage(ram);
    // The two guards make sure there is something to repair; without them the checks below could
    // pass on an untouched bot.
    ASSERT_NE(bot.nodes[0]->LocalPosition(), bot.dents->StartPosition(0)) << "dented";
    ASSERT_LT(health->CurrentHealth(), health->MaxHealth());
    body->SetVelocity({3, 0, 4});
    hub->Repair(false);
    EXPECT_EQ(body->Velocity(), Vec3(0));
    EXPECT_EQ(bot.nodes[0]->LocalPosition(), bot.dents->StartPosition(0));
    EXPECT_EQ(health->CurrentHealth(), health->MaxHealth());
}

TEST_F(BotManagerTest, WithoutABodyARepairDoesNothing) {
    // A second bot 10 m from the first, with health, smoke and hub but no body. The fields now
    // point to it.
    MakeBot(false, {10, 1, 0});
    health->Die(nullptr);
    Wait(1);
    hub->Repair(false);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_TRUE(smoke->emitting);
    // Together with the second before the repair this is 3.1 s, just past the default delay. The
    // two entries are the bot's own event and the static one.
    Wait(2.1);
    EXPECT_EQ(journal.size(), 2u) << "not repaired, so its death stands";
}

TEST_F(BotManagerTest, SetPositionMovesTheBodyAndTheBot) {
    hub->SetPosition({7, 2, -3});
    // The bot has moved before a frame has run; the body's position is checked after one.
    EXPECT_EQ(bot.root->Position(), Vec3(7, 2, -3));
    Frames(1, kFrame);
    EXPECT_EQ(body->Position(), Vec3(7, 2, -3));
}

TEST_F(BotManagerTest, InitPreparesTheDentsAndTheHingedPartsBeforeTheirOwnStart) {
    // A separate bot, so that Init can be called before a frame has started its components.
    testing_support::SmallBot fresh = testing_support::MakeSmallBot({{0, 0, 0}}, {0, 5, 0});
    fresh.root->Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetUseGravity(false); });
    engine::Object& door = engine::NewObject("door_FL", fresh.root);
    door.SetLocalPosition({1, 0, 0});
    // The joint controller is tied to the dents, since their repair is what has to put the door
    // back.
    JointController& hinged = door.Add<JointController>([&](JointController& j) { j._softDeformation = fresh.dents; });
    // The list opens with an empty entry, which Init must skip with a warning and still prepare
    // the door after it.
    BotManager& made = fresh.root->Add<BotManager>([&](BotManager& m) { m._jointControllers = {{}, hinged}; });
    made.Init();
    EXPECT_EQ(fresh.dents->allControlPoints.size(), 1u) << "gathered before the first frame";
    const std::vector<std::string>& warnings = testing_support::WarningLines();
    EXPECT_EQ(warnings.size(), 2u) << "no health, and the empty entry of the list";
    // The warning names the entry by its place in the list, here 0.
    EXPECT_NE(warnings.back().find("Hinged part 0"), std::string::npos);

    // Moved between Init and the first frame, so the place put back later tells which of the two
    // recorded it.
    door.SetLocalPosition({1, 0.5f, 0});  // its own start would take this as the place to put it back at
    Frames(1, kFrame);
    fresh.dents->Repair(false);
    EXPECT_EQ(door.LocalPosition(), Vec3(1, 0, 0)) << "put back where it was when the bot was prepared";
}

namespace {

/// The same bot in a driving scene whose player's car is a floating stand-in.
class FallenBotTest : public BotManagerTest {
protected:
    // Only the number and the template are prepared here. No car is loaded until a test adds
    // gameplayManager, which allows the time without a player's car to be tested.
    void SetUp() override {
        BotManagerTest::SetUp();
        config::curcar = kCar;
        engine::Resources::RegisterTemplate("gameplay/car" + std::to_string(kCar), [](engine::Object& root) {
            root.Add<engine::RigidBody>().SetUseGravity(false);
            root.Add<drive::CarController>();
        });
    }
    static constexpr int kCar = 24;
};

}  // namespace

TEST_F(FallenBotTest, ABotBelowTheGroundLevelDiesAsAKillOfThePlayersCarOnlyWhenThereIsOne) {
    // Shorter than the default, so the death is announced within the 0.6 s waited at the end.
    hub->_deathDelay = 0.5f;
    // Moved through the body's own place to 21 m below zero. Without gravity the bot stays at that
    // depth.
    body->Place().SetPosition({0, -21, 0});
    Wait(1);
    EXPECT_TRUE(health->IsAlive()) << "no player's car, no death";

    engine::NewObject("level driver").Add<gameplayManager>();
    ASSERT_TRUE(gameplayManager::HasPlayerCar());
    // Named so that the journal shows who is given the kill.
    gameplayManager::instance->loadedcar->name = "player car";
    // A single frame is enough: the fall is looked at again while the bot is down there, not just
    // when it crosses the level.
    Frames(1, kFrame);
    EXPECT_FALSE(health->IsAlive()) << "at full health";
    Wait(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"died by player car (off)", "any died by player car (off)"}));
}
