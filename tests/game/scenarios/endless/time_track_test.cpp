// The endless road against the clock: each level's distance and time, the countdown and its hurry, the bonuses and
// their marks on the progress bar, and the bar itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "endless_level_rig.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/views/bounce_attention.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/endless_road_progress_bar.h"
#include "game/scenarios/endless/endless_road_scenario_content_switcher.h"
#include "game/scenarios/endless/time_bonus.h"
#include "game/scenarios/endless/time_bonus_spawner.h"
#include "game/scenarios/endless/time_track_controller.h"
#include "game/scenarios/endless/views/straight_race_progress_bar.h"
#include "game/scenarios/endless/views/time_track_scenario_view.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

/// A run of three levels at its second (the rig's), with the scene's switcher of five contents.
class TimeTrackTest : public testing_support::EndlessLevelTest {
protected:
    void SetUp() override {
        EndlessLevelTest::SetUp();
        SavedRoads().clear();  // the shipped entries do not name the test's scene
        spawn = &engine::NewObject("level spawn");
        finish = &engine::NewObject("finish");
        // `Initalize` is not called here, so a test can first change an entry or the save.
        levels = &engine::NewObject("levels").Add<EndlessRoadScenarioContentSwitcher>(
            [&](EndlessRoadScenarioContentSwitcher& s) {
                s._scenarioData = scenario;
                // Content i gets distance 100 * (i + 1) and time 20 + i, so the run's level 1 has
                // 200 and 21.
                for (int i = 0; i < 5; ++i)
                    s._endlessRoadScenarioContents.push_back(
                        {._level = i, ._distance = 100.0f * (i + 1), ._time = 20.0f + i});
                s._finish = finish;
                s._spawnPoint = spawn;
            });
    }
    // A reference into the live progress, not a copy: what a test pushes here is what the switcher
    // reads on `Initalize`.
    static std::deque<StraightScenarioSettingsData::Settings>& SavedRoads() {
        return GameContext::Instance->PlayerProgress().StraightScenarioSettingsData.SettingsData;
    }
    static void AtLevel(int index) { GameContext::Instance->SessionData.ScenarioArgs->LevelIndex = index; }

    /// The HUD's clock, its hurry panel and its bounce.
    TimeTrackScenarioView& ClockView() {
        // Tests call this before the controller's `Initialize`, which has to show the panel
        // entered in the holder. The panel, its hurry part and the bounce all start off, so a test
        // can tell that the controller switched them on.
        Object& panel = engine::NewObject("time track", hud);
        panel.Add<engine::RectTransform>();
        Object& root = engine::NewObject("time root", &panel);
        root.Add<engine::RectTransform>();
        Object& hurry = engine::NewObject("hurry up", &panel);
        hurry.Add<engine::RectTransform>();
        hurry.SetActive(false);
        engine::Text& text = root.Add<engine::Text>();
        BounceAttention& bounce = root.Add<BounceAttention>();
        bounce.SetEnabled(false);
        TimeTrackScenarioView& view = panel.Add<TimeTrackScenarioView>([&](TimeTrackScenarioView& v) {
            v.TimeRoot = &root;
            v.HurryUpPanel = &hurry;
            v.TimeText = text;
            v.TimerBounceAttention = bounce;
        });
        panel.SetActive(false);
        GameplayUiHolder::Instance->TimeTrackScenarioView = &panel;
        return view;
    }
    TimeTrackController& TrackClock() {
        // The 60 is replaced by the level's time: with 12 set for the level the clock reads
        // "12.0". The controller is returned before `Initialize` so that a test can change that
        // time first.
        TimerPlaytime& timer = Clock(60);
        return engine::NewObject("clock keeper").Add<TimeTrackController>([&](TimeTrackController& c) {
            c._endlessRoadScenarioContentSwitcher = levels;
            c._trackTimer = timer;
        });
    }

    Object* spawn = nullptr;
    Object* finish = nullptr;
    EndlessRoadScenarioContentSwitcher* levels = nullptr;
};

}  // namespace

