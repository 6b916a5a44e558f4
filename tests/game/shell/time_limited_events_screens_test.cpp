// The time-limited events' screens: the cards and their countdowns, the prestart screen's event car, the debug skip,
// and the level-order changers of the event scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/level/config.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/entry/accident_scenario_entry_point.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/events/event_stage_clock.h"
#include "game/shell/events/event_texts.h"
#include "game/shell/events/levels_order_changers.h"
#include "game/shell/events/time_limeted_events_prestart_screen.h"
#include "game/shell/events/time_limited_events_debug_skip_button.h"
#include "game/shell/events/time_limited_events_environment_scenario_entry_point.h"
#include "game/shell/events/time_limited_events_window.h"
#include "game/shell/events/tle_button_disabler_from_remote.h"
#include "game/shell/save/player_progress.h"
#include "support/engine_test.h"
#include "support/save_game.h"

using namespace engine;
using namespace std::chrono;
using testing_support::ExpectErrors;

namespace {
constexpr hours kDay{24};
// Midnight UTC on 1 March 2030, the start of the event rotation in these tests. The fixture's `At`
// counts from here, so `kDay * 2` is the beginning of the rotation's third day.
const sys_days kAnchor = sys_days(year(2030) / 3 / 1);
// The two cars the fixture puts in its catalogue: the first is free, the second is unlocked by a
// rewarded ad.
constexpr int kFreeCar = 66, kRewardCar = 57;

std::shared_ptr<ScenarioData> Scenario(const std::string& name, int levels) {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = name;
    data->LocationAnalyticsName = name;
    // The number of scenes is the number of stages a card counts to: ten scenes and a progress of
    // 4 read "4/10 STAGE".
    for (int i = 0; i < levels; ++i) data->_scenes.push_back(name + " scene");
    return data;
}

/// A card as the menu's: a begin button and its texts, found by the view through its fields.
void BuildCard(Object& root) {
    // The tests look the children up by these names while the view uses its fields, so a renamed
    // child breaks the tests and not the view.
    auto text = [&](const char* name) -> Text& { return NewObject(name, &root).Add<Text>(); };
    Text& name = text("Name");
    Text& duration = text("Duration");
    Text& stage = text("Stage");
    Object& lock = NewObject("Lock", &root);
    Object& go = NewObject("Go", &root);
    Button& begin = NewObject("Begin", &root).Add<Button>();
    root.Add<TimeLimitedEventViewElement>([&](TimeLimitedEventViewElement& view) {
        view._levelNameText = name;
        view._durationText = duration;
        view._levelText = stage;
        view._lock = lock;
        view._goText = go;
        view._beginButton = begin;
    });
}

// Sets up a saved game, a two-car catalogue and a fixed rotation, and builds the events window on
// request. Tests move the clock with `At`, open the window and press the buttons on its cards.
class EventScreensTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        GameContext& context = testing_support::StartSaveGame();
        carsData& catalogue = context.Owner().Add<carsData>();
        // Any other car number is missing from the catalogue, which the test of a missing car
        // relies on.
        for (auto [id, type] : {std::pair{kFreeCar, CarUnlockType::Free}, {kRewardCar, CarUnlockType::RewardedAd}}) {
            auto car = std::make_shared<CarData>();
            car->ID = id;
            car->UnlockType = type;
            catalogue._carsData.push_back(car);
        }
        // Ties the rotation to the anchor. From there "OFF-ROAD" opens on day 2 and ends on day 4,
        // when "CRAZY DRIVER" follows, and the tests choose their times by this.
        TimeLimitedEventsData::SetRotationStartUtc(Save(), UtcInstant(kAnchor));
        At(kDay);  // "SURVIVAL RUN" open for a day more
        // The window gets a pointer to this template, so it is a member of the fixture and
        // outlives the windows made from it.
        card.path = "test/event card";
        card.build = BuildCard;
    }
    void TearDown() override {
        Clock::UseSystem();
        framework::SceneLoaderBase::Reset();  // a started run asks for a scene switch that no test here plays
        DataFolderTest::TearDown();
    }
    static PlayerProgress& Save() { return GameContext::Instance->PlayerProgress(); }
    // Sets the absolute time, not a step forward: a second call counts from the anchor again.
    static void At(seconds sinceAnchor) { Clock::Set(time_point_cast<system_clock::duration>(kAnchor + sinceAnchor)); }

    /// The events window with its prestart screen, knowing the off-road and crash scenarios only.
    TimeLimitedEventsWindow& Window(bool withPrestart = true) {
        Object& prestartObject = NewObject("Prestart");
        // Hidden from the start, so a prestart screen found active was opened by a card.
        prestartObject.SetActive(false);
        Button& carButton = NewObject("Car", &prestartObject).Add<Button>();
        Text& carText = NewObject("CarText", &prestartObject).Add<Text>();
        prestart = &prestartObject.Add<TimeLimetedEventsPrestartScreen>([&](TimeLimetedEventsPrestartScreen& made) {
            if (withPrestart) made._eventCarOption._button = carButton;
            made._eventCarOption._carDescriptionText = carText;
        });
        Object& root = NewObject("Events");
        root.SetActive(false);
        Object& content = NewObject("Content", &root);
        return root.Add<TimeLimitedEventsWindow>([&](TimeLimitedEventsWindow& made) {
            // The save holds events for further scenarios too. Knowing just these two lets a test
            // see what happens to an event whose scenario the window lacks.
            made._scenarios = {offRoad, crazy};
            made._content = content;
            made._prefab = &card;
            made._prestartScreen = *prestart;
        });
    }
    // Keeps the order of the cards, so comparing with a list checks their order as well as their
    // names.
    std::vector<std::string> CardNames(const TimeLimitedEventsWindow& window) const {
        std::vector<std::string> names;
        for (const auto& element : window.Elements()) names.push_back(element->Event().EventName);
        return names;
    }

    Template card;
    TimeLimetedEventsPrestartScreen* prestart = nullptr;
    // The names have to match those of the saved events to the letter, since the window finds an
    // event's scenario by name.
    std::shared_ptr<ScenarioData> offRoad = Scenario("Michigan_OffRoad", 10);
    std::shared_ptr<ScenarioData> crazy = Scenario("Accident Scenario_Crazy Driver", 10);
};

}  // namespace

