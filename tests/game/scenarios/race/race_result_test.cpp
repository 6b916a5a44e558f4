// How a race against bots is decided: the lead race's two clocks, the finish line of a race against several bots,
// and the results, which stand from a defeat until the level has restarted.

#include <gtest/gtest.h>

#include "../scenario_level_rig.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/bots/death/bot_manager.h"
#include "game/scenarios/race/multiple_bots_finish_manager.h"
#include "game/scenarios/race/multiple_bots_finish_trigger.h"
#include "game/scenarios/race/player_result_handler.h"
#include "game/scenarios/race/race_lead_tracker.h"
#include "game/scenarios/race/race_with_bot_views.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

using engine::Vec3;

namespace {

constexpr float kBotClock = 1;     ///< s the player must lead to win
constexpr float kPlayerClock = 1;  ///< s a bot may lead before the player loses
const Vec3 kFinish{0, 0, 100};

// Fixture for the races decided by a result. It hangs the slider view and the result panels under
// the base fixture's HUD and enters them in GameplayUiHolder, which is how raceViews finds them.
// Tests then add a lead race or a finish line and hand it the shared handler.
class RaceResultTest : public testing_support::ScenarioLevelTest {
protected:
    void SetUp() override {
        ScenarioLevelTest::SetUp();
        engine::Object& sliders = engine::NewObject("sliders", hud);
        // Hidden at first, so a test that later finds the sliders active knows that the race has
        // shown them.
        sliders.SetActive(false);
        auto& view = sliders.Add<RaceWithBotScenarioSlidersView>();
        view.sliderPlayer = engine::NewObject("player", &sliders).Add<engine::Slider>();
        view.sliderBot = engine::NewObject("bot", &sliders).Add<engine::Slider>();
        hud->Get<GameplayUiHolder>()->RaceWithBotScenarioSlidersView = &sliders;
        engine::Object& panels = engine::NewObject("panels", hud);
        auto& results = panels.Add<RaceWithBotScenatioPanelsView>();
        results.victory = &engine::NewObject("victory", &panels);
        results.defeat = &engine::NewObject("defeat", &panels);
        results.victory->SetActive(false);
        results.defeat->SetActive(false);
        // The parent starts hidden along with both panels. Shown() asks for activity in the
        // hierarchy, so a result counts as shown only when the parent and the panel itself have
        // both been switched on.
        panels.SetActive(false);
        hud->Get<GameplayUiHolder>()->RaceWithBotScenatioPanelsView = &panels;
        // Made last, when the views it shows results on are already in the holder.
        handler = &engine::NewObject("results").Add<PlayerResultHandler>();
    }

    /// A lead race against one bot standing at `botAt`, both measured from the origin.
    RaceLeadTracker& LeadRace(Vec3 botAt) {
        bot = &engine::NewObject("bot");
        bot->SetPosition(botAt);
        engine::Object& race = engine::NewObject("lead race");
        // Both clocks sit on the race's own object, so the tracker gets them by explicit
        // reference; a lookup by type could not tell one from the other.
        TimerPlaytime& botClock = race.Add<TimerPlaytime>([](TimerPlaytime& t) { t._timeSec = kBotClock; });
        TimerPlaytime& playerClock = race.Add<TimerPlaytime>([](TimerPlaytime& t) { t._timeSec = kPlayerClock; });
        RaceLeadTracker& tracker = race.Add<RaceLeadTracker>([&](RaceLeadTracker& t) {
            t._timerBot = botClock;
            t._timerPlayer = playerClock;
            t._playerResultHandler = handler;
        });
        // Comes after the tracker has been given its clocks and handler. The bots are passed as a
        // list, here of one.
        tracker.Initialize({bot});
        return tracker;
    }

