// Hit points of bots and damageable cars: impacts cost health by their speed, events come in a fixed order, death is
// announced once until the reset.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/health/health_controller.h"
#include "support/engine_test.h"
#include "support/small_bot.h"

namespace {

class HealthControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        attacker = &engine::NewObject("player car");
        bot = testing_support::MakeSmallBot({{0, 0, 0}});
        // The controller goes on the bot's root, and it hears of impacts through the bot's dents.
        // That is why the tests can hurt it either by a call to the dents or directly.
        health = &bot.root->Add<HealthController>();
        // Subscribing comes before the first frame, because that frame fills the health and sends
        // the first event.
        Listen(*health);
        Frames(1, 1.0 / 60);
    }
    // Turns every event into a line of text, so that one comparison of the journal checks the
    // order, the amounts and the sender together. Fractions are cut off: 85.9 would read as 85.
    void Listen(HealthController& h) {
        h.OnHealthChanged.Add(this, [this](float now, float most) {
            journal.push_back("changed " + std::to_string(int(now)) + "/" + std::to_string(int(most)));
        });
        h.OnTakeDamage.Add(this, [this](float damage, engine::Ref<engine::Transform> from) {
            journal.push_back("took " + std::to_string(int(damage)) + " from " + Name(from));
        });
        h.OnDeath.Add(this,
                      [this](engine::Ref<engine::Transform> from) { journal.push_back("died from " + Name(from)); });
    }
    static std::string Name(engine::Ref<engine::Transform> from) {
        // An empty reference is a valid sender, as when health is set directly, and reads as
        // "nobody".
        return from ? static_cast<engine::Object&>(*from).name : "nobody";
    }
    // The force runs straight along the normal, so the whole speed counts: at a multiplier of 1, a
    // ram of 30 costs 30.
    static DamageData Ram(float speed, engine::Transform* from) {
        return DamageData{
            .DamagePoint = {0, 0, 0}, .DamageForce = {0, 0, speed}, .Normal = {0, 0, 1}, .DamagedObjectRoot = from};
    }

    engine::Object* attacker = nullptr;
    testing_support::SmallBot bot;
    HealthController* health = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(HealthControllerTest, TheFirstFrameFillsTheHealthAndSaysSo) {
    EXPECT_EQ(journal, std::vector<std::string>{"changed 100/100"});
    EXPECT_TRUE(health->IsAlive());
    EXPECT_EQ(health->HealthPercentage(), 1);
}

TEST_F(HealthControllerTest, AnImpactCostsItsSpeedTimesTheMultiplierAndNamesWhoHit) {
    journal.clear();
    health->_damageMultiplier = 0.5f;
    bot.dents->SetDamage(Ram(30, attacker));
    // 30 times 0.5 is 15, which leaves 85 of 100.
    EXPECT_EQ(health->CurrentHealth(), 85);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 85/100", "took 15 from player car"}));
    EXPECT_EQ(health->HealthPercentage(), 0.85f);
}

TEST_F(HealthControllerTest, ADeathBlowSetsZeroReportsTheWholeDamageAndDiesOnce) {
    health->SetHealth(20);
    journal.clear();
    health->TakeDamage(30, attacker);
    // The health change comes first, then the damage, then the death. The damage is reported as
    // the full 30 although only 20 was left to lose.
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 0/100", "took 30 from player car", "died from player car"}));
    EXPECT_FALSE(health->IsAlive());

    journal.clear();
    // Once dead, further damage, impacts, another death and healing all do nothing. Only the reset
    // brings the health back, and with it the next death can be announced.
    health->TakeDamage(10, attacker);
    bot.dents->SetDamage(Ram(40, attacker));
    health->Die(attacker);
    health->Heal(50);
    EXPECT_TRUE(journal.empty()) << "the dead hear nothing more";
    EXPECT_EQ(health->CurrentHealth(), 0);

    health->ResetHealth();
    EXPECT_EQ(journal, std::vector<std::string>{"changed 100/100"});
    journal.clear();
    // Dying by a direct call sends the death event alone, with no damage event before it.
    health->Die(nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"died from nobody"}) << "one more death after the reset, no change";
    health->Die(nullptr);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(HealthControllerTest, AmountsThatAreNotPositiveCostAndGiveNothing) {
    journal.clear();
    // NaN fails every comparison, so a guard asking whether the amount is zero or less would let
    // it through. One such value in the sum would turn the health itself into NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float damage : {0.0f, -5.0f, nan}) health->TakeDamage(damage, attacker);
    bot.dents->SetDamage(Ram(0, attacker));
    health->_damageMultiplier = 0;
    // The impact is real but 30 times 0 is 0, so it is dropped like any other empty amount,
    // without an event.
    bot.dents->SetDamage(Ram(30, attacker));
    health->SetHealth(nan);
    for (float amount : {0.0f, -5.0f, nan}) health->Heal(amount);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(health->CurrentHealth(), 100);
}

TEST_F(HealthControllerTest, HealingAndSettingKeepHealthWithinItsRange) {
    health->TakeDamage(50, attacker);
    // 50 plus 80 would be 130; healing stops at the full 100.
    health->Heal(80);
    EXPECT_EQ(health->CurrentHealth(), 100);
    health->SetHealth(250);
    EXPECT_EQ(health->CurrentHealth(), 100);
    journal.clear();
    // Setting health below zero stops at 0 and counts as a death. As it is not damage, no "took"
    // line appears and there is nobody to name.
    health->SetHealth(-4);
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 0/100", "died from nobody"}));
}