TEST(EventTexts, ACardCountsDownInDaysAndAClockAndCountsItsStages) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The days part appears from 24 hours on: 25 hours give "1 DAYS 01:00:00", 59 seconds just the
    // clock. A span below zero reads as zero, so a countdown that is slightly late shows no minus
    // sign.
    const Case cases[] = {{kDay + hours(2) + minutes(3) + seconds(4), "1 DAYS 02:03:04"},
                          {seconds(59), "00:00:59"},
                          {hours(25), "1 DAYS 01:00:00"},
                          {-seconds(5), "00:00:00"},
                          {3 * kDay, "3 DAYS 00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(EventTexts::SpanText(c.span), c.text);

    EventRotation::EventTimingInfo open{.IsActive = true, .TimeToEnd = hours(5)};
    EventRotation::EventTimingInfo shut{.IsClosed = true, .TimeToStart = seconds(59)};
    EXPECT_EQ(EventTexts::DurationText(false, open), "ENDS IN 05:00:00");
    EXPECT_EQ(EventTexts::DurationText(false, shut), "STARTS IN 00:00:59");
    // The first argument marks an event as coming soon and wins over the timing, although this one
    // has a start 59 seconds away.
    EXPECT_EQ(EventTexts::DurationText(true, shut), "COMING SOON");
    EXPECT_EQ(EventTexts::StageText(3, 10), "3/10 STAGE");
    // The stage is held between 0 and the total: 14 of 10 becomes 10, and -2 becomes 0.
    EXPECT_EQ(EventTexts::StageText(14, 10), "10/10 STAGE");
    EXPECT_EQ(EventTexts::StageText(-2, 10), "0/10 STAGE");
}

TEST_F(EventScreensTest, TheWindowShowsACardForEveryEventWhoseScenarioItKnows) {
    TimeLimitedEventsWindow& window = Window();
    // Written before the window opens, so the card finds the 4 when it is made.
    Save().RaceProgressData.GetRaceProgress("Michigan_OffRoad").Progress = 4;
    window.OpenWindow();
    // "SURVIVAL RUN" and "HEAVY DELIVERY" run scenarios the window does not know: each is left out, with a warning.
    EXPECT_EQ(CardNames(window), (std::vector<std::string>{"OFF-ROAD", "CRAZY DRIVER"}));
    ASSERT_EQ(testing_support::WarningLines().size(), 2u);
    EXPECT_NE(testing_support::WarningLines()[0].find("Scenario 'EndlesRace2Bots' was not found."), std::string::npos);

    TimeLimitedEventViewElement& offRoadCard = *window.Elements()[0];
    // Looks the text up at each call, so the same helper reads the card before and after it moves
    // on.
    auto text = [&](const char* name) { return offRoadCard.Owner().Find(name)->Get<Text>()->text; };
    EXPECT_EQ(text("Name"), "OFF-ROAD");
    // The clock stands on day 1 and this event opens on day 2.
    EXPECT_EQ(text("Duration"), "STARTS IN 1 DAYS 00:00:00");
    EXPECT_EQ(text("Stage"), "4/10 STAGE");
    EXPECT_TRUE(offRoadCard.IsClosed());
    EXPECT_FALSE(offRoadCard.Owner().Find("Begin")->Get<Button>()->interactable);
    EXPECT_TRUE(offRoadCard.Owner().Find("Lock")->ActiveSelf());
    EXPECT_FALSE(offRoadCard.Owner().Find("Go")->ActiveSelf());

    // A window left open moves the card on by itself, once a real second.
    At(kDay * 2 + seconds(10));
    Frames(1, 0.5);
    EXPECT_FALSE(offRoadCard.IsClosed());
    // Two days were left at the start of day 2. Taking off 10 seconds and the half-second frame
    // leaves 1 day 23:59:49.5, and the half is dropped.
    EXPECT_EQ(text("Duration"), "ENDS IN 1 DAYS 23:59:49");
    EXPECT_TRUE(offRoadCard.Owner().Find("Go")->ActiveSelf());
    EXPECT_TRUE(offRoadCard.Owner().Find("Begin")->Get<Button>()->interactable);
}

TEST_F(EventScreensTest, TheWindowStaysEmptyWhileTheEventsAreOffOrNoneRuns) {
    TimeLimitedEventsWindow& window = Window();
    Save().TimeLimitedEventsData.IsEnabled = false;
    window.OpenWindow();
    EXPECT_TRUE(window.Elements().empty());
    // Closed first, so the opening below builds its cards anew under the changed settings.
    window.CloseWindow();

    Save().TimeLimitedEventsData.IsEnabled = true;
    // With each event marked as coming soon none is running or next, and the window shows no cards
    // at all, not even closed ones.
    for (auto& event : Save().TimeLimitedEventsData.Events) event.comingSoon = true;
    window.OpenWindow();
    EXPECT_TRUE(window.Elements().empty());
}

TEST_F(EventScreensTest, BeginningAnOpenEventShowsItsCarAndAClosedOneDoesNothing) {
    TimeLimitedEventsWindow& window = Window();
    At(kDay * 2 + hours(1));  // "OFF-ROAD" runs
    window.OpenWindow();
    ASSERT_EQ(window.Elements().size(), 2u);
    // Cards follow the order of the events, so index 1 is "CRAZY DRIVER", which is still closed at
    // this time.
    Button& crazyBegin = *window.Elements()[1]->Owner().Find("Begin")->Get<Button>();
    // Raised directly, so it isn't the button's `interactable` that stops the press: the card's
    // own handler has to refuse it.
    crazyBegin.onClick.Raise();
    EXPECT_TRUE(window.Owner().ActiveSelf()) << "a closed event's card begins nothing";
    EXPECT_FALSE(prestart->Owner().ActiveSelf());

    window.Elements()[0]->Owner().Find("Begin")->Get<Button>()->onClick.Raise();
    EXPECT_FALSE(window.Owner().ActiveSelf());
    ASSERT_TRUE(prestart->Owner().ActiveSelf());
    ASSERT_NE(prestart->CurrentEvent(), nullptr);
    EXPECT_EQ(prestart->CurrentEvent()->EventName, "OFF-ROAD");
    // The text shows that this event's car is one to be unlocked by an ad, and not yet owned.
    EXPECT_EQ(prestart->Owner().Find("CarText")->Get<Text>()->text, "GET NOW <sprite=0>");
}

TEST_F(EventScreensTest, TheEventCarsButtonTellsWhatPressingItDoes) {
    const carsData& catalogue = *carsData::OfGame();
    const CarData& free = catalogue.GetCarData(kFreeCar);
    const CarData& reward = catalogue.GetCarData(kRewardCar);
    EXPECT_EQ(TimeLimetedEventsPrestartScreen::CarDescription(&free, {}), "PLAY");
    // The same car reads "PLAY" on the next line, where it is among the unlocked ones. A free car
    // needs no entry there, and no car at all gives an empty text.
    EXPECT_EQ(TimeLimetedEventsPrestartScreen::CarDescription(&reward, {}), "GET NOW <sprite=0>");
    EXPECT_EQ(TimeLimetedEventsPrestartScreen::CarDescription(&reward, {kRewardCar}), "PLAY");
    EXPECT_EQ(TimeLimetedEventsPrestartScreen::CarDescription(nullptr, {}), "");
}

TEST_F(EventScreensTest, ChoosingTheCarStartsWithADrivableOneAndWarnsOfAMissingOrAdlessOne) {
    Window();
    std::vector<std::pair<int, CarSelectedType>> chosen;
    prestart->OnCarSelected.Add(static_cast<Tracked*>(nullptr), &chosen,
                                [&](int car, CarSelectedType kind) { chosen.emplace_back(car, kind); });
    // A copy, so changing the recommended car below leaves the saved event as it was.
    TimeLimitedEventsData::EventData event = Save().TimeLimitedEventsData.Events[2];  // "CRAZY DRIVER", car 66
    prestart->Show(event, crazy);
    prestart->ChooseCar();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::pair(kFreeCar, CarSelectedType::unlocked));

    event.RecomendedCarID = 12;  // the catalogue lacks it: the option is hidden and a press only warns
    prestart->Show(event, crazy);
    EXPECT_FALSE(prestart->Owner().Find("Car")->ActiveSelf());
    prestart->ChooseCar();
    event.RecomendedCarID = kRewardCar;  // locked, and no ad service runs here
    prestart->Show(event, crazy);
    prestart->ChooseCar();
    // Still the one choice from the free car: neither of the two later presses started anything.
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(prestart->IsWaitingForReward());
    const auto& warnings = testing_support::WarningLines();
    // One warning for each failed press, in the order of the presses: first the missing car, then
    // the ad.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Car '12' was not found."), std::string::npos);
    EXPECT_NE(warnings[1].find("Rewarded ad is not ready."), std::string::npos);
    // Without an ad the rewarded car must not find its way into the unlocked ones. The check for
    // an empty list comes first because `back()` needs an element.
    EXPECT_TRUE(Save().UnlockedCars.empty() || Save().UnlockedCars.back() != kRewardCar);
}