    /// A finish line across the road, 100 m ahead.
    static MultipleBotsFinishTrigger& FinishLine() {
        engine::Object& line = engine::NewObject("finish");
        line.SetPosition(kFinish);
        line.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            // The line is 20 wide, so a bot car that jumps in at x 5 and a player at x 0 both land
            // inside it.
            box.SetSize({20, 4, 2});
            box.SetTrigger(true);
        });
        return line.Add<MultipleBotsFinishTrigger>();
    }
    // A bot that the finish line can notice: it has a body and a collider as well as its
    // BotManager. Gravity is off so that it stays at its height during the waits, and x 5 keeps it
    // clear of a player at x 0.
    static engine::Object& BotCar() {
        engine::Object& car = engine::NewObject("bot car");
        car.SetPosition({5, 0, 0});
        car.Add<engine::RigidBody>().SetUseGravity(false);
        car.Add<engine::BoxCollider>();
        car.Add<BotManager>();
        return car;
    }
    /// Puts `car` over the line and back behind it.
    static void Cross(engine::Object& car) {
        Vec3 from = car.Position();
        // Only x is kept from the car's place: a bot at (5, 0, 0) jumps to (5, 0, 100) and then
        // returns to (5, 0, 0).
        car.SetPosition(kFinish + Vec3(from.x, 0, 0));
        // The car has to stay for a few frames, because a trigger notices an overlap only when
        // physics steps. The second wait lets it notice the leaving too, so that the same car can
        // cross again.
        Wait(3 * kFrame);
        car.SetPosition(from);
        Wait(3 * kFrame);
    }

    static RaceWithBotScenatioPanelsView& Panels() { return *raceViews::Panels(); }
    static bool Shown(const engine::Ref<engine::Object>& panel) { return panel->ActiveInHierarchy(); }
    // Reads the levels done from the save under the running scenario's name, so it tells whether a
    // win was really recorded and not merely displayed.
    int Progress() const {
        return GameContext::Instance->PlayerProgress()
            .RaceProgressData.GetRaceProgress(scenario->ScenarioName)
            .Progress;
    }
    // True is no proof of a win: the flag is also set while a defeat is shown, to hold off resets.
    static bool LevelWon() { return GameContext::Instance->SessionData.IsScenarioLevelCompleted; }

    PlayerResultHandler* handler = nullptr;
    engine::Object* bot = nullptr;
};

}  // namespace

TEST_F(RaceResultTest, APlayerAheadFromTheStartRunsOnlyTheBotsClockAndWinsWhenItRunsOut) {
    // The player is at z 50 and the bot at z 20, so the player leads by 30 m from the first frame.
    Car().SetPosition({0, 0, 50});
    RaceLeadTracker& race = LeadRace({0, 0, 20});
    Wait(0.5);
    EXPECT_TRUE(race.PlayerLead());
    EXPECT_TRUE(raceViews::Sliders()->Owner().ActiveInHierarchy()) << "the sliders show from the start";
    EXPECT_NEAR(raceViews::Sliders()->sliderPlayer->Value(), 1, 1e-6f) << "the player's clock stands";
    // Half of the bot's 1 s has run, so its slider stands near 0.5; the bound of 0.6 leaves room
    // for frame steps.
    EXPECT_LT(raceViews::Sliders()->sliderBot->Value(), 0.6f);
    // Makes 1.5 s in the lead, past the 1 s needed.
    Wait(1);
    EXPECT_TRUE(race.Stopped());
    EXPECT_TRUE(Shown(Panels().victory));
    EXPECT_FALSE(raceViews::Sliders()->Owner().ActiveInHierarchy());
    EXPECT_EQ(Progress(), 1) << "the level is completed once";
    // Puts the player 20 m behind the bot for 2 s, twice what the player's clock would allow if
    // the race were still running.
    Car().SetPosition({0, 0, 0});
    Wait(2);
    EXPECT_EQ(Progress(), 1) << "a won race is over: falling behind afterwards loses nothing";
    EXPECT_FALSE(Shown(Panels().defeat));
}

