// The arena match: the bots it spawns from the run's choice, their behaviours, the answer to each death in each
// mode, the one end of a match, and the time match's clock label.

#include "game/arena/match/arena_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arena/hud/player_panel_car_button.h"
#include "game/arena/records/damage_calculator.h"
#include "game/arena/spawn/spawn_point.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/level/reset_button.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "support/engine_test.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// The models that get a template. Supercar is left out, and the toggling test relies on that.
constexpr CarType kModels[] = {CarType::Muscle, CarType::PickUp, CarType::Police, CarType::Truck};

// Registering, looking up and checking a bot's origin all build the path here, so they agree on
// one name per model.
std::string TemplatePath(CarType type) { return "test/arena bot " + std::to_string(static_cast<int>(type)); }

/// A stand-in bot: a body that floats, its health and its hub.
void RegisterBots() {
    for (CarType type : kModels)
        engine::Resources::RegisterTemplate(TemplatePath(type), [](engine::Object& root) {
            // Without gravity a bot stays at the height where it was put, so the tests can tell
            // placed bots from pooled ones by their position.
            root.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetUseGravity(false); });
            root.Add<HealthController>();
            root.Add<BotManager>();
        });
}

// Builds a small arena in code and drives it by running frames. The run's choice and the events
// are shared by the whole process, so SetUp() saves or subscribes to them and TearDown() undoes
// both. Tests call Arena() once, after any subscription that must hear the start.
class ArenaControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterBots();
        settings = CurrentArenaGameSettings();
        ArenaController::OnMatchEnd.Add(this, [this](MatchMode mode, bool) { ends.push_back(mode); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be gone before the fixture is.
        ArenaController::OnMatchEnd.RemoveAll(this);
        CurrentArenaGameSettings() = settings;
        EngineTest::TearDown();
    }

    /// The arena with `points` spawn points and the run's choice `choice`; the first frame has run.
    ArenaController& Arena(const ArenaGameSettings& choice, int points = 12) {
        // The choice has to be in place before the match is made and its first frames run.
        CurrentArenaGameSettings() = choice;
        for (int k = 0; k < points; ++k) {
            engine::Object& point = engine::NewObject("point " + std::to_string(k));
            // The points lie 20 apart along x, so a bot's x tells which point it was given.
            point.SetPosition({static_cast<float>(k) * 20, 0, 0});
            point.Add<arena::SpawnPoint>();
            spawnPoints.emplace_back(&point);
        }
        engine::Object& tallyHolder = engine::NewObject("tally");
        tallyHolder.SetActive(false);
        tally = &tallyHolder.Add<DamageCalculator>();
        // The match clock lasts 20 seconds, the figure that the time match's label and waits are
        // built on.
        clock = &engine::NewObject("clock").Add<TimerPlaytime>([](TimerPlaytime& t) { t._timeSec = 20; });
        label = &engine::NewObject("clock label").Add<engine::Text>();
        // The label starts hidden, so a test that finds it visible knows the match switched it on.
        label->Owner().SetActive(false);
        engine::Object& pool = engine::NewObject("pool point");
        // The pool point is 30 up while the spawn points are at height 0, so height alone shows
        // whether a bot was sent out.
        pool.SetPosition({0, 30, 0});
        arena = &engine::NewObject("match").Add<ArenaController>([&](ArenaController& made) {
            for (CarType type : kModels)
                made._botTypesHolderSO._botTypesHolders.push_back(
                    {type, engine::Resources::FindTemplate(TemplatePath(type))});
            made._damageCalculator = tally;
            made._spawnPoints = spawnPoints;
            made._poolSpawnPoint = pool;
            made._time = clock;
            made._timeText = label;
        });
        // The arena and the tally refer to each other, so this link can be set only once both
        // exist, and it is set before the first frame runs.
        tally->_arenaController = arena;
        Frames(2, kFrame);
        return *arena;
    }
    static ArenaGameSettings Choice(int bots, MatchMode mode, std::vector<int> models) {
        return {.BotsCount = bots, .MatchMode = mode, .SelectedBots = std::move(models)};
    }
    // Adding a half rounds to the nearest frame: 3.1 s is 186 frames, even if the division comes
    // out slightly below that.
    static void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // The pool also holds bots that are switched off, and an entry may be an empty reference, so
    // both are filtered out.
    std::vector<BotManager*> Active() const {
        std::vector<BotManager*> on;
        for (const auto& bot : arena->BotManagersPool())
            if (bot && bot->Owner().ActiveSelf()) on.push_back(bot.Get());
        return on;
    }
    static void Kill(BotManager& bot) { bot.HealthController()->Die(nullptr); }

    ArenaGameSettings settings;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    ArenaController* arena = nullptr;
    DamageCalculator* tally = nullptr;
    TimerPlaytime* clock = nullptr;
    engine::Text* label = nullptr;
    std::vector<MatchMode> ends;
};

