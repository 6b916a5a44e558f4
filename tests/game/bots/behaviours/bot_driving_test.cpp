// Bots on their wheel colliders on flat ground against a stand-in player's car: the attacker closes in and rams, backs
// off for its set time and comes again; the blocker gets in front and stops there; a bot on its roof loses health;
// a dead attacker lets go.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/units.h"
#include "game/arena/bots/bot_ai_settings_context.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/behaviours/flipped_damage_dealer.h"
#include "support/bot_scene.h"

using engine::Vec3;
using physics_test::kStep;
using testing_support::TestBot;
using Type = AICarController::BotBehaviourType;

namespace {

constexpr float kOnWheels = 0.3f;  ///< m: a bot's origin above the road when it is put down

class BotDrivingTest : public testing_support::BotSceneTest {
protected:
    void SetUp() override {
        BotSceneTest::SetUp();
        targetMass = 5000;  // a car standing on its brakes: a ram shoves it, a push does not
        // The slab is 1 m thick and centred half a metre down, so its top lies at y = 0, the
        // height kOnWheels is measured from.
        StaticBox({0, -0.5f, 0}, {400, 1, 400}, "ground");
        target = &PlayerCar({0, 0, 0});
    }
    // The three settings are static and outlive the test, so a retreat tuned in one test would
    // carry over into the next if they were not put back here.
    void TearDown() override {
        BotAISettingsContext::RetreatDistanceToTarget = BotAISettingsContext::kDefaultRetreatDistanceToTarget;
        BotAISettingsContext::CooldownForRetreat = BotAISettingsContext::kDefaultCooldownForRetreat;
        BotAISettingsContext::RetreatDuration = BotAISettingsContext::kDefaultRetreatDuration;
        BotSceneTest::TearDown();
    }
    // Puts a bot down at a ground point and gives it a brain of the wanted type. The bot replaces
    // the one held in `bot`, which Gap and the tests read.
    AICarController& ArenaBot(Vec3 at, Type type) {
        bot = MakeBot(at + Vec3(0, kOnWheels, 0));
        return bot.root->Add<AICarController>([&](AICarController& c) { c.Initialize(nullptr, type); });
    }
    // Measured between the two origins, not the bodies, so cars that touch are still some metres
    // apart here; a ram therefore shows as a gap under 5.5 m, not as 0.
    float Gap() const { return glm::distance(bot.Position(), target->Position()); }
    // Nothing in these tests drives the target, so a speed above 1 m/s is taken as the sign that
    // it was rammed.
    float TargetSpeed() const { return glm::length(BodyOf(*target).Velocity()); }

    engine::Object* target = nullptr;
    TestBot bot;
};

}  // namespace

TEST_F(BotDrivingTest, AnAttackerClosesOnItsTargetAndRamsIt) {
    ArenaBot({0, 0, -40}, Type::Attack);
    float topGap = 0, rammedAt = -1;
    for (int frame = 0; frame < 300 && rammedAt < 0; ++frame) {  // 6 s
        Frames(1, kStep);
        topGap = std::max(topGap, Gap());
        // The loop ends at the first frame with a hit, so the gap checked below is the one at the
        // impact. Frame 200 would give 4 s; -1 stays when no hit came.
        if (TargetSpeed() > 1) rammedAt = static_cast<float>(frame) * kStep;
    }
    ASSERT_GT(rammedAt, 0) << "never reached the target; gap " << Gap() << " m";
    EXPECT_LT(rammedAt, 5) << "from 40 m";
    EXPECT_LT(Gap(), 5.5f) << "nose to nose";
    EXPECT_LT(topGap, 41) << "it went straight for it";
    EXPECT_GT(target->Position().z, 0) << "pushed forward, the way the bot was going";
}

TEST_F(BotDrivingTest, AfterRammingItBacksOffForItsSetTimeAndComesAgain) {
    BotAISettingsContext::RetreatDistanceToTarget = 30;
    BotAISettingsContext::CooldownForRetreat = 3;
    BotAISettingsContext::RetreatDuration = 1.5f;
    AICarController& brain = ArenaBot({0, 0, -35}, Type::Attack);
    // The times use -1 for not yet, so the first retreat alone is measured even if the bot rams
    // and backs off a second time.
    float backingSince = -1, backedFor = -1, gapWhenBacking = 0, gapAfter = 0, closestAgain = 1e9f;
    bool rammed = false;
    for (int frame = 0; frame < 500; ++frame) {  // 10 s
        Frames(1, kStep);
        float now = static_cast<float>(frame) * kStep;
        rammed = rammed || TargetSpeed() > 1;
        bool backing = brain.Doing() == "Retreat";
        if (backing && backingSince < 0) {
            backingSince = now;
            gapWhenBacking = Gap();
            EXPECT_TRUE(rammed) << "it backs off only after the hit, at " << now << " s";
        }
        // A retreat first seen at 3.00 s and gone at 4.50 s gives 1.5; both ends are read once a
        // frame, hence the tolerance of 0.05 s, two and a half steps.
        if (!backing && backingSince >= 0 && backedFor < 0) {
            backedFor = now - backingSince;
            gapAfter = Gap();
            EXPECT_GT(bot.drive->motorInput, 0) << "after the target again";
        }
        if (backedFor >= 0) closestAgain = std::min(closestAgain, Gap());
    }
    ASSERT_GE(backedFor, 0) << "never backed off, or never stopped";
    EXPECT_NEAR(backedFor, 1.5f, 0.05f);
    EXPECT_GT(gapAfter, gapWhenBacking + 2) << "it drew away";
    EXPECT_LT(closestAgain, gapAfter - 2) << "and came back";
}