// The run's index wraps around its three levels, 4 giving 4 - 3 = 1, and the negative one gives 0.
// The content then comes from that level: 1 has distance 100 * 2 = 200.
TEST_F(TimeTrackTest, TheRunsLevelPicksItsContentAndABadIndexPlaysTheFirstLevel) {
    struct Case {
        int runLevel;
        int level;
        float distance;
    };
    // Three scenes in the run: level 4 is the second scene's again.
    for (Case c : {Case{1, 1, 200}, Case{4, 1, 200}, Case{2, 2, 300}, Case{-3, 0, 100}}) {
        AtLevel(c.runLevel);
        EXPECT_EQ(levels->GetEndlessRoadScenarioContent().Distance(), c.distance) << c.runLevel;
        EXPECT_EQ(levels->LevelIndex(), c.level) << c.runLevel;
    }
    levels->_scenarioData = nullptr;
    EXPECT_EQ(levels->GetEndlessRoadScenarioContent().Level(), 0) << "no scenario: the first level";
    // Level 0 is still the one asked for, but its entry is gone, so the first remaining one, level
    // 1, steps in.
    levels->_endlessRoadScenarioContents.erase(levels->_endlessRoadScenarioContents.begin());
    EXPECT_EQ(levels->GetEndlessRoadScenarioContent().Level(), 1) << "no content for level 0: the first listed";
    // An empty list yields the values of a default-constructed content, so the caller still gets a
    // usable result.
    levels->_endlessRoadScenarioContents.clear();
    EXPECT_EQ(levels->GetEndlessRoadScenarioContent().Time(), EndlessRoadScenarioContent{}.Time());
}

TEST_F(TimeTrackTest, TheSavedTableOfTheSceneSetsDistancesAndTimesAndAShortOneLeavesTheRest) {
    // A name that merely begins with the scene's, entered first: a search by prefix would take its
    // distances of 9.
    StraightScenarioSettingsData::Settings other;
    other.Name = engine::Scenes::Active().Name() + " at night";
    other.Distance = {9, 9, 9, 9, 9};
    SavedRoads().push_back(other);
    StraightScenarioSettingsData::Settings own;
    own.Name = engine::Scenes::Active().Name();
    // Two times and three distances for five levels: entries past the end of a list keep the
    // switcher's own value, so level 2 has time 20 + 2 = 22 and level 4 distance 500. The -1
    // counts as a saved value and removes the finish.
    own.Time = {40, 41};
    own.Distance = {450, -1, 700};
    SavedRoads().push_back(own);
    levels->Initalize();
    const auto& contents = levels->_endlessRoadScenarioContents;
    EXPECT_EQ(contents[0].Distance(), 450);
    EXPECT_EQ(contents[1].Time(), 41);
    EXPECT_EQ(contents[2].Distance(), 700);
    EXPECT_EQ(contents[2].Time(), 22) << "no saved time for it: its own";
    EXPECT_EQ(contents[4].Distance(), 500);
    EXPECT_EQ(SavedRoads().back().Distance.size(), 3u) << "the save is left as it was";
    // The rig's run is at level 1: distance -1, no finish.
    EXPECT_FALSE(finish->ActiveSelf());
}

// City Rush's last level once had no finish in the shipped table, so that level could never be won: every shipped
// level has one now, and a table stored by that older game takes the shipped finish, the save left as it was.
TEST_F(TimeTrackTest, EveryShippedLevelHasAFinishAndAnOlderStoredTableTakesIt) {
    for (const auto& road : StraightScenarioSettingsData::DefaultSettings())
        for (float distance : road.Distance) EXPECT_GT(distance, 0) << road.Name;
    // Kept so that the test's scene can be made active again; `Initalize` looks the table up by
    // the active scene's name, so that has to be "EndlesCity" during the call.
    engine::Scene& test = engine::Scenes::Active();
    engine::Scenes::SetActive(engine::Scenes::CreateEmpty("EndlesCity"));
    StraightScenarioSettingsData::Settings stored = *StraightScenarioSettingsData{}.ForScene("EndlesCity");
    // Only the last distance differs from the shipped entry. For level 4 the shipped 3000 replaces
    // the -1, while the scene of the test above has no shipped entry and keeps its -1.
    stored.Distance.back() = -1;  // what the older game stored
    SavedRoads().push_back(stored);
    levels->Initalize();
    engine::Scenes::SetActive(test);
    EXPECT_EQ(levels->_endlessRoadScenarioContents[4].Distance(), 3000);
    EXPECT_EQ(levels->_endlessRoadScenarioContents[3].Distance(), 2500);
    EXPECT_EQ(SavedRoads().back().Distance.back(), -1) << "the save is left as it was";
}