// Rounding comes first so that the seconds never read 60: 119.6 becomes 120 and shows "02:00", not
// "01:60". Times below zero show as "00:00".
TEST(MatchClockText, RoundsToWholeSecondsBeforeSplittingIntoMinutes) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{125.4f, "02:05"}, {119.6f, "02:00"}, {119.4f, "01:59"}, {59.5f, "01:00"},
                 {0.4f, "00:00"},   {0, "00:00"},      {-3, "00:00"},     {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(MatchClockText(c.left), c.shown) << c.left;
}

// Both shares are rounded down and type 2 takes what is left. Of 5 bots, 2.5 gives two of type 0
// and 2 gives two of type 1, leaving one; of 2 bots, 0.8 gives no type 1; a single bot is type 2.
TEST(ArenaBehaviours, HalfAttackTwoFifthsBlockTheRestDriveAtRandom) {
    const struct {
        int bots;
        std::vector<int> types;
    } cases[] = {{10, {0, 0, 0, 0, 0, 1, 1, 1, 1, 2}}, {5, {0, 0, 1, 1, 2}}, {3, {0, 1, 2}}, {2, {0, 2}}, {1, {2}}};
    for (const auto& c : cases) {
        std::vector<int> got;
        for (int i = 0; i < c.bots; ++i) got.push_back(ArenaController::BehaviourOfIndex(i, c.bots));
        EXPECT_EQ(got, c.types) << c.bots << " bots";
    }
}

TEST_F(ArenaControllerTest, ADirectMatchPutsEachBotOnItsOwnPointAndOnlyChosenModels) {
    // Four bots from two models: the expected types below show that 1 and 3 select Muscle and
    // PickUp.
    Arena(Choice(4, MatchMode::Endless, {1, 3}));
    ASSERT_EQ(arena->BotManagers().size(), 4u);
    std::set<float> places;
    for (const auto& bot : arena->BotManagers()) {
        places.insert(bot->Owner().Position().x);
        const std::string& path = bot->Owner().Origin()->path;
        EXPECT_TRUE(path == TemplatePath(CarType::Muscle) || path == TemplatePath(CarType::PickUp)) << path;
    }
    // A set drops duplicates, so four entries mean that no two bots share a point.
    EXPECT_EQ(places.size(), 4u);
    EXPECT_TRUE(arena->RespawnSameBot());  // 2 models against the scene's 5
    EXPECT_EQ(arena->BotCarTypes(), (std::vector<CarType>{CarType::Muscle, CarType::PickUp}));
    EXPECT_EQ(arena->matchMode(), MatchMode::Endless);
}

// With three models for two bots the pool is filled with one bot per model, and just two of them
// are switched on and moved to spawn points.
TEST_F(ArenaControllerTest, MoreModelsThanBotsMakesOneOfEachAndSendsOutTheCount) {
    Arena(Choice(2, MatchMode::Endless, {1, 3, 7}));
    Frames(1, kFrame);
    EXPECT_EQ(arena->BotManagersPool().size(), 3u);
    EXPECT_EQ(Active().size(), 2u);
    for (BotManager* bot : Active()) EXPECT_LT(bot->Owner().Position().y, 1) << "placed from the pool point";
}