TEST_F(BotDrivingTest, ABlockerOvertakesOnItsSideAndStopsAheadOfTheTarget) {
    AICarController& brain = ArenaBot({-3, 0, -12}, Type::Block);
    bot.drive->SetSteerLimiting(true, 8, 60);  // as a bot car's tuning has it, or it rolls over cutting in
    float widest = 0;
    for (int frame = 0; frame < 600; ++frame) {  // 12 s
        Frames(1, kStep);
        // Left is negative x, so the smallest x is the widest swing. Only frames behind the target
        // count, and the bot starts at -3, so passing -3.5 takes a move outwards.
        if (bot.Position().z < target->Position().z) widest = std::min(widest, bot.Position().x);
    }
    EXPECT_LT(widest, -3.5f) << "it passed on its own side, the left, well clear";
    EXPECT_LT(TargetSpeed(), 0.1f) << "without touching the target";
    Vec3 point = target->Position() + target->Forward() * 8.0f;
    EXPECT_LT(glm::distance(bot.Position() * Vec3(1, 0, 1), point * Vec3(1, 0, 1)), 4) << "parked across its way";
    EXPECT_LT(bot.Speed(), 0.5f);
    EXPECT_EQ(brain.Doing(), "Block");
}

TEST_F(BotDrivingTest, ABotOnItsRoofLosesHealthEachSecondUntilItIsRightedAgain) {
    bot = MakeBot({10, 1.5f, 0});
    bot.root->SetRotation(engine::FromEuler({0, 0, 180}));
    auto& dealer = bot.root->Add<FlippedDamageDealer>();
    Frames(1, kStep);
    EXPECT_EQ(bot.health->CurrentHealth(), 90) << "10 at once";
    Frames(24, kStep);  // 0.5 s
    EXPECT_EQ(bot.health->CurrentHealth(), 90);
    Frames(50, kStep);
    EXPECT_EQ(bot.health->CurrentHealth(), 80) << "10 more a second later";
    // Damage falls at 0, 1 and 2 s while the checks come at about 0.5, 1.5 and 2.5 s, halfway
    // between, so a frame more or less changes nothing.
    Frames(50, kStep);
    EXPECT_EQ(bot.health->CurrentHealth(), 70);
    bot.root->SetPose({10, kOnWheels, 0}, engine::Quat(1, 0, 0, 0));
    bot.body->SetAngularVelocity(Vec3(0));
    Frames(1, kStep);
    EXPECT_FALSE(dealer.Damaging());
    Frames(150, kStep);
    EXPECT_EQ(bot.health->CurrentHealth(), 70) << "upright, it stops";
    EXPECT_GT(bot.root->Up().y, 0.9f);
}

TEST_F(BotDrivingTest, ABotLeftOnItsRoofDiesAndTheDealerStopsWithIt) {
    bot = MakeBot({10, 1.5f, 0});
    bot.root->SetRotation(engine::FromEuler({0, 0, 180}));
    bot.root->Add<FlippedDamageDealer>();
    // The first 10 go at once and 10 more each second, so a health of 100 is used up by the tenth
    // loss at 9 s; 0.2 s are spare.
    Frames(9 * 50 + 10, kStep);  // 9.2 s
    EXPECT_EQ(bot.health->CurrentHealth(), 0);
    EXPECT_FALSE(bot.health->IsAlive());
    EXPECT_TRUE(bot.hub->Dying());
}

TEST_F(BotDrivingTest, ADeadAttackerLetsGoAndRollsToAStandstill) {
    ArenaBot({0, 0, -45}, Type::Attack);
    Frames(100, kStep);
    ASSERT_GT(bot.Speed(), 8) << "on its way";
    bot.health->Die(nullptr);
    float speedAtDeath = bot.Speed();
    // The inputs must stay at zero in every one of the 100 frames, 2 s, so a brain that took the
    // wheel again later would be caught.
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1, kStep);
        ASSERT_EQ(bot.drive->motorInput, 0) << frame;
        ASSERT_EQ(bot.drive->steerInput, 0) << frame;
        ASSERT_EQ(bot.drive->brakeInput, 0) << frame;
    }
    EXPECT_LT(bot.Speed(), speedAtDeath) << "nothing drives it any more";
}