TEST_F(TimeTrackTest, TheFinishLiesTheLevelsDistanceDownTheRoadFromTheSpawn) {
    // The finish keeps the spawn's x and y and lies at z 30 + 450 = 480.
    spawn->SetPosition({2, 0, 30});
    levels->_endlessRoadScenarioContents[1].SetDistance(450);
    levels->Initalize();
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_EQ(finish->Position(), Vec3(2, 0, 480));
}

TEST_F(TimeTrackTest, UnderTenSecondsTheClockTurnsYellowAndHurriesAndAtTheFinishItGoes) {
    TimeTrackScenarioView& view = ClockView();
    TimeTrackController& clock = TrackClock();
    levels->_endlessRoadScenarioContents[1].SetTime(12);
    clock.Initialize();
    Wait(0.04);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    // About 11.96 s are left, which rounds to 12.0.
    EXPECT_EQ(view.TimeText->text, "12.0");
    EXPECT_EQ(view.TimeText->color, TimeTrackController::kCalmColour);
    EXPECT_FALSE(view.HurryUpPanel->ActiveSelf());
    EXPECT_FALSE(view.TimerBounceAttention->Enabled());
    // After 2.14 s some 9.86 are left: under the ten-second limit, and shown as 09.9.
    Wait(2.1);
    EXPECT_EQ(view.TimeText->text, "09.9");
    EXPECT_EQ(view.TimeText->color, TimeTrackController::kHurryColour);
    EXPECT_TRUE(view.HurryUpPanel->ActiveSelf());
    EXPECT_TRUE(view.TimerBounceAttention->Enabled());
    ScenarioUIController::OnCrossFinish.Raise();
    Wait(0.5);
    EXPECT_TRUE(clock.PassedFinish());
    EXPECT_FALSE(view.HurryUpPanel->ActiveSelf());
    EXPECT_FALSE(view.TimeRoot->ActiveSelf());
    // With 0.5 s already waited, this passes the 9.86 s that were left, so a clock still running
    // would have reset the car.
    Wait(10);
    EXPECT_EQ(resets, 0) << "a stopped clock never runs out";
}

TEST_F(TimeTrackTest, AClockThatRunsOutRestartsTheLevelAndAReloadGivesTheLevelsTimeAgain) {
    ClockView();
    TimeTrackController& clock = TrackClock();
    levels->_endlessRoadScenarioContents[1].SetTime(1);
    clock.Initialize();
    // The target becomes 1 + 0.5 = 1.5 s. The -5 has to be ignored, or the clock would run out
    // before the check at 1.4 s; 1.6 s is then past the target.
    TimeTrackController::AddTime(0.5f);
    TimeTrackController::AddTime(-5);
    Wait(1.4);
    EXPECT_EQ(resets, 0);
    Wait(0.2);
    EXPECT_EQ(resets, 1);
    // Goes back to the level's own 1 s: the bonus half-second is not carried into the new run, and
    // the wait of 0.5 s leaves the timer running.
    clock.Reload();
    Wait(0.5);
    EXPECT_EQ(clock._trackTimer->TargetTime(), 1) << "the bonus time is the last run's";
    EXPECT_TRUE(clock._trackTimer->Active());
}

namespace {

/// A bonus the car drives through: a trigger box with its `TimeBonus`.
void BuildBonus(Object& root) {
    root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
    });
    root.Add<TimeBonus>();
}

void BuildMark(Object& root) {
    root.Add<engine::RectTransform>();
    engine::Image& image = root.Add<engine::Image>();
    root.Add<TimeBonusView>([&](TimeBonusView& v) { v._image = image; });
}

