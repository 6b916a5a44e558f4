// The arena's tally: only the player's car's damage counts, kills count by the mode's rule, and the save game's
// records follow the match's numbers as they pass them.

#include "game/arena/records/damage_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/arena_player_progress_provider.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/shell/save/scenario_records.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"

namespace {

// A match and its tally are built switched off and driven by hand: damage goes through the bots'
// health, deaths are reported to the tally directly. The records are static and shared by all
// tests, so they are cleared on both sides of each one.
class DamageCalculatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DamageCalculator::Records() = {};
        player = &engine::NewObject("player's car");
        // The matches below advance a frame, and without a floor the car would otherwise fall.
        player->Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetUseGravity(false); });
        player->Add<drive::CarController>();
        // This one has neither a body nor a car controller, so it can stand for an attacker that
        // is not the player.
        other = &engine::NewObject("another bot");
    }
    void TearDown() override {
        DamageCalculator::Records() = {};
        EngineTest::TearDown();
    }
    /// `count` bots watched by a tally in a match of `mode` for `count` bots.
    void Match(MatchMode mode, int count) {
        // Switched off, so that it runs no match of its own: the test says what happens.
        engine::Object& match = engine::NewObject("match");
        match.SetActive(false);
        arena = &match.Add<ArenaController>([&](ArenaController& made) {
            made._matchMode = mode;
            made._initialBotCount = count;
        });
        std::vector<engine::Ref<BotManager>> bots;
        for (int i = 0; i < count; ++i) {
            engine::Object& bot = engine::NewObject("bot " + std::to_string(i));
            // Health and hubs are filled in step, so one index means the same bot in both. Calling
            // Match twice appends, and index 0 would still be the first match's bot unless the
            // lists are cleared.
            health.push_back(&bot.Add<HealthController>());
            hubs.push_back(&bot.Add<BotManager>());
            bots.emplace_back(hubs.back());
        }
        engine::Object& holder = engine::NewObject("tally");
        holder.SetActive(false);
        tally = &holder.Add<DamageCalculator>([&](DamageCalculator& made) {
            made._arenaController = arena;
            made._killedText = killed = &engine::NewObject("killed").Add<engine::Text>();
            made._damageText = dealt = &engine::NewObject("dealt").Add<engine::Text>();
        });
        Frames(1, 0.02);
        // The bots are handed over only now; the tally's object is never switched on by the
        // fixture, so counting has to work from this call on.
        tally->Init(bots);
    }
    // Real damage through the bot's health, so it reaches the tally by the same road as in a
    // match.
    void Hit(int bot, float amount, engine::Object* from) {
        health[static_cast<size_t>(bot)]->TakeDamage(amount, from);
    }
    // Skips the health controller: the tally hears of a death while the bot's health is untouched.
    // The test of dying bots depends on that difference.
    void Dies(int bot, engine::Object* from) { tally->Bot_OnDeath(*hubs[static_cast<size_t>(bot)], from); }
    // Expected texts are built from the same keys, so the checks hold in whichever language is
    // active.
    static std::string Word(const char* key) { return framework::LocalizationManager::GetString(key); }

    engine::Object* player = nullptr;
    engine::Object* other = nullptr;
    ArenaController* arena = nullptr;
    DamageCalculator* tally = nullptr;
    std::vector<HealthController*> health;
    std::vector<BotManager*> hubs;
    engine::Text* killed = nullptr;
    engine::Text* dealt = nullptr;
};

TEST_F(DamageCalculatorTest, OnlyThePlayersHitsCountAndNoneAfterTheEnd) {
    Match(MatchMode::TimeMatch, 3);
    Hit(0, 30, player);
    Hit(1, 25, other);
    Hit(2, 40, nullptr);
    Hit(0, 90, player);  // more than it had left: counted in full
    // 30 and 90 from the player make 120; the 25 from another bot and the 40 from nothing are left
    // out.
    EXPECT_FLOAT_EQ(tally->DamageDone(), 120);
    // The end is announced by hand, since the match object is switched off. The 10 that follow
    // must change neither total nor record.
    ArenaController::OnMatchEnd.Raise(MatchMode::TimeMatch, true);
    Hit(1, 10, player);
    EXPECT_FLOAT_EQ(tally->DamageDone(), 120);
    EXPECT_FLOAT_EQ(DamageCalculator::Records().MaxDamageInTimeMatch, 120);
    EXPECT_FLOAT_EQ(DamageCalculator::Records().MaxDamageInDeathMatch, 0);
    EXPECT_EQ(dealt->text, Word("Arena/WinPanel/DamageDone") + " - 120.0");
}

