/*
 * Launches and plays scenario runs through the static calls of ScenarioUtils, then checks what
 * they leave in the session, the save, the analytics and the car choice. The launch tests go
 * through StartScenario; others put a run straight into the session with Run and complete a level
 * by call or through a checkpoint. That state is global, so SetUp and TearDown clear the session
 * data around each test, and handlers added to static events come off before the locals they
 * capture go away. Stored progress counts finished levels, while LevelIndex names the level being
 * played, from zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/hud/views/fail_scenario_pop_up.h"
#include "game/hud/views/scenario_level_text_view.h"
#include "game/level/config.h"
#include "game/scenarios/flow/scenario_checkpoint.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_analytics.h"
#include "game/services/local_analytics_test.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/backend/backend_dependencies.h"
#include "support/save_game.h"

using namespace engine;
using nlohmann::json;

namespace {

/// A game context with a fresh save, the game's analytics on a local back end, and a run of `levels` levels.
class ScenarioFlowTest : public testing_support::LocalAnalyticsTest {
protected:
    void SetUp() override {
        LocalAnalyticsTest::SetUp();
        backend::BackendDependencies::Check(true);
        Frames(1, 0.02);
        testing_support::StartSaveGame();
        SessionDataManager::ClearAllData();
        // The launch tests measure against this number: 24 is the current car, and a refused
        // launch must leave it standing.
        config::curcar = 24;
    }
    void TearDown() override {
        SessionDataManager::ClearAllData();
        LocalAnalyticsTest::TearDown();
    }

    static GameContext& Context() { return *GameContext::Instance; }
    static PlayerProgress& Save() { return Context().PlayerProgress(); }
    // Scene names end in the level index, from "harbour 0" up to one below the level count, so a
    // returned scene name tells which level was chosen.
    static std::shared_ptr<ScenarioData> Scenario(int levels) {
        auto data = std::make_shared<ScenarioData>();
        data->ScenarioName = "Harbour";
        data->LocationAnalyticsName = "harbour";
        for (int i = 0; i < levels; ++i) data->_scenes.push_back("harbour " + std::to_string(i));
        return data;
    }
    /// The run in the session as a launch leaves it, at the stored progress.
    static ScenarioArgs& Run(std::shared_ptr<ScenarioData> data, int progress) {
        // The progress goes into the save before CalculateLevelIndex runs, because the index comes
        // from it: a stored 2 gives level index 2. The entry is found by scenario name, so tests
        // sharing "Harbour" share it within one save.
        Save().RaceProgressData.GetRaceProgress(data->ScenarioName).Progress = progress;
        Context().SessionData.ScenarioArgs = ScenarioArgs::Builder().WithScenarioData(data).Build();
        Context().SessionData.ScenarioArgs->CalculateLevelIndex();
        return *Context().SessionData.ScenarioArgs;
    }
    // Gives copies in the order the events were logged, and an empty list when none has the name,
    // so callers check the size before they index.
    std::vector<json> EventsNamed(const std::string& name) const {
        std::vector<json> found;
        for (const json& event : Events())
            if (event["event"] == name) found.push_back(event);
        return found;
    }
    // A parameter that is not there comes back as a null json. Indexing that by key gives null
    // again, so a comparison with a number fails as an ordinary expectation instead of throwing.
    static json Field(const json& event, const std::string& name) {
        for (const json& field : event["parameters"])
            if (field["name"] == name) return field;
        return {};
    }
};

}  // namespace

TEST_F(ScenarioFlowTest, TheLaunchChoosesTheRunsCarFromTheSpawnRuleAndTheMenu) {
    // The possible cars have four different numbers, so the result shows which rule won: 24
    // current, 11 spawn default, 57 forced by the scenario, 66 brought by the event. The last case
    // has unified spawn and the pause menu, which alone would give 11, and still expects 66.
    struct Case {
        const char* what;
        bool unified, ingameMenu, forced, event;
        int expected;
    };
    const Case cases[] = {
        {"main menu, unified spawn: the current car, even when the scenario forces one", true, false, true, false, 24},
        {"pause menu, unified spawn: the spawn rule's default car", true, true, false, false, 11},
        {"unified spawn off: the forced car", false, false, true, false, 57},
        {"unified spawn off, nothing forced: the current car", false, false, false, false, 24},
        {"an event's run takes the event's car", true, true, false, true, 66},
    };
    for (const Case& c : cases) {
        framework::SceneLoaderBase::Reset();  // each launch asks for a switch; the test plays none of them
        // StartScenario writes its choice here. Without this reset the 57 of the third case would
        // be the current car of the fourth, which expects 24.
        config::curcar = 24;
        Save().CarSpawnSettingsData.UnifiedSpawnEnabled = c.unified;
        Save().CarSpawnSettingsData.DefaultCar = 11;
        auto data = Scenario(3);
        data->ForceCarSetter = c.forced;
        data->DefaultCarFromMenu = 57;
        ScenarioArgs::Builder builder;
        builder.WithScenarioData(data);
        if (c.event) {
            builder.WithPlayerCarId(66).AsTimeLimitedEvent();
            // An event's run is accepted when a saved event carries its scenario's name, so the
            // first one is renamed to match. This relies on the fresh save holding at least one
            // event.
            Save().TimeLimitedEventsData.Events.front().ScenarioName = data->ScenarioName;
        }
        ASSERT_TRUE(ScenarioUtils::StartScenario(builder.Build(), c.ingameMenu)) << c.what;
        EXPECT_EQ(config::curcar, c.expected) << c.what;
        EXPECT_TRUE(Context().SessionData.IsNowScenarioSession);
        EXPECT_EQ(GameAnalytics::TapSpawnFromPause, !c.ingameMenu);
    }
}

TEST_F(ScenarioFlowTest, AnEventsRunWhoseEventIsGoneStopsBeforeAnythingChanges) {
    Save().CarSpawnSettingsData.UnifiedSpawnEnabled = false;
    // Renaming the whole list leaves no event for "Harbour", which is what a run sees when its
    // event has ended.
    for (auto& event : Save().TimeLimitedEventsData.Events) event.ScenarioName = "elsewhere";
    // Has to stand before the launch, since the refusal itself reports the two errors.
    testing_support::ExpectErrors(2);
    EXPECT_FALSE(ScenarioUtils::StartScenario(
        ScenarioArgs::Builder().WithScenarioData(Scenario(3)).WithPlayerCarId(66).AsTimeLimitedEvent().Build(), false));
    // The builder asked for car 66, so 24 here shows that the refusal came before the car was
    // chosen. The session checks below show the same for the run.
    EXPECT_EQ(config::curcar, 24);
    EXPECT_FALSE(Context().SessionData.ScenarioArgs);
    EXPECT_FALSE(Context().SessionData.IsNowScenarioSession);
}

TEST_F(ScenarioFlowTest, CompletingTheThirdOfFiveLevelsMovesTheRunToTheFourth) {
    // Progress 2 means two levels are done, so the run stands on the third, at index 2.
    ScenarioArgs& args = Run(Scenario(5), 2);
    ASSERT_EQ(args.LevelIndex, 2);
    int completions = 0;
    // The event is static and the handler holds a reference to a local counter, so it must be
    // removed before this test returns.
    ScenarioUtils::OnCompleteLevel.Add(this, [&] { ++completions; });
    ScenarioUtils::CompleteLevel();
    ScenarioUtils::OnCompleteLevel.RemoveAll(this);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Context().SessionData.IsScenarioLevelCompleted);
    EXPECT_EQ(args.GetProgress(), 3);
    std::vector<json> completed = EventsNamed("level_completed");
    ASSERT_EQ(completed.size(), 1u);
    // The reported number counts from one: the level at index 2 is logged as 3.
    EXPECT_EQ(Field(completed[0], "level_number")["integer"], 3);
    // Takes the level index by reference and moves it on while picking the scene: 2 becomes 3, and
    // "harbour 3" is the fourth level.
    EXPECT_EQ(ScenarioUtils::HandleNextScenarioScene(args.LevelIndex, args.ScenarioData()), "harbour 3");
    EXPECT_EQ(args.LevelIndex, 3);
}

TEST_F(ScenarioFlowTest, TheLastLevelClearsTheCutsceneAndIsPlayedAgain) {
    ScenarioArgs& args = Run(Scenario(3), 2);
    Object& level = NewObject("level");
    level.Add<ScenarioUIController>();
    // Set to true first, so that the clearing can be seen. The check below passes true as the
    // default, so a false there was really stored and is not just a missing key.
    SessionDataManager::SetBool("ShowCutscene", true);
    int sounded = 0;
    ScenarioUIController::OnCompleteSound.Add(this, [&] { ++sounded; });
    ScenarioUtils::CompleteLevel();
    EXPECT_FALSE(SessionDataManager::GetBool("ShowCutscene", true));
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(args.ScenarioData()));
    Frames(140, 0.02);  // 2.8 s: the finish sound is still playing out
    EXPECT_EQ(sounded, 0);
    // Brings the total to 160 frames, or 3.2 s. The sound therefore comes somewhere between 2.8 s
    // and 3.2 s after the completion.
    Frames(20, 0.02);
    EXPECT_EQ(sounded, 1);
    ScenarioUIController::OnCompleteSound.RemoveAll(this);
    // Index 2 is the last of three, so there is no "harbour 3" to go to and the same scene is
    // handed back.
    EXPECT_EQ(ScenarioUtils::HandleNextScenarioScene(args.LevelIndex, args.ScenarioData()), "harbour 2");
    EXPECT_EQ(args.LevelIndex, 2) << "after the last level the level index stays";
}

TEST_F(ScenarioFlowTest, ASkipThatCompletesTheLevelFinishesItOnce) {
    Run(Scenario(3), 0);
    Object& level = NewObject("level");
    level.Add<ScenarioUIController>();
    int sounded = 0;
    ScenarioUIController::OnCompleteSound.Add(this, [&] { ++sounded; });
    ScenarioUtils::CompleteLevel();  // what the skip does first
    // Both the completion and the skip click lead the controller to its finish. The second must
    // not start another one.
    FailScenarioPopUp::OnClickSkip.Raise();
    // Four seconds, well past the 3.2 s by which one finish has sounded, so a second sound would
    // have been counted too.
    Frames(200, 0.02);
    ScenarioUIController::OnCompleteSound.RemoveAll(this);
    EXPECT_EQ(sounded, 1);
}

TEST_F(ScenarioFlowTest, ACheckpointCompletesItsLevelOnceAndLightsItsConfetti) {
    ScenarioArgs& args = Run(Scenario(3), 0);
    Object& confetti = NewObject("confetti");
    // Starts switched off, so being active at the end can be put down to the checkpoint.
    confetti.SetActive(false);
    ScenarioCheckpoint& finish = NewObject("finish").Add<ScenarioCheckpoint>();
    finish._confettiParticles.push_back(&confetti);
    int entered = 0;
    ScenarioCheckpoint::OnEnterCheckpoint.Add(this, [&](ScenarioCheckpoint&) { ++entered; });
    finish.CompleteLevel();
    // The checkpoint remembers that it has been passed: the event is not raised again and the
    // progress stays at 1 instead of going to 2.
    finish.CompleteLevel();  // a second car through the line
    ScenarioCheckpoint::OnEnterCheckpoint.RemoveAll(this);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(confetti.ActiveSelf());
    EXPECT_EQ(args.GetProgress(), 1);
}

TEST_F(ScenarioFlowTest, TheLevelCaptionNamesTheLevelAndOneOfItsPhrasesAndShowsOnce) {
    auto data = Scenario(3);
    // The caption takes a level index from zero and shows it plus one, capped at the level count:
    // 0 reads 1, and 7 in a run of three reads 3. The search covers just the number and the line
    // break, because the phrase after them is one of several.
    std::string caption = ScenarioProgressController::LevelCaption(0, *data);
    EXPECT_NE(caption.find(" 1 \n "), std::string::npos) << caption;
    EXPECT_NE(ScenarioProgressController::LevelCaption(7, *data).find(" 3 \n "), std::string::npos)
        << "the number stops at the level count";

    Object& view = NewObject("caption");
    view.Add<RectTransform>();
    Text& words = NewObject("words", &view).Add<Text>();
    // The caption starts hidden, so Show has to switch its root on. The second Show finds it
    // already used and leaves the first text in place.
    view.SetActive(false);
    ScenarioLevelTextView& shown = view.Add<ScenarioLevelTextView>();
    shown._textRoot = &view;
    shown._text = words;
    shown.Show("Level 1 \n Go");
    shown.Show("Level 2 \n Again");
    EXPECT_EQ(words.text, "Level 1 \n Go");
    EXPECT_TRUE(view.ActiveSelf());
}