// Five bots are wanted but there are three points, so the pool ends at three instead of holding
// bots that have nowhere to stand.
TEST_F(ArenaControllerTest, TheFillStopsAtTheFirstBotWithoutAPoint) {
    Arena(Choice(5, MatchMode::DeathMatch, {1}), 3);
    EXPECT_EQ(arena->BotManagersPool().size(), 3u);
}

TEST_F(ArenaControllerTest, TheCountdownHoldsTheBotsForItsLength) {
    std::vector<std::pair<bool, float>> heard;
    // Subscribed before the arena is built, because the start of the countdown is announced during
    // the frames that Arena() runs.
    ArenaController::OnCountdownStart.Add(this, [&](bool starting, float length) {
        heard.push_back({starting, length});
    });
    Arena(Choice(1, MatchMode::DeathMatch, {1}));
    EXPECT_FALSE(arena->CountdownFinished());
    Wait(3.1);
    EXPECT_TRUE(arena->CountdownFinished());
    // The event comes twice, true at the start and false at the end, and carries the full length
    // of 3 both times.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, float>>{{true, 3}, {false, 3}}));
    ArenaController::OnCountdownStart.RemoveAll(this);
}

TEST_F(ArenaControllerTest, ADeathMatchEndsOnceWithTheLastBotsDeath) {
    Arena(Choice(3, MatchMode::DeathMatch, {1}));
    Wait(3.1);
    // A copy of the list, so the indices keep naming the same three bots whatever the match does
    // to its own.
    auto bots = arena->BotManagers();
    Kill(*bots[0]);
    // A death is answered about 3 seconds after it happens, so each wait is slightly longer than
    // that.
    Wait(3.2);
    EXPECT_TRUE(ends.empty());
    // Both remaining bots die together, yet the match may announce its end only once.
    Kill(*bots[1]);
    Kill(*bots[2]);
    Wait(3.2);
    EXPECT_EQ(ends, std::vector<MatchMode>{MatchMode::DeathMatch});
    EXPECT_TRUE(arena->MatchEnded());
    EXPECT_EQ(tally->BotsDestroyed(), 3);
    // Ending a match that is already over must do nothing, so the count of ends stays at one.
    arena->EndMatch();
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ArenaControllerTest, FallingOutLeavesAnEndlessMatchGoing) {
    Arena(Choice(2, MatchMode::Endless, {1}));
    // No frame is run after the event, so the answer has to come within the call itself.
    resetButton::OnCarFellOut.Raise();
    EXPECT_TRUE(ends.empty());
}

TEST_F(ArenaControllerTest, FallingOutEndsADeathMatch) {
    Arena(Choice(2, MatchMode::DeathMatch, {1}));
    resetButton::OnCarFellOut.Raise();
    EXPECT_EQ(ends, std::vector<MatchMode>{MatchMode::DeathMatch});
    // The end of the match also switches off bots that are still alive.
    for (const auto& bot : arena->BotManagers()) EXPECT_FALSE(bot->Owner().ActiveSelf());
}

TEST_F(ArenaControllerTest, AnEndlessBotComesBackRepairedAfterTheDelay) {
    Arena(Choice(2, MatchMode::Endless, {1}));
    Wait(3.1);
    BotManager& bot = *arena->BotManagers()[0];
    Kill(bot);
    // There are two delays in a row: about 3 seconds until the death is answered and the bot is
    // switched off, then about 3 more until it returns.
    Wait(3.2);
    EXPECT_FALSE(bot.Owner().ActiveSelf());
    Wait(3.2);
    EXPECT_TRUE(bot.Owner().ActiveSelf());
    EXPECT_TRUE(bot.HealthController()->IsAlive());
    Kill(bot);
    // This covers both delays at once, for a second death of the same bot.
    Wait(6.4);
    EXPECT_TRUE(bot.Owner().ActiveSelf()) << "it is answered again after its comeback";
    EXPECT_TRUE(ends.empty());
}