TEST_F(RaceResultTest, ABotLeadingLongerThanThePlayersClockLosesTheRaceWhichRestartsAfterTheDefeat) {
    Car().SetPosition({0, 0, 10});
    RaceLeadTracker& race = LeadRace({0, 0, 30});
    int resets = 0;
    engine::Object& counter = engine::NewObject("counter");
    // Counts the respawn event, through which a level restart is announced. It subscribes in
    // OnCreate and adds to the test's own counter.
    struct Counter : engine::Component {
        int* resets = nullptr;
        void OnCreate() override { Listen(resetButton::OnResetCar, &Counter::Count); }
        void Count() { ++*resets; }
    };
    // The pointer is set in the setup function, so it is in place before an event can reach Count.
    counter.Add<Counter>([&](Counter& c) { c.resets = &resets; });
    // The defeat falls at about 1 s, so this looks 0.2 s into it, before the restart.
    Wait(1.2);
    EXPECT_TRUE(Shown(Panels().defeat));
    EXPECT_FALSE(raceViews::Sliders()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(LevelWon()) << "resets are refused while the defeat shows";
    EXPECT_EQ(resets, 0);
    // Now 3.2 s in. The defeat stands for about 2 s, so the restart has just happened, once.
    Wait(2);
    EXPECT_EQ(resets, 1) << "the level restarts through the respawn";
    EXPECT_FALSE(LevelWon());
    EXPECT_FALSE(Shown(Panels().defeat));
    EXPECT_TRUE(raceViews::Sliders()->Owner().ActiveInHierarchy()) << "the sliders come back with the restart";
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(race.Stopped());
    // The restart came at about 3 s, so a clock that began again has run some 0.2 s. One that had
    // kept its old time would read about 1 s.
    EXPECT_LT(race.Owner().Get<TimerPlaytime>()->CurrentTime(), 0.5f) << "both clocks from zero";
}

// Before the mend the race went on while the defeat was shown: a player who took the lead then also won.
TEST_F(RaceResultTest, TakingTheLeadWhileTheDefeatShowsWinsNothing) {
    Car().SetPosition({0, 0, 10});
    LeadRace({0, 0, 30});
    Wait(1.1);
    ASSERT_TRUE(Shown(Panels().defeat));
    // Puts the player 70 m ahead of the bot while the defeat is up. The 1.8 s that follow would be
    // enough to run out the bot's 1 s clock, yet at 2.9 s in all they end just before the restart.
    Car().SetPosition({0, 0, 100});
    Wait(1.8);
    EXPECT_EQ(Progress(), 0) << "no win during the defeat";
    EXPECT_FALSE(Shown(Panels().victory));
    // Goes past the tracker and asks the handler directly, so the refusal must lie in the handler
    // itself and not only in a stopped race.
    handler->PlayerWin();
    EXPECT_EQ(Progress(), 0) << "nor from anything else before the restart";
}

TEST_F(RaceResultTest, ABotOverTheLineFirstLosesAndARestartArmsTheLineForACleanWin) {
    MultipleBotsFinishTrigger& trigger = FinishLine();
    engine::NewObject("finish race")
        .Add<MultipleBotsFinishManager>([&](MultipleBotsFinishManager& m) {
            m._trigger = trigger;
            m._playerResultHandler = handler;
        })
        .Initialize();
    // The order decides the race: the bot crosses first, so the player's own crossing afterwards
    // no longer wins.
    Cross(BotCar());
    Cross(Car());
    EXPECT_TRUE(trigger.CarEnteredOnce());
    EXPECT_FALSE(trigger.WinRace());
    EXPECT_TRUE(Shown(Panels().defeat));
    // Slightly longer than the defeat stands, so the restart has taken place.
    Wait(2.1);
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(trigger.CarEnteredOnce()) << "the restart arms the line again";
    // In this second try the bot stays behind the line. The win therefore shows that its crossing
    // in the first try has been forgotten.
    Cross(Car());
    EXPECT_TRUE(trigger.WinRace());
    EXPECT_TRUE(Shown(Panels().victory));
    EXPECT_EQ(Progress(), 1);
}

// Before the mend a car change, which restarts the level too, left the line remembering the last try's crossings.
TEST_F(RaceResultTest, ACarChangeArmsTheFinishLineAgain) {
    MultipleBotsFinishTrigger& trigger = FinishLine();
    Cross(BotCar());
    Cross(Car());
    ASSERT_TRUE(trigger.CarEnteredOnce());
    // Raised directly and checked with no frame in between, so the line must clear its memory
    // within the event. No finish manager exists in this test to do it.
    gameplayManager::OnChangeCar.Raise(*Car().Get<drive::CarController>());
    EXPECT_FALSE(trigger.CarEnteredOnce());
    EXPECT_FALSE(trigger.BotCrossedFinish());
    Cross(Car());
    EXPECT_TRUE(trigger.WinRace()) << "the bot crossed in the try before the change";
}

TEST_F(RaceResultTest, AWonRaceLevelIsStillWonWhenTheGameStartsAgain) {
    Car().SetPosition({0, 0, 50});
    LeadRace({0, 0, 20});
    // Enough for the bot's 1 s clock to run out and the win to be recorded.
    Wait(1.2);
    ASSERT_EQ(Progress(), 1);
    GameContext::Instance->PlayerProgressService->Save();
    // The next start of the game reads the same data folder afresh.
    engine::Object& next = engine::NewObject("next run");
    // A second service with its own progress object. Its 1 can only have come from the stored
    // files, not from the memory of the service that saved it.
    PlayerProgressService& reloaded = next.Add<PlayerProgressService>();
    reloaded.Initialize(82);
    EXPECT_EQ(reloaded.Progress->RaceProgressData.GetRaceProgress(scenario->ScenarioName).Progress, 1);
}