TEST_F(EventScreensTest, TheDebugSkipEndsTheRunningEventAndShowsTheNextOpen) {
    TimeLimitedEventsWindow& window = Window();
    // Sits on the window's own object, and with no field set it has to find the window from there.
    TimeLimitedEventsDebugSkipButton& skip = window.Owner().Add<TimeLimitedEventsDebugSkipButton>();
    window.OpenWindow();
    ASSERT_TRUE(window.Elements()[0]->IsClosed()) << "OFF-ROAD waits a day";
    EXPECT_TRUE(skip.Skip());
    // The cards are asked for again after the skip and not kept from before, as the skip may have
    // built new ones.
    ASSERT_EQ(window.Elements().size(), 2u);
    EXPECT_FALSE(window.Elements()[0]->IsClosed()) << "after the skip OFF-ROAD runs";
    // The clock hasn't moved, so the skip shifted the rotation itself: the event starts at this
    // very moment and has its full two days ahead.
    EXPECT_EQ(window.Elements()[0]->Owner().Find("Duration")->Get<Text>()->text, "ENDS IN 2 DAYS 00:00:00");
}

TEST_F(EventScreensTest, TheMenusEventsButtonGoesWhileTheEventsAreOff) {
    Object& on = NewObject("Events button");
    on.Add<TLEButtonDisablerFromRemote>();
    EXPECT_TRUE(on.ActiveSelf());
    // Switched off before the second button is made, since the component decides as it is added.
    Save().TimeLimitedEventsData.IsEnabled = false;
    Object& off = NewObject("Events button");
    off.Add<TLEButtonDisablerFromRemote>();
    EXPECT_FALSE(off.ActiveSelf());
}

