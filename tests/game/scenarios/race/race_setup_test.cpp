// How a race level is set up: the bots' tuning from the save's tables, the finish line's distance, the level's
// content and the bots at their start places. Tables that remote configuration made too short fall back to the
// game's own, with a log line, and the save keeps what it had.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../scenario_level_rig.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/assists/auto_stabilizer.h"
#include "game/bots/assists/car_stuck_rotator.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/scenarios/lane/enemy.h"
#include "game/scenarios/race/bot_endless_road_scenario_content_switcher.h"
#include "game/scenarios/race/bot_settings_override.h"
#include "game/scenarios/race/finish_distance_manager.h"
#include "game/scenarios/race/multiple_bot_settings_override.h"
#include "game/scenarios/race/race_scenario_entery_point.h"
#include "game/shell/save/bot_settings.h"
#include "game/shell/save/player_progress.h"

using engine::Vec3;

namespace {

// Name under which the test's bot is registered. Contents use it as a path too, as a level would
// name its enemy.
constexpr const char* kLaneBot = "test/lane bot";

// Fixture for race set-up. It registers a bot template over the scenario level, and gives tests
// the live save to alter and a count of logged warnings.
class RaceSetupTest : public testing_support::ScenarioLevelTest {
protected:
    void SetUp() override {
        ScenarioLevelTest::SetUp();
        engine::Resources::RegisterTemplate(kLaneBot, [](engine::Object& root) {
            // The 30 degrees are the bot's own steering limit, which caps a tuning that asks for
            // more.
            AssembleBotCar(root).maxSteerAngle = 30;
            root.Add<Enemy>();
        });
    }
    static PlayerProgress& Save() { return GameContext::Instance->PlayerProgress(); }
    // Makes a bot from the template high above the level with gravity off, so that it neither
    // touches the road nor falls, and a velocity read from it comes from the tuning.
    static Enemy& Bot(Vec3 at = {0, 50, 0}) {
        engine::Object& bot = *engine::Instantiate(kLaneBot);
        bot.SetPosition(at);
        bot.Get<engine::RigidBody>()->SetUseGravity(false);
        return *bot.Get<Enemy>();
    }
    // Counts the warnings that contain `text`. Tests compare it with 1 to show that a fallback is
    // logged, and logged once.
    static int WarningsWith(const std::string& text) {
        const auto& lines = testing_support::WarningLines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

}  // namespace

TEST_F(RaceSetupTest, ATuningIsKeptWithinWhatTheBotCanDo) {
    struct Case {
        float maxSpeed, steerAngle, steerFrom;  // the tuning
        float topSpeed, limitAngle, limitFrom;  // what the bot gets
    };
    // The first case is too low or too wide: speed 80 rises to 100, angle 45 falls to the
    // template's 30, and the threshold -5 rises to 0. The second is too high: 1200 and 2000 both
    // come down to 999, while angle 12 is kept. The third lies within the limits and passes
    // unchanged.
    for (Case c : {Case{80, 45, -5, 100, 30, 0}, Case{1200, 12, 2000, 999, 12, 999}, Case{180, 4, 150, 180, 4, 150}}) {
        Enemy& bot = Bot();
        BotSettings tuning;
        tuning.MaxSpeed = c.maxSpeed;
        tuning.HighSpeedSteeAngle = c.steerAngle;
        tuning.SteerLimitSpeedThreshold = c.steerFrom;
        tuning.UseSteerLimit = true;
        tuning.MotorTorque = 750;
        // Despite its name this is applied as a speed: the body moves at 12 along z straight after
        // ApplySettings, with no frame run.
        tuning.StartAcceleration = 12;
        BotSettingsOverride::ApplySettings(&bot, &tuning);
        EXPECT_EQ(bot._maxSpeed, c.topSpeed) << c.maxSpeed;
        EXPECT_EQ(bot.CarController()->highSpeedSteerAngle, c.limitAngle) << c.steerAngle;
        EXPECT_EQ(bot.CarController()->speedThreshold, c.limitFrom) << c.steerFrom;
        EXPECT_TRUE(bot.CarController()->useHighSpeedSteerLimit);
        EXPECT_EQ(bot.CarController()->motorTorque, 750);
        EXPECT_NEAR(bot.Rigidbody()->Velocity().z, 12, 1e-4f) << "the tuning's start speed, at once";
        EXPECT_FALSE(bot.Owner().Get<AutoStabilizer>()) << "no assist the tuning does not ask for";
        // The next case makes its bot at the same place, so this one has to be gone first. The
        // frame lets the destruction take effect.
        engine::Destroy(bot.Owner());
        Wait(kFrame);
    }
}

TEST_F(RaceSetupTest, TheAssistsATuningAsksForAreAddedAndSet) {
    Enemy& bot = Bot();
    BotSettings tuning;
    // An assist comes with a switch of its own beside its values. The template carries no
    // stabilizer, so the component found below was added by the tuning.
    tuning.UseStabilityTorque = true;
    tuning.StabilityTorque = 4200;
    tuning.UseStuckRotationTorque = true;
    tuning.StuckRotationTorque = 2500;
    tuning.StuckSpeedThreshold = 2;
    tuning.StuckTimeRequired = 0.75f;
    BotSettingsOverride::ApplySettings(&bot, &tuning);
    ASSERT_TRUE(bot.Owner().Get<AutoStabilizer>());
    EXPECT_EQ(bot.Owner().Get<AutoStabilizer>()->_stabilityTorque, 4200);
    ASSERT_TRUE(bot.Owner().Get<CarStuckRotator>());
    EXPECT_EQ(bot.Owner().Get<CarStuckRotator>()->rotationTorque, 2500);
    EXPECT_EQ(bot.Owner().Get<CarStuckRotator>()->stuckTimeRequired, 0.75f);
}

TEST_F(RaceSetupTest, TheDuelBotIsTunedByItsLevelAndKeepsItsTemplatesTuningWithoutOne) {
    BotSettingsOverride& tuning = engine::NewObject("tuning").Add<BotSettingsOverride>();
    Enemy& bot = Bot();
    // The expected speed is read from the game's default table, which a fresh save also starts
    // with, so the test holds when the table is rebalanced.
    const float level5 = DefaultDuelBotSettings()[5].MaxSpeed;
    tuning.Initialize(&bot, 5);
    EXPECT_EQ(bot._maxSpeed, level5) << "the duel table's level 5";
    // With an empty table there is no level 5 to read. An error is logged and the bot stays at the
    // speed the first call gave it.
    Save().BotSettingsData.botSettings.clear();
    testing_support::ExpectErrors(1);
    tuning.Initialize(nullptr, 5);
    EXPECT_EQ(bot._maxSpeed, level5);
    // The table is restored before the bot is destroyed, so that the missing bot is the only thing
    // left to complain about.
    Save().BotSettingsData.botSettings = DefaultDuelBotSettings();
    engine::Destroy(bot.Owner());
    Wait(kFrame);
    testing_support::ExpectErrors(2);
    tuning.Initialize(nullptr, 5);
    EXPECT_NE(testing_support::ErrorLines().back().find("Target bot is null"), std::string::npos);
}

TEST_F(RaceSetupTest, AFinishRaceLevelTheTablesMissIsTunedFromTheGamesOwnTableWithTheSaveLeftAlone) {
    // A reference into the live save, not a copy: shortening it changes what the override reads,
    // and its size at the end shows whether the override wrote to it.
    auto& levels = Save().MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings;
    // Leaves levels 0 and 1, so level 5 is beyond the end.
    levels.resize(2);
    MultipleBotSettingsOverride& tuning = engine::NewObject("tuning").Add<MultipleBotSettingsOverride>();
    // Three bots side by side, 3 m apart. Their order in the list is their index in the level's
    // table, the leader first.
    std::vector<engine::Ref<Enemy>> bots{&Bot({-3, 50, 0}), &Bot({0, 50, 0}), &Bot({3, 50, 0})};
    tuning.Initialize(bots, 5);
    // The game's own level 5 races four bots led at 165 km/h: 165, 155 and 145 km/h for its first three.
    EXPECT_EQ(bots[0]->_maxSpeed, 165);
    EXPECT_EQ(bots[1]->_maxSpeed, 155);
    EXPECT_EQ(bots[2]->_maxSpeed, 145);
    EXPECT_GE(WarningsWith("no level 5"), 1);
    EXPECT_EQ(levels.size(), 2u) << "the save keeps its table";

    // Still 145 from the level 5 tuning. Level 0 has entries for indices 0 and 1 only, so index 2
    // is reported and left alone.
    float before = bots[2]->_maxSpeed;
    testing_support::ExpectErrors(1);
    tuning.Initialize(bots, 0);  // level 0 races two bots
    EXPECT_EQ(bots[2]->_maxSpeed, before) << "a bot no table tunes keeps what it had";
    EXPECT_NE(testing_support::ErrorLines().back().find("bot index2"), std::string::npos);
}

TEST_F(RaceSetupTest, TheFinishStandsItsLevelsDistanceFromTheSpawnOrGoesWithNone) {
    // Indexed by level: level 0 has no finish, level 1 has one at 800 m, and later levels are
    // missing.
    Save().MultipleBotsFinishDistance.Distance = {0, 800};
    engine::Object& spawn = engine::NewObject("spawn");
    spawn.SetPosition({0, 0, -20});
    engine::Object& finish = engine::NewObject("finish");
    FinishDistanceManager& distance = engine::NewObject("distance").Add<FinishDistanceManager>([&](auto& d) {
        d._finish = &finish;
        d._spawnPoint = &spawn;
    });
    distance.Initialize(1);
    // The distance counts from the spawn and not from the origin: -20 + 800 = 780.
    EXPECT_EQ(finish.Position(), Vec3(0, 0, 780));
    distance.Initialize(7);
    // Level 7 is past the save's two entries, so the game's own 1000 m are used: -20 + 1000 = 980.
    EXPECT_EQ(finish.Position(), Vec3(0, 0, 980)) << "the game's own distance of level 7";
    EXPECT_EQ(WarningsWith("finish distances"), 1);
    EXPECT_EQ(Save().MultipleBotsFinishDistance.Distance.size(), 2u);
    // A distance of 0 switches the finish object off, which is why this case comes last.
    distance.Initialize(0);
    EXPECT_FALSE(finish.ActiveSelf()) << "no finish: the level ends only by a restart";
}

TEST_F(RaceSetupTest, TheContentIndexFollowsTheRunsLevelOrder) {
    auto duel = std::make_shared<ScenarioData>();
    duel->ScenarioName = "EndlesRaceBot";
    // Ten scenes, so level indices 0 to 9 exist; the cases below also try one beyond them.
    for (int i = 0; i < 10; ++i) duel->_scenes.push_back("race " + std::to_string(i));
    auto args = ScenarioArgs::Builder().WithScenarioData(duel).Build();
    Save().RaceWithBotScenarioVariant.Variant = 1;
    struct Case {
        int levelIndex, content;
    };
    // The order of variant 1 maps level 1 to content 5, level 0 to 0 and level 9 to 1. Index 11
    // lies past the ten scenes and gives the same 5 as index 1, which is 11 less 10.
    for (Case c : {Case{1, 5}, Case{0, 0}, Case{9, 1}, Case{11, 5}}) {
        args->LevelIndex = c.levelIndex;
        EXPECT_EQ(RaceScenarioEnteryPoint::ContentIndex(*args), c.content) << c.levelIndex;
    }
    auto event = ScenarioArgs::Builder().WithScenarioData(duel).AsTimeLimitedEvent().Build();
    Save().RaceWithBotScenarioVariant.Variant = 0;
    event->LevelIndex = 3;
    // With no events in the save, the 3 cannot have come from an event's order. It is the duel's
    // own, where variant 0 leaves level 3 at 3.
    Save().TimeLimitedEventsData.Events.clear();
    EXPECT_EQ(RaceScenarioEnteryPoint::ContentIndex(*event), 3) << "the duel's order holds for its event runs too";
    auto other = std::make_shared<ScenarioData>(*duel);
    // The same scenes under a name that is not the duel's. This run depends on its event for the
    // order, and with the event gone it falls back to level 0 with a warning.
    other->ScenarioName = "EndlesRace2Bots";
    auto lost = ScenarioArgs::Builder().WithScenarioData(other).AsTimeLimitedEvent().Build();
    lost->LevelIndex = 3;
    EXPECT_EQ(RaceScenarioEnteryPoint::ContentIndex(*lost), 0) << "an event run whose event is gone";
    EXPECT_EQ(WarningsWith("level 0 is raced"), 1);
}

TEST_F(RaceSetupTest, ALevelTheContentsMissRacesTheFirstContent) {
    BotEndlessRoadScenarioContentSwitcher& contents =
        engine::NewObject("contents").Add<BotEndlessRoadScenarioContentSwitcher>([](auto& s) {
            // Contents are found by their level number and not by their place in the list: level 3
            // is the second entry. Level 4 has none, so the first entry stands in for it.
            s._endlessRoadScenarioContents = {
                {0, "bots/race/muscle", BotEndlessRoadScenarioContent::LevelContent::Empty},
                {3, "bots/race/pickup", BotEndlessRoadScenarioContent::LevelContent::Traffic}};
        });
    EXPECT_EQ(contents.Initialize(3)->EnemyResourcesPath, "bots/race/pickup");
    EXPECT_EQ(contents.Initialize(4)->EnemyResourcesPath, "bots/race/muscle");
    EXPECT_EQ(WarningsWith("no content for level 4"), 1);
    contents._endlessRoadScenarioContents.clear();
    testing_support::ExpectErrors(1);
    // With no contents there is nothing to fall back to, so the result is null and a caller has to
    // check for it.
    EXPECT_EQ(contents.Initialize(0), nullptr);
}

TEST_F(RaceSetupTest, BotsStartAtTheirPlacesAndNoMoreRaceThanThereArePlaces) {
    engine::Object& holder = engine::NewObject("entry");
    holder.SetActive(false);  // only its spawning is tried here
    RaceScenarioEnteryPoint& entry = holder.Add<RaceScenarioEnteryPoint>();
    engine::Object& first = engine::NewObject("place 0");
    first.SetPosition({-3, 50, 20});
    engine::Object& second = engine::NewObject("place 1");
    second.SetPosition({3, 50, 30});
    // The number of places is the upper limit for the bots, and bot i takes place i.
    entry._botSpawnPoint = {&first, &second};
    entry._lanes = {-3, 0, 3};
    const engine::Template& from = *engine::Resources::FindTemplate(kLaneBot);

    // Even a count of 0 gives one bot, at the first place.
    entry._botsCount = 0;
    std::vector<engine::Ref<Enemy>> one = entry.SpawnBots(from);
    ASSERT_EQ(one.size(), 1u) << "a race has at least one bot";
    EXPECT_EQ(one[0]->Owner().Position(), first.Position());
    EXPECT_EQ(one[0]->_startPosition, first.Position()) << "a restart brings it back to its place";
    EXPECT_EQ(one[0]->_lanes, entry._lanes);

    // Four bots are asked for and there are two places, so two are made and a warning names both
    // numbers.
    entry._botsCount = 4;
    std::vector<engine::Ref<Enemy>> two = entry.SpawnBots(from);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1]->_startPosition, second.Position());
    EXPECT_EQ(WarningsWith("4 bots for 2 start places"), 1);
}