TEST_F(DamageCalculatorTest, KillsCountByTheModesRule) {
    const struct {
        MatchMode mode;
        int counted;          ///< of a kill by the player, one by another bot and one by nothing
        int modeRecord;       ///< destroyed record of the mode afterwards
        // A death match counts every dead bot and shows the goal, here three of three. The other
        // two modes count only the player's kill, and Endless keeps a general record but none of
        // its own.
        const char* counter;  ///< after the number
    } cases[] = {{MatchMode::DeathMatch, 3, 3, "/3"}, {MatchMode::TimeMatch, 1, 1, ""}, {MatchMode::Endless, 1, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Records only rise, so the 3 from the death match would hide the 1 that the next case
        // should leave.
        DamageCalculator::Records() = {};
        health.clear();
        hubs.clear();
        Match(c.mode, 3);
        Dies(0, player);
        Dies(1, other);
        Dies(2, nullptr);
        EXPECT_EQ(tally->BotsDestroyed(), c.counted);
        const ArenaRecord& records = DamageCalculator::Records();
        EXPECT_EQ(records.MaxDestroyedInGeneral, c.counted);
        // Endless has no field to read, so the death match record is checked in its place and must
        // stay at zero.
        EXPECT_EQ(c.mode == MatchMode::TimeMatch ? records.MaxDestroyedInTimeMatch : records.MaxDestroyedInDeathMatch,
                  c.modeRecord);
        EXPECT_EQ(killed->text, Word("ArenaMenu/Destroyed") + " - " + std::to_string(c.counted) + c.counter);
    }
}

TEST_F(DamageCalculatorTest, TheRecordFollowsTheTotalOnlyOnceItPassesIt) {
    // An earlier best of 50, set before the match. A total of 30 leaves it alone; the second hit
    // makes 60 and the record becomes 60, the match's total and not a sum with the old one.
    DamageCalculator::Records().MaxDamageInDeathMatch = 50;
    Match(MatchMode::DeathMatch, 1);
    Hit(0, 30, player);
    EXPECT_FLOAT_EQ(DamageCalculator::Records().MaxDamageInDeathMatch, 50);
    Hit(0, 30, player);
    EXPECT_FLOAT_EQ(DamageCalculator::Records().MaxDamageInDeathMatch, 60);
}

TEST_F(DamageCalculatorTest, TheEndOfADeathMatchCreditsBotsStillDying) {
    Match(MatchMode::DeathMatch, 5);
    Dies(0, player);
    // This bot is already in the tally through Dies, so its death must not be credited a second
    // time at the end.
    health[0]->Die(player);
    health[1]->Die(nullptr);
    health[2]->Die(other);
    // One counted death plus the two bots that are dead but unreported make 3. Bots 3 and 4 are
    // alive and stay out of it, despite the method's name.
    tally->CountAllBotsAsDestroyed();
    EXPECT_EQ(tally->BotsDestroyed(), 3);
    EXPECT_EQ(DamageCalculator::Records().MaxDestroyedInGeneral, 3);
    EXPECT_EQ(DamageCalculator::Records().MaxDestroyedInDeathMatch, 3);
    // Repeating the call finds nobody left to credit.
    tally->CountAllBotsAsDestroyed();
    EXPECT_EQ(DamageCalculator::Records().MaxDestroyedInGeneral, 3);
}

TEST(ArenaPlayerProgressProvider, EveryLevelAsksTenKillsWithFiveAlive) {
    // Two different levels give the same numbers, and Level is 0 even when 3 is asked for.
    for (int level : {0, 3}) {
        auto progress = ArenaPlayerProgressProvider::CreatePlayerProgress(level);
        EXPECT_EQ(progress.Level, 0);
        EXPECT_EQ(progress.LiveCarsCount, 5);
        EXPECT_EQ(progress.DestroyCarTarget, 10);
        EXPECT_EQ(progress.CurrentDestroyedCars.Value(), 0);
        EXPECT_FALSE(progress.Finished.Value());
    }
}

}  // namespace