class TimeBonusTest : public TimeTrackTest {
protected:
    void SetUp() override {
        TimeTrackTest::SetUp();
        Object& panel = engine::NewObject("progress", hud);
        panel.Add<engine::RectTransform>();
        Object& carIcon = engine::NewObject("car icon", &panel);
        carIcon.Add<engine::RectTransform>();
        Object& fill = engine::NewObject("filler", &panel);
        fill.Add<engine::RectTransform>();
        engine::Image& filler = fill.Add<engine::Image>([](engine::Image& i) { i.type = engine::Image::Type::Filled; });
        Object& model = engine::Instantiate(mark, &panel);
        model.SetActive(false);
        bar = &panel.Add<StraightRaceProgressBar>([&](StraightRaceProgressBar& b) {
            b._car = carIcon.Get<engine::RectTransform>();
            // The icon travels 600 from end to end, so a share f of the road puts it at -300 + 600
            // * f; the marks of the bonuses use the same scale.
            b._carMinPosition = {-300, 0};
            b._carMaxPosition = {300, 0};
            b._filler = filler;
            b._timeBonusView = model.Get<TimeBonusView>();
        });
        panel.SetActive(false);
        GameplayUiHolder::Instance->StraightRaceProgressBar = &panel;
        pool = &engine::NewObject("pool").Add<ObjectPool>([&](ObjectPool& p) {
            // Four are enough: the 450 m stretch holds four, and the endless test lays its fourth
            // at 400.
            p._pools = {{"TimeBonus", &bonus, 4}};
        });
        start = &engine::NewObject("bonus start");
        end = &engine::NewObject("bonus end");
        end->SetPosition({0, 0, 450});
    }
    TimeBonusSpawner& Spawner(bool endless = false) {
        return engine::NewObject("bonuses").Add<TimeBonusSpawner>([&](TimeBonusSpawner& s) {
            s._pool = pool;
            s._startPoint = start;
            s._finishPoint = end;
            s._infinitySpawn = endless;
        });
    }
    static Vec3 At(const engine::Ref<TimeBonus>& bonus) { return bonus->Owner().Position(); }

    engine::Template bonus{"test/time bonus", BuildBonus};
    engine::Template mark{"test/bonus mark", BuildMark};
    StraightRaceProgressBar* bar = nullptr;
    ObjectPool* pool = nullptr;
    Object* start = nullptr;
    Object* end = nullptr;
};

}  // namespace

TEST(TimeBonusCount, BonusesFitBetweenTheEndsAndNoneLiesOnEither) {
    struct Case {
        float length;
        int bonuses;
    };
    // Bonuses lie at whole multiples of the spacing strictly between the ends: 501 has room for
    // 100 to 500, while at 500 the fifth would lie on the finish. A length of 0 gives -1, so a
    // caller has to take a count below one as none.
    for (Case c : {Case{450, 4}, Case{500, 4}, Case{501, 5}, Case{100, 0}, Case{50, 0}, Case{0, -1}})
        EXPECT_EQ(TimeBonusSpawner::BonusCount(c.length, 100), c.bonuses) << c.length;
    EXPECT_EQ(TimeBonusSpawner::BonusCount(450, 0), 0) << "no spacing, no bonuses";
}

TEST_F(TimeBonusTest, FourHundredAndFiftyMetresHoldFourBonusesEachMarkedWhereItLies) {
    TimeBonusSpawner& spawner = Spawner();
    spawner.Initialize();
    ASSERT_EQ(spawner.TimeBonuses().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        Vec3 at = At(spawner.TimeBonuses()[i]);
        EXPECT_EQ(at.z, 100.0f * (i + 1));
        // The bonus may lie in any of three lanes, so the test checks only that x is one of them.
        EXPECT_TRUE(at.x == -3 || at.x == 0 || at.x == 3) << at.x;
        TimeBonusView* view = spawner.TimeBonuses()[i]->_timeBonusView.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->Owner().ActiveSelf());
        // The first mark lies at -300 + 600 * (100 / 450), about -166.7. The floats are compared
        // exactly, so the order of the arithmetic matters.
        EXPECT_EQ(view->Owner().Get<engine::RectTransform>()->anchoredPosition.x,
                  -300 + 600 * (100.0f * (i + 1) / 450));
        EXPECT_EQ(view->_image->color, view->_default);
    }
}

