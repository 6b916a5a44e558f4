/*
 * Sends game events through the real analytics into a local back end and reads them back from the
 * JSON-lines file it writes. SetUp connects the back end first and then builds a GameContext with
 * the progress and rating services, whose counters the events read and advance. The tests compare
 * parameters by position, so the order in which an event lists them is part of what is checked.
 * The analytics classes hold static state, which is reset around each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "framework/framework_test.h"
#include "game/services/analytics_backend.h"
#include "game/services/analytics_manager.h"
#include "game/services/first_session/send_first_session_event_on_dropdown.h"
#include "game/services/first_session/send_first_session_event_on_slider.h"
#include "game/services/game_analytics.h"
#include "game/services/json_lines.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

using nlohmann::json;

constexpr int kCatalogueSize = 82;

class LevelStartAnalyticsTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        // The static state outlives a test, so numbering such as the level start ID would
        // otherwise run on from the test before.
        GameAnalytics::Reset();
        local = std::make_unique<backend::LocalMobileBackend>(backend::LocalBackendSettings{}, ownFolder);
        // The back end is only lent as a raw pointer; the fixture owns it and must keep it alive
        // until AnalyticsBackend::Reset.
        AnalyticsBackend::SetBackend(local.get());
        AnalyticsBackend::Subscribe();
        backend::BackendDependencies::Check(true);
        Frames(1, 0.02);
        engine::Object& shell = engine::NewObject(GameContext::kObjectName);
        GameContext& context = shell.Add<GameContext>();
        // The progress service comes before everything that reads PlayerProgress(), and the rating
        // service last, since it is initialised from the progress data and the progress service.
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        context.PlayerProgressService->Initialize(kCatalogueSize);
        // First session events are sent only while this count is 0; a test below sets it to 1 to
        // stop them.
        context.PlayerProgress().SessionsCounter.Count = 0;  // the first run
        context.RateUsService = shell.Add<RateUsService>();
        context.RateUsService->Initialize(context.PlayerProgress().RateUsProgressData, context.SessionData.RateUsData,
                                          context.PlayerProgressService);
        // Points into the context's own progress, so tests see the counters the analytics change
        // and can alter them in place.
        progress = &context.PlayerProgress();
    }
    void TearDown() override {
        GameAnalytics::Reset();
        // Runs while local still exists, so the analytics let go of the back end before it is
        // destroyed with the fixture.
        AnalyticsBackend::Reset();
        AnalyticsManager::Reset();
        backend::BackendDependencies::Reset();
        FrameworkTest::TearDown();
    }
    // Reads the whole file anew on every call and returns the parameter lists of the matching
    // events in the order they were sent. With no file yet the result is empty, which tests use to
    // show that nothing was sent.
    std::vector<json> Events(const std::string& name) const {
        std::vector<json> found;
        for (const json& line : testing_support::ReadJsonLines(local->AnalyticsFile().Path()))
            if (line.at("event") == name) found.push_back(line.at("parameters"));
        return found;
    }
    // Keeps the order of the parameters, so comparing the result checks order as well as names.
    static std::vector<std::string> Names(const json& parameters) {
        std::vector<std::string> names;
        for (const json& parameter : parameters) names.push_back(parameter.at("name"));
        return names;
    }
    std::unique_ptr<backend::LocalMobileBackend> local;
    PlayerProgress* progress = nullptr;
};

TEST_F(LevelStartAnalyticsTest, ThreeStartsCountOneTwoThreeAndAdvanceTheSavedRaces) {
    CarData car;
    car.name = "Tester";
    GameAnalytics::SetCurrentCar(&car);
    // Taken before the first start, because the saved totals are checked by how far they move and
    // not by their absolute value.
    const int racesBefore = progress->SessionsCounter.TotalRacesCount;
    const int ratingBefore = progress->RateUsProgressData.LevelStartTriggerCount;
    for (const char* map : {"one utah", "one city", "one gridmap"})
        LevelsAnalytics::SendLevelEvent(LevelsAnalytics::FREE_DRIVE_MODE, LevelsAnalytics::LocationOf(map), "");
    const std::vector<json> starts = Events("Level_Start");
    ASSERT_EQ(starts.size(), 3u);
    // The first letter of the car parameter's name is the Cyrillic U+0421, not a Latin C. A name
    // typed with a Latin C looks the same but does not match.
    EXPECT_EQ(Names(starts[0]), (std::vector<std::string>{"ID", "TotalSessionNumber", "Mode", "Location", "Road",
                                                          "\u0421ar_Name", "Time"}));
    for (int i = 0; i < 3; ++i) {
        // The ID counts from 1 after the reset, while the total goes on from the saved races: with
        // 0 races before, the second start carries 2 and 2; with 10 before, 2 and 12.
        EXPECT_EQ(starts[i][0].at("integer"), i + 1);
        EXPECT_EQ(starts[i][1].at("integer"), racesBefore + i + 1);
    }
    EXPECT_EQ(starts[1][3].at("text"), "city");
    EXPECT_EQ(starts[0][5].at("text").get<std::string>().back(), '\'') << "a car without a year ends in the mark";
    EXPECT_EQ(progress->SessionsCounter.TotalRacesCount, racesBefore + 3);
    EXPECT_EQ(progress->RateUsProgressData.LevelStartTriggerCount, ratingBefore + 3) << "each start tells the rating";
}

TEST_F(LevelStartAnalyticsTest, MissionEventsNameTheMapTheKindTheNumberAndTheCarAndTheEndItsResult) {
    CarData car;
    car.name = "Tester";
    GameAnalytics::SetCurrentCar(&car);
    using Kind = GameAnalytics::MissionType;
    struct Case {
        const char* scene;
        Kind kind;
        const char* location;
        const char* type;
    };
    // A map without a location of its own and a kind outside the two named ones are both reported
    // as the text "null", not as a JSON null or a missing parameter.
    const Case cases[] = {{"one utah", Kind::Rally, "utah", "rally"},
                          {"one michigan", Kind::Jump, "michigan", "jump"},
                          {"one gridmap", Kind::Rally, "null", "rally"},
                          {"one utah", static_cast<Kind>(2), "utah", "null"}};
    for (const char* scene : {"one utah", "one michigan", "one gridmap"})
        engine::Scenes::Register(scene, [](engine::Scene&) {});
    int id = 0;
    for (const Case& c : cases) {
        // The mission events take no map, so the location comes from the active scene and the
        // scene has to be loaded before they are sent.
        engine::Scenes::Load(c.scene);
        GameAnalytics::SendMissionStartEvent(c.kind, ++id);
        // Odd ids succeed. The ids run from 1 and the cases from 0, so case 0 has id 1 and expects
        // "True", case 1 has id 2 and expects "False".
        GameAnalytics::SendMissionFinishEvent(c.kind, id, id % 2 == 1);
    }
    const std::vector<json> starts = Events("Mission_Start"), ends = Events("Mission_Finish");
    ASSERT_EQ(starts.size(), std::size(cases));
    ASSERT_EQ(ends.size(), std::size(cases));
    EXPECT_EQ(Names(starts[0]), (std::vector<std::string>{"Location", "Type", "id", "\u0421ar_Name"}));
    EXPECT_EQ(Names(ends[0]), (std::vector<std::string>{"Location", "Type", "id", "\u0421ar_Name", "Result"}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (const json& sent : {starts[i], ends[i]}) {
            EXPECT_EQ(sent[0].at("text"), cases[i].location) << cases[i].scene;
            EXPECT_EQ(sent[1].at("text"), cases[i].type) << cases[i].scene;
            EXPECT_EQ(sent[2].at("integer"), static_cast<int>(i) + 1);
        }
        EXPECT_EQ(ends[i][4].at("text"), i % 2 == 0 ? "True" : "False");
    }
}

TEST_F(LevelStartAnalyticsTest, FirstSessionEventsStopForGoodAtTheFirstDrive) {
    GameAnalytics::SendFirstSessionEvent("Freeroam");
    GameAnalytics::SendFirstSessionEvent("GridMap");
    // From here on the session counts as reached, so "Settings" leaves no line and two events
    // remain.
    GameAnalytics::MarkFirstSessionReached();
    GameAnalytics::SendFirstSessionEvent("Settings");
    std::vector<json> sent = Events("FirstSessionEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0].at("text"), "Freeroam");
    // The second parameter numbers the first session events from 0.
    EXPECT_EQ(sent[0][1].at("integer"), 0);
    EXPECT_EQ(sent[1][1].at("integer"), 1);

    // Lifts the mark again, so that the run count alone is left to hold the event back.
    progress->FirstSessionEventsData.IsFirstSessionReached = false;
    progress->SessionsCounter.Count = 1;  // a later run
    GameAnalytics::SendFirstSessionEvent("Freeroam");
    EXPECT_EQ(Events("FirstSessionEvent").size(), 2u);
}

TEST_F(LevelStartAnalyticsTest, FirstSessionSlidersTellTheirReleaseAndDropdownsTheirTapsAndChosenOptions) {
    engine::Object& canvas = engine::NewObject("canvas");
    canvas.Add<engine::RectTransform>();
    canvas.Add<engine::Canvas>();
    engine::Object& shadows = engine::NewObject("Shadows", &canvas);
    shadows.Add<engine::RectTransform>();
    engine::Dropdown& dropdown = shadows.Add<engine::Dropdown>();
    dropdown.options = {"Off", "Low", "High"};
    shadows.Add<SendFirstSessionEventOnDropdown>([&](SendFirstSessionEventOnDropdown& made) {
        made._dropdown = dropdown;
        made._dropdownClickActionName = "Shadows";
        // The numbers differ from the positions on purpose. Choosing value 1 must report the
        // second entry, "shadows_low", though its number is 7; a lookup by number would find
        // "shadows_high".
        made._dropdownOptions = {{0, "shadows_off"}, {7, "shadows_low"}, {1, "shadows_high"}};
    });
    engine::Object& volume = engine::NewObject("Volume", &canvas);
    engine::Slider& slider = volume.Add<engine::Slider>();
    volume.Add<SendFirstSessionEventOnSlider>([&](SendFirstSessionEventOnSlider& made) {
        made._slider = slider;
        made._actionName = "Volume";
    });

    // The click itself reports the dropdown's own action, before any option is chosen.
    dropdown.onClick();
    dropdown.Show();
    dropdown.SetValue(1);  // chosen from the open list: the second entry, whatever its index says
    dropdown.Hide();
    dropdown.SetValue(2);  // set from code with the list closed: no action
    // Moving the slider reports nothing; only the release does, so a drag gives one event however
    // many values it passes.
    slider.SetValue(0.3f);
    slider.onRelease();
    std::vector<std::string> actions;
    for (const json& sent : Events("FirstSessionEvent")) actions.push_back(sent[0].at("text"));
    EXPECT_EQ(actions, (std::vector<std::string>{"Shadows", "shadows_low", "Volume"}));
}

TEST_F(LevelStartAnalyticsTest, OnlyTheMainMenuTellsTheFirstSessionItOpened) {
    engine::NewObject("pause menu").Add<menuController>();
    EXPECT_TRUE(Events("FirstSessionEvent").empty()) << "the pause menu is no first look at the game";
    // The flag is set in Add's callback because the event is expected right after Add, with no
    // frame in between to set it later.
    engine::NewObject("main menu").Add<menuController>([](menuController& made) { made.ingameMenu = true; });
    std::vector<json> sent = Events("FirstSessionEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].at("text"), "MainMenuOpen");
}

}  // namespace