TEST_F(HealthControllerTest, TheMultiplierIsKeptBetweenATenthAndOneAndDamageIsTheForceTimesIt) {
    // Pairs of the strength asked for and the multiplier kept: 5 is cut to 1, 0 is raised to 0.1,
    // and 0.3 lies inside the range and stays.
    const std::pair<float, float> cases[] = {{5, 1}, {0, 0.1f}, {0.3f, 0.3f}};
    for (auto [set, kept] : cases) {
        health->SetDeformationStrength(set);
        EXPECT_EQ(health->_damageMultiplier, kept);
        // The sign of the force is dropped: -20 costs 20, 2 and 6 in the three cases.
        EXPECT_FLOAT_EQ(health->CalculateDamage(-20), 20 * kept);
    }
}

TEST_F(HealthControllerTest, WithoutFullHealthThePercentageIsZero) {
    // The maximum is set in the setup callback, ahead of the first frame that fills the health
    // from it. Dividing 0 by 0 would give NaN, so the percentage has to answer 0 by itself.
    HealthController& broken =
        engine::NewObject("scrap").Add<HealthController>([](HealthController& h) { h._maxHealth = 0; });
    Frames(1, 1.0 / 60);
    EXPECT_EQ(broken.HealthPercentage(), 0);
    EXPECT_FALSE(broken.IsAlive());
}

TEST_F(HealthControllerTest, ASwitchedOffControllerHearsNoImpactsUntilSwitchedOnAgain) {
    health->SetEnabled(false);
    bot.dents->SetDamage(Ram(30, attacker));
    EXPECT_EQ(health->CurrentHealth(), 100);
    health->SetEnabled(true);
    bot.dents->SetDamage(Ram(30, attacker));
    // Switching off must drop the subscription to the dents. Had it stayed while switching on
    // added a second one, the same ram would cost 60 and leave 40.
    EXPECT_EQ(health->CurrentHealth(), 70) << "once, not twice";
}

namespace {

/// The bot as a box on the ground, rammed by a crate that the player "threw".
class RammedBotTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(RammedBotTest, EveryContactPointOfARamCostsTheRammingSpeedAndTheRammerIsNamedAtTheDeath) {
    engine::Object& floor = engine::NewObject("floor");
    // The floor is 1 high and centred at -0.5, so its top lies at 0 and the bot's box, 1 high and
    // centred at 0.5, starts out just touching it.
    floor.SetPosition({0, -0.5f, 0});
    floor.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({50, 1, 50}); });
    testing_support::SmallBot bot = testing_support::MakeSmallBot({{0, 0, -1}}, {0, 0.5f, 0});
    bot.root->Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({2, 1, 2}); });
    bot.root->Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetMass(1000); });
    HealthController& health = bot.root->Add<HealthController>([](HealthController& h) { h._maxHealth = 60; });
    std::vector<float> taken;
    engine::Ref<engine::Transform> killer;
    health.OnTakeDamage.Add(this, [&](float damage, engine::Ref<engine::Transform>) { taken.push_back(damage); });
    health.OnDeath.Add(this, [&](engine::Ref<engine::Transform> from) { killer = from; });
    // Half a second of resting gives the floor contacts time to be reported, so that any damage
    // counted later comes from the crate.
    Frames(30, 1.0 / 60);
    ASSERT_EQ(health.CurrentHealth(), 60) << "resting on the floor costs nothing";

    engine::Object& rammer = engine::NewObject("rammer");
    // The crate has the body and the collider, while its parent only stands for whoever sent it.
    // This makes the object that hits differ from the root that must be named.
    engine::Object& crate = engine::NewObject("crate", &rammer);
    // The crate's front starts at -3.5 and the bot's near side is at -1. At a speed of 25 the gap
    // of 2.5 takes a tenth of a second, about 6 frames, well within the 60 allowed below. Without
    // gravity its underside stays 0.1 above the floor, so nothing slows it on the way.
    rammer.SetPosition({0, 0.5f, -4});
    crate.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({1.6f, 0.8f, 1}); });
    crate.Add<engine::RigidBody>([](engine::RigidBody& b) {
        b.SetMass(1500);
        b.SetUseGravity(false);
    });
    crate.Get<engine::RigidBody>()->SetVelocity({0, 0, 25});
    // Stops at the first frame with damage, so the list holds the first blow and not later
    // bounces.
    for (int i = 0; i < 60 && taken.empty(); ++i) Frames(1, 1.0 / 60);
    ASSERT_FALSE(taken.empty());
    for (float damage : taken) EXPECT_NEAR(damage, taken[0], 1e-3f) << "each point, the same ramming speed";
    // The bot has 60 health and each contact point costs the speed anew, so four points of more
    // than 15 are enough to kill it.
    EXPECT_GT(taken[0], 15);
    EXPECT_FALSE(health.IsAlive()) << taken.size() << " points of " << taken[0];
    EXPECT_EQ(killer.Get(), &rammer) << "the root of what hit";
}