TEST_F(TimeBonusTest, APickedUpBonusAddsTenSecondsAndIsMarkedTakenUntilTheRestart) {
    ClockView();
    TimeTrackController& clock = TrackClock();
    clock.Initialize();
    TimeBonusSpawner& spawner = Spawner();
    spawner.Initialize();
    TimeBonus& first = *spawner.TimeBonuses()[0];
    // The level's 21 s at this point, so the pick-up makes it 31.
    float target = clock._trackTimer->TargetTime();
    Car().SetPosition(At(spawner.TimeBonuses()[0]));
    Wait(0.1);
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(clock._trackTimer->TargetTime(), target + 10);
    EXPECT_EQ(first._timeBonusView->_image->color, first._timeBonusView->_collected);
    // The car leaves first, or the bonus brought back by `Reload` could be taken again at once.
    Car().SetPosition({0, 0, -50});
    spawner.Reload();
    Wait(0.1);
    EXPECT_TRUE(first.Owner().ActiveSelf());
    EXPECT_EQ(first._timeBonusView->_image->color, first._timeBonusView->_default);
}

// A road without end laid its next bonus only once the car came within 5 m of the last one in a straight line, so a
// car that passed a bonus two lanes away never saw another.
TEST_F(TimeBonusTest, WithoutEndTheNextBonusComesAsTheCarPassesTheLastInWhateverLane) {
    TimeBonusSpawner& spawner = Spawner(true);
    // With two lanes, -x is always the other one, 6 m across. The car 2 m short of the bonus is
    // then about 6.3 m away in a straight line, over the 5 m, but just 2 m along the road, so the
    // next bonus comes only if the distance along the road decides.
    spawner._lanes = {-3, 3};
    spawner.Initialize();
    EXPECT_TRUE(spawner.TimeBonuses().empty()) << "no fixed set, no marks";
    Wait(0.04);
    EXPECT_EQ(spawner._lastSpawnBonusPosition.z, 100) << "the car at the start is within 5 m of the first place";
    for (float z : {100.0f, 200.0f, 300.0f}) {
        float x = spawner._lastSpawnBonusPosition.x;
        Car().SetPosition({-x, 0, z - 2});  // across the road from it
        Wait(0.04);
        EXPECT_EQ(spawner._lastSpawnBonusPosition.z, z + 100) << z;
    }
}

TEST_F(TimeBonusTest, TheBarFollowsTheCarToTheFinishAndGoesOncePastIt) {
    // Spawn at z 0 and distance 400 put the finish at 400; a car at 100 is a quarter along, and
    // the icon stands at -300 + 600 * 0.25 = -150.
    levels->_endlessRoadScenarioContents[1].SetDistance(400);
    levels->Initalize();
    EndlessRoadProgressBar& progress =
        engine::NewObject("progress keeper").Add<EndlessRoadProgressBar>([&](EndlessRoadProgressBar& p) {
            p.contentSwitcher = levels;
            p._finish = finish;
        });
    progress.Initialize();
    EXPECT_TRUE(bar->Owner().ActiveSelf());
    Car().SetPosition({0, 0, 100});
    Wait(0.04);
    EXPECT_EQ(bar->_filler->fillAmount, 0.25f);
    EXPECT_EQ(bar->_car->anchoredPosition, Vec2(-150, 0));
    // One metre past the finish, which has to take the whole bar off and not just fill it.
    Car().SetPosition({0, 0, 401});
    Wait(0.04);
    EXPECT_FALSE(bar->Owner().ActiveSelf());
}

TEST_F(TimeBonusTest, ALevelWithoutAFinishShowsTheEndlessSignAndNoBar) {
    Object& endless = engine::NewObject("infinity", hud);
    endless.SetActive(false);
    // Both the sign and the bar start hidden, so `Initialize` has to switch the sign on and leave
    // the bar alone.
    GameplayUiHolder::Instance->InfinityIcon = &endless;
    levels->_endlessRoadScenarioContents[1].SetDistance(-1);
    levels->Initalize();
    EndlessRoadProgressBar& progress =
        engine::NewObject("progress keeper").Add<EndlessRoadProgressBar>([&](EndlessRoadProgressBar& p) {
            p.contentSwitcher = levels;
        });
    progress.Initialize();
    EXPECT_FALSE(finish->ActiveSelf());
    EXPECT_FALSE(bar->Owner().ActiveSelf());
    EXPECT_TRUE(endless.ActiveSelf());
}