TEST_F(EventScreensTest, AnEventScenePlaysTheLevelItsOrderNamesAndFallsBackToLevelZero) {
    Object& scene = NewObject("Off-road");
    ScenarioContentSwitcher& switcher = scene.Add<ScenarioContentSwitcher>([&](ScenarioContentSwitcher& made) {
        made._spawnPoint = NewObject("Spawn");
        // Levels 0 to 9 exist in this scene. That range decides below which entries of an order
        // can be played.
        for (int level = 0; level < 10; ++level)
            made._spawnPointPositions.push_back({level, &NewObject("Start " + std::to_string(level)), {}});
    });
    OffRoadLevelsOrderChanger& changer =
        scene.Add<OffRoadLevelsOrderChanger>([&](auto& made) { made._scenarioContentSwitcher = switcher; });
    // A reference into the save, so the edits below reach the changer without another step. It is
    // void once `Events.clear()` runs, and isn't used after that.
    std::vector<int>& order = Save().TimeLimitedEventsData.Events[1].LevelsOrder;  // {0, 8, 3, 5, 2, 6, 1, 7, 4, 9}
    EXPECT_EQ(changer.GetRemoteLevelIndex(1), 8);
    EXPECT_EQ(changer.GetRemoteLevelIndex(9), 9);

    ExpectErrors(5);
    order = {0, 1, 2};
    // The order has three entries and none for 7, but the scene holds a level 7, so the run keeps
    // it.
    EXPECT_EQ(changer.GetRemoteLevelIndex(7), 7) << "beyond a short order the run's own level plays";
    order = {0, -4, 40};
    // A bad entry is treated differently from a missing one: level 1 exists in the scene, and
    // still the answer is 0, not the run's own level.
    EXPECT_EQ(changer.GetRemoteLevelIndex(1), 0) << "an entry below zero";
    EXPECT_EQ(changer.GetRemoteLevelIndex(2), 0) << "an entry the scene holds no level for";
    order = {0, 8};
    // Here the fallback to the run's own level fails as well, since the scene ends at 9, and 0 is
    // what remains.
    EXPECT_EQ(changer.GetRemoteLevelIndex(12), 0) << "beyond the order and the scene";
    order.clear();
    EXPECT_EQ(changer.GetRemoteLevelIndex(3), 3) << "no order keeps the level";
    Save().TimeLimitedEventsData.Events.clear();
    EXPECT_EQ(changer.GetRemoteLevelIndex(3), 3) << "no such event keeps the level";
}