TEST_F(ArenaControllerTest, NoBotComesBackOnceTheTimeMatchIsOver) {
    Arena(Choice(2, MatchMode::TimeMatch, {1}));
    Wait(3.1);
    EXPECT_TRUE(label->Owner().ActiveSelf());
    // About 0.1 s has gone since the countdown ended, and the remaining 19.9 s rounds to 20.
    EXPECT_EQ(label->text, "00:20");
    BotManager& bot = *arena->BotManagers()[0];
    Wait(15.5);  // 4.5 s left on the clock
    Kill(bot);
    Wait(3.2);  // its death is announced just as the clock runs out; its comeback would be 3 s later
    // Runs past the moment of the comeback, so a respawn that was still pending would show in the
    // checks below.
    Wait(4);
    EXPECT_EQ(ends, std::vector<MatchMode>{MatchMode::TimeMatch});
    EXPECT_FALSE(label->Owner().ActiveSelf());
    EXPECT_FALSE(bot.Owner().ActiveSelf());
}

TEST_F(ArenaControllerTest, ARespawnWithNoPointLeftSaysSoAndLeavesTheBotOut) {
    Arena(Choice(1, MatchMode::Endless, {1}), 1);
    Wait(3.1);
    BotManager& bot = *arena->BotManagers()[0];
    // The only point is destroyed after the bot has used it, so the arena is left with a reference
    // to an object that is gone when the respawn looks for a place.
    engine::Destroy(static_cast<engine::Object&>(*spawnPoints[0]));
    Kill(bot);
    Wait(6.4);
    EXPECT_FALSE(bot.Owner().ActiveSelf());
    const auto& warnings = testing_support::WarningLines();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
        return line.find("No spawn point is left") != std::string::npos;
    }));
}

TEST_F(ArenaControllerTest, ToggledModelsNeverRunOutAndTheButtonsFollow) {
    Arena(Choice(1, MatchMode::Endless, {1}));
    engine::Object& face = engine::NewObject("button");
    engine::Image& image = face.Add<engine::Image>();
    face.Add<PlayerPanelCarButton>([&](PlayerPanelCarButton& b) {
        // The button stands for a model that is not chosen at first, so its colour has to change
        // with the first accepted click.
        b._carType = CarType::PickUp;
        b._image = image;
    });
    int raised = 0;
    // Counts accepted changes only; a refused click must not raise the event.
    ArenaController::OnChangeBotToSpawnStatic.Add(this, [&](const std::vector<CarType>&) { ++raised; });
    PlayerPanelCarButton::OnClick.Raise(CarType::Muscle);  // the only one: refused
    EXPECT_EQ(raised, 0);
    PlayerPanelCarButton::OnClick.Raise(CarType::PickUp);
    EXPECT_EQ(arena->BotCarTypes(), (std::vector<CarType>{CarType::Muscle, CarType::PickUp}));
    EXPECT_EQ(image.color, PlayerPanelCarButton::kChosen);
    // Muscle can be taken out now because PickUp remains; the same click was refused while it was
    // the only model.
    PlayerPanelCarButton::OnClick.Raise(CarType::Muscle);
    EXPECT_EQ(arena->BotCarTypes(), std::vector<CarType>{CarType::PickUp});
    PlayerPanelCarButton::OnClick.Raise(CarType::Supercar);  // no template for it
    // Two clicks out of four were accepted: adding PickUp and removing Muscle.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(image.color, PlayerPanelCarButton::kChosen);
    ArenaController::OnChangeBotToSpawnStatic.RemoveAll(this);
}

}  // namespace
