/*
 * Checks what a respawn through the hub sets off: the repair and respawn events, the reports of a
 * time-limited event, and the return of sound and water to their normal state. The fixture builds
 * a game context and a hub, counts both events and reads the reports back from the analytics the
 * test has written. Each test puts the session into some state, calls reset with a source and a
 * flag for the soft body's own spawns, then compares counters and reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/level/audio/bus.h"
#include "game/level/audio/reverb_zone_keeper.h"
#include "game/level/reset_button.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/services/local_analytics_test.h"
#include "game/shell/boot/game_context.h"
#include "game/world/water/river_flow.h"
#include "packages/backend/backend_dependencies.h"

namespace {

using nlohmann::json;
using Source = resetButton::InterstitialSource;

/// The respawn hub of a driving scene, with the game's context and analytics written to a file of the test's own.
class ResetHubTest : public testing_support::LocalAnalyticsTest {
protected:
    void SetUp() override {
        LocalAnalyticsTest::SetUp();
        backend::BackendDependencies::Resolve(true);
        context = &engine::NewObject(GameContext::kObjectName).Add<GameContext>();
        hub = &engine::NewObject("respawn").Add<resetButton>();
        // Both handlers are registered under the hub as their key, which is how TearDown finds
        // them again.
        resetButton::OnResetCar.Add(hub, [this] { ++respawns; });
        resetButton::OnResetCarDelayEvent.Add(hub, [this] { ++repairs; });
    }
    void TearDown() override {
        // The events are static and outlive the test, while the handlers hold this fixture. They
        // must go before the base class takes the scene down.
        resetButton::OnResetCar.RemoveAll(hub);
        resetButton::OnResetCarDelayEvent.RemoveAll(hub);
        LocalAnalyticsTest::TearDown();
    }
    /// The session of a scenario level, or of a time-limited event's level.
    void PlayScenario(bool timeLimitedEvent) {
        auto scenario = std::make_shared<ScenarioData>();
        scenario->ScenarioName = "Quarry";
        scenario->LocationAnalyticsName = "quarry";
        ScenarioArgs::Builder builder;
        builder.WithScenarioData(scenario);
        if (timeLimitedEvent) builder.AsTimeLimitedEvent();
        context->SessionData.ScenarioArgs = builder.Build();
        // The index counts from zero and the reports from one, so 2 here is the level 3 expected
        // in EventReports.
        context->SessionData.ScenarioArgs->LevelIndex = 2;
        context->SessionData.IsNowScenarioSession = true;
    }
    /// The time-limited event's reports, each as its name and, for a finish, its result.
    std::vector<std::string> EventReports() const {
        // Collects all reports since the test began, not just the new ones, so a caller has to
        // remember how many it has already seen.
        std::vector<std::string> reports;
        for (const json& line : Events()) {
            std::string name = line.at("event");
            if (name != "TLE_Start" && name != "TLE_Finish") continue;
            for (const json& field : line.at("parameters")) {
                // Joins the result to the name, as in "TLE_Finish restart". A start stays a bare
                // "TLE_Start".
                if (field.at("name") == "Result") name += " " + field.at("text").get<std::string>();
                if (field.at("name") == "Level") {
                    EXPECT_EQ(field.at("integer"), 3) << "the level's number";
                }
            }
            reports.push_back(name);
        }
        return reports;
    }

    GameContext* context = nullptr;
    resetButton* hub = nullptr;
    int respawns = 0;
    int repairs = 0;
};

TEST_F(ResetHubTest, ARespawnInATimeLimitedEventEndsTheAttemptByItsCauseAndStartsAnother) {
    struct Case {
        Source source;
        std::vector<std::string> reports;
    };
    // A click and an automatic respawn both count as a restart, while a car change and a failure
    // have results of their own. The last two sources finish nothing, yet still start an attempt.
    const Case cases[] = {
        {Source::respawn_click, {"TLE_Finish restart", "TLE_Start"}},
        {Source::auto_respawn, {"TLE_Finish restart", "TLE_Start"}},
        {Source::car_selection, {"TLE_Finish change_car", "TLE_Start"}},
        {Source::fail, {"TLE_Finish fail", "TLE_Start"}},
        {Source::none, {"TLE_Start"}},
        {Source::main_to_map, {"TLE_Start"}},
    };
    PlayScenario(true);
    size_t before = 0;
    for (const Case& c : cases) {
        hub->reset(c.source, false);
        std::vector<std::string> reports = EventReports();
        // Guards the iterator arithmetic below: with fewer reports than before, begin() + before
        // would point past the end.
        ASSERT_GE(reports.size(), before);
        EXPECT_EQ(std::vector<std::string>(reports.begin() + static_cast<long>(before), reports.end()), c.reports)
            << "source " << static_cast<int>(c.source);
        before = reports.size();
    }
}

TEST_F(ResetHubTest, OutsideATimeLimitedEventARespawnReportsNoAttempt) {
    hub->reset(Source::respawn_click, false);
    PlayScenario(false);
    hub->reset(Source::respawn_click, false);
    PlayScenario(true);
    context->SessionData.IsNowScenarioSession = false;  // back on a map after the event
    hub->reset(Source::respawn_click, false);
    EXPECT_TRUE(EventReports().empty());
    // All three resets did go through, so the empty list means that nothing was reported, not that
    // the calls were ignored.
    EXPECT_EQ(repairs, 3);
}

TEST_F(ResetHubTest, AFinishedLevelOrARecordingRunIgnoresEveryResetAndTheSoftBodysOwnRespawnsSilently) {
    PlayScenario(true);
    context->SessionData.IsScenarioLevelCompleted = true;
    hub->reset(Source::respawn_click, false);
    // Cleared before the button is locked, so each of the two conditions is shown to block a reset
    // by itself.
    context->SessionData.IsScenarioLevelCompleted = false;
    hub->SetInteractive(false);
    hub->reset(Source::auto_respawn, false);
    EXPECT_EQ(repairs, 0);
    EXPECT_EQ(respawns, 0);
    EXPECT_TRUE(EventReports().empty());

    hub->SetInteractive(true);
    // The flag marks a spawn made by the soft body: the repair event fires, the respawn event does
    // not.
    hub->reset(Source::car_selection, true);
    EXPECT_EQ(repairs, 1) << "the car is put back";
    EXPECT_EQ(respawns, 0) << "a spawn by the soft body is no respawn of the player's";
    // The same call without the flag raises both events, so repairs go from 1 to 2 and respawns
    // from 0 to 1.
    hub->reset(Source::respawn_click, false);
    EXPECT_EQ(repairs, 2);
    EXPECT_EQ(respawns, 1);
}

TEST_F(ResetHubTest, ARespawnTakesTheSoundOutOfATunnelAndTheCarOutOfTheWater) {
    Bus& mixer = engine::NewObject("mixer").Add<Bus>();
    engine::NewObject("reverb").Add<reverbZone>([&](reverbZone& made) { made.bus = mixer; });
    riverFlow& water = engine::NewObject("water").Add<riverFlow>();
    mixer.insideTunnel();
    // All three water fields start with values other than those expected afterwards, so a reset
    // that skipped one would show.
    water.inWater = true;
    water.camUnderWater = true;
    water.waterTypeN = riverFlow::kSmall;
    hub->reset(Source::respawn_click, false);
    // No frame runs after the reset, so sound and water have to be restored within the call
    // itself.
    EXPECT_EQ(mixer.reverbVolume, Bus::OpenAirReverbDecibels);
    EXPECT_FALSE(water.inWater);
    EXPECT_FALSE(water.camUnderWater);
    EXPECT_EQ(water.waterTypeN, riverFlow::kRiver);
}

}  // namespace