TEST_F(EventScreensTest, TheEventsPartOfASceneWakesOnlyInAnEventRun) {
    // Builds a whole event scene for one combination of run and session, plays one frame, and
    // returns whether the event's content woke and which level was chosen.
    auto build = [&](bool eventRun, bool scenarioSession) {
        GameContext& context = *GameContext::Instance;
        context.SessionData.IsNowScenarioSession = scenarioSession;
        auto args = eventRun ? ScenarioArgs::Builder().WithScenarioData(offRoad).AsTimeLimitedEvent().Build()
                             : ScenarioArgs::Builder().WithScenarioData(offRoad).Build();
        // The run asks for level 1, which the off-road order turns into 8. A result of 8 therefore
        // proves that the order was used.
        args->LevelIndex = 1;
        context.SessionData.ScenarioArgs = args;
        Object& container = NewObject("Event content");
        // Asleep at first, so finding it active means that the entry point woke it.
        container.SetActive(false);
        Object& root = NewObject("Environment");
        ScenarioContentSwitcher& switcher = root.Add<ScenarioContentSwitcher>([&](ScenarioContentSwitcher& made) {
            made._spawnPoint = NewObject("Spawn");
            for (int level = 0; level < 10; ++level)
                made._spawnPointPositions.push_back({level, &NewObject("Start"), {}});
        });
        auto& changer =
            root.Add<OffRoadLevelsOrderChanger>([&](auto& made) { made._scenarioContentSwitcher = switcher; });
        // Added last, because it is wired to the container and the changer made above.
        root.Add<TimeLimitedEventsEnvironmentScenarioEntryPoint>([&](auto& made) {
            made._timeLimetedEventScenarioContainer = container;
            made._levelsOrderChanger = changer;
        });
        // The entry point does its work when the frame runs, so the results are read after it.
        Frames(1, 0.02);
        return std::pair(container.ActiveSelf(), switcher.LevelIndex());
    };
    EXPECT_EQ(build(true, true), std::pair(true, 8));
    // The level is 0 and not the run's 1: outside an event this entry point leaves the switcher
    // untouched.
    EXPECT_EQ(build(false, true), std::pair(false, 0));
    EXPECT_EQ(build(true, false), std::pair(false, 0));
}