TEST_F(RaceSetupTest, TheLevelStartRacesItsContentsBotTunedForItsContentIndex) {
    // The run is at its second level: content index 1 by the default order.
    engine::Object& place = engine::NewObject("bot start");
    place.SetPosition({3, 0, 12});
    engine::Object& holder = engine::NewObject("race");
    // The object stays inactive while its components are added and wired. The entry point starts
    // the race when it becomes active, and by then it needs its contents, places and tuning.
    holder.SetActive(false);
    auto& contents = holder.Add<BotEndlessRoadScenarioContentSwitcher>([](auto& s) {
        // Content 0 names a template that does not exist. The first start must not touch it, and
        // the second start below relies on its failure.
        s._endlessRoadScenarioContents = {{0, "no such bot", BotEndlessRoadScenarioContent::LevelContent::Empty},
                                          {1, kLaneBot, BotEndlessRoadScenarioContent::LevelContent::Empty}};
    });
    auto& tuning = holder.Add<BotSettingsOverride>();
    holder.Add<RaceScenarioEnteryPoint>([&](RaceScenarioEnteryPoint& entry) {
        entry._contentSwitcher = contents;
        entry._botSpawnPoint = {&place};
        entry._lanes = {-3, 0, 3};
        entry._botSpeedOverride = tuning;
    });
    // Activation sets off the start, and the frame after it lets the start finish before the bot
    // is looked at.
    holder.SetActive(true);
    Wait(kFrame);
    ASSERT_TRUE(tuning._bot);
    // The level picks both the content and the tuning: content 1 gives the bot, and entry 1 of the
    // duel table gives its speed.
    EXPECT_EQ(tuning._bot->_maxSpeed, DefaultDuelBotSettings()[1].MaxSpeed) << "the duel table's level 1";
    EXPECT_EQ(tuning._bot->_startPosition, place.Position());

    // Moves the same run to its first level, whose content index is 0, so the next entry point
    // asks for the template that cannot be found.
    GameContext::Instance->SessionData.ScenarioArgs->LevelIndex = 0;
    engine::Object& again = engine::NewObject("race again");
    again.SetActive(false);
    again.Add<RaceScenarioEnteryPoint>([&](RaceScenarioEnteryPoint& entry) {
        entry._contentSwitcher = contents;
        entry._botSpawnPoint = {&place};
    });
    testing_support::ExpectErrors(1);
    again.SetActive(true);
    Wait(kFrame);
    EXPECT_NE(testing_support::ErrorLines().back().find("Can not load enemy prefab by path no such bot"),
              std::string::npos);
}