TEST_F(EventScreensTest, TheChosenCarStartsTheEventsScenarioAsAnEventRun) {
    TimeLimitedEventsWindow& window = Window();
    At(kDay * 4 + hours(1));  // "CRAZY DRIVER" runs
    // A car other than the event's, so that finding 66 afterwards shows a real change.
    config::curcar = 24;
    // The saved progress picks the stage: 3 here becomes the run's `LevelIndex` of 3.
    Save().RaceProgressData.GetRaceProgress(crazy->ScenarioName).Progress = 3;
    window.OpenWindow();
    window.Elements()[1]->Owner().Find("Begin")->Get<Button>()->onClick.Raise();
    ASSERT_TRUE(prestart->Owner().ActiveSelf());
    prestart->Owner().Find("Car")->Get<Button>()->onClick.Raise();

    const ScenarioArgs* run = ScenarioUtils::CurrentRun();
    ASSERT_NE(run, nullptr);
    // Compares addresses: the run must use the very scenario the window was given, not another
    // with the same name.
    EXPECT_EQ(&run->ScenarioData(), crazy.get());
    EXPECT_TRUE(run->TimeLimitedEvent());
    EXPECT_EQ(run->PlayerCarOverride(), kFreeCar);
    EXPECT_EQ(run->LevelIndex, 3);
    EXPECT_EQ(config::curcar, kFreeCar) << "an event run drives the event's car whatever the spawn rule";
    EXPECT_FALSE(prestart->Owner().ActiveSelf());
    EXPECT_EQ(prestart->CurrentEvent(), nullptr);
    EXPECT_FALSE(window.Owner().ActiveSelf());
}

TEST_F(EventScreensTest, TheAccidentSceneTakesItsEventsOrderAndTheRemappedLevelsFlight) {
    // Slots 1 and 6 are swapped and the rest stay in place, so the run's level 1 plays level 6.
    Save().TimeLimitedEventsData.Events[2].LevelsOrder = {0, 6, 2, 3, 4, 5, 1, 7, 8, 9};
    // Builds the accident scene with flights for levels 1 and 6, plays one frame, and returns the
    // chosen level, both flights' numbers and whether the second flight is passed over.
    auto start = [&](bool eventRun) {
        auto args = eventRun ? ScenarioArgs::Builder().WithScenarioData(crazy).AsTimeLimitedEvent().Build()
                             : ScenarioArgs::Builder().WithScenarioData(crazy).Build();
        args->LevelIndex = 1;
        GameContext::Instance->SessionData.ScenarioArgs = args;
        Object& root = NewObject("Accident");
        ScenarioContentSwitcher& switcher = root.Add<ScenarioContentSwitcher>([&](ScenarioContentSwitcher& made) {
            made._spawnPoint = NewObject("Spawn");
            for (int level = 0; level < 10; ++level)
                made._spawnPointPositions.push_back({level, &NewObject("Start"), {}});
        });
        std::vector<CutsceneScenarioCamera*> rigs;
        for (int level : {1, 6}) {
            Object& rig = NewObject("Rig " + std::to_string(level));
            rig.SetActive(false);
            rigs.push_back(&rig.Add<CutsceneScenarioCamera>([&](auto& made) { made._levelNumber = level; }));
        }
        auto& changer = root.Add<RuzazAzadozLevelsOrderChanger>([&](auto& made) {
            made._scenarioContentSwitcher = switcher;
            for (CutsceneScenarioCamera* rig : rigs) made._cutsceneCameras.emplace_back(rig);
        });
        root.Add<AccidentScenarioEntryPoint>([&](AccidentScenarioEntryPoint& made) {
            made._scenarioContentSwitcher = switcher;
            made._ruzazAzadozLevelsOrderChanger = changer;
        });
        Frames(1, 0.02);
        return std::tuple(switcher.LevelIndex(), rigs[0]->LevelNumber(), rigs[1]->LevelNumber(),
                          rigs[1]->_skipCutScene);
    };
    // The run's second level plays the event's level 6, whose flight now answers to the run's level, passed over.
    EXPECT_EQ(start(true), std::tuple(6, -1, 1, true));
    EXPECT_EQ(start(false), std::tuple(1, 1, 6, false)) << "outside an event the scene keeps its own order";
}

TEST_F(EventScreensTest, AStageNotFinishedInTimeShowsTheDefeatAndStartsAgain) {
    Object& results = NewObject("results");
    results.SetActive(false);
    // The banner lies inside the results frame and both start hidden, so it counts as active in
    // the hierarchy only when the clock shows the two of them.
    Object& defeat = NewObject("defeat", &results);
    defeat.SetActive(false);
    Object& root = NewObject("stage");
    ScenarioContentSwitcher& switcher = root.Add<ScenarioContentSwitcher>([&](ScenarioContentSwitcher& made) {
        made._spawnPoint = NewObject("Spawn");
        for (int level = 0; level < 3; ++level) made._spawnPointPositions.push_back({level, &NewObject("Start"), {}});
    });
    TimerPlaytime& timer = root.Add<TimerPlaytime>();
    EventStageClock& clock = root.Add<EventStageClock>([&](EventStageClock& made) {
        // Limits for stages 0 and 1. The scene has a third level without one, which the last check
        // uses.
        made._stageSeconds = {30, 40};
        made._timer = timer;
        made._switcher = switcher;
        made._resultsFrame = results;
        made._defeatBanner = defeat;
    });
    // Called once the clock is wired, because choosing the level is what starts the timer, here
    // with the 40 seconds of stage 1.
    switcher.Initialize(1);
    EXPECT_TRUE(timer.Active());
    EXPECT_EQ(timer.TargetTime(), 40);
    Frames(199, 0.2);  // 39.8 s
    EXPECT_FALSE(defeat.ActiveInHierarchy());
    // Two more frames bring the total to 40.2 s, just past the limit.
    Frames(2, 0.2);
    EXPECT_TRUE(clock.Losing());
    EXPECT_TRUE(defeat.ActiveInHierarchy());
    EXPECT_FALSE(timer.Active()) << "no clock runs while the defeat shows";
    // 2.2 s more are enough for the defeat to be shown and put away again.
    Frames(11, 0.2);
    EXPECT_FALSE(clock.Losing());
    EXPECT_FALSE(results.ActiveSelf());
    EXPECT_TRUE(timer.Active()) << "the stage starts again";
    // Close to zero, so the stage got a new count and didn't carry on from the 40 seconds already
    // spent.
    EXPECT_LT(timer.CurrentTime(), 0.5f);

    GameContext::Instance->SessionData.IsScenarioLevelCompleted = true;  // won: the clock no longer loses it
    // 42 s, longer than the limit of 40, so an unfinished stage would have been lost by now.
    Frames(210, 0.2);
    EXPECT_FALSE(defeat.ActiveInHierarchy());
    EXPECT_FALSE(clock.Losing());

    ExpectErrors(1);
    // The table ends at index 1. Asking for stage 2 gives its last entry, 40, and logs the one
    // error expected above.
    EXPECT_EQ(clock.StageSeconds(2), 40) << "a level beyond the table keeps the last limit";
}
