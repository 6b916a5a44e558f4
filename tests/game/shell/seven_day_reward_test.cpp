// The seven-day reward: one claim a UTC day, the skip after it, the tank on the seventh cell, and the window's looks.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/reward/reward_button.h"
#include "game/shell/reward/seven_day_reward_rules.h"
#include "game/shell/reward/seven_day_reward_service.h"
#include "game/shell/reward/seven_day_reward_window.h"
#include "game/shell/reward/tank_garage_disabler.h"
#include "game/shell/save/player_progress_service.h"
#include "support/engine_test.h"
#include "support/pause_menu_screen.h"

using namespace engine;
using namespace std::chrono;
using testing_support::ExpectErrors;

namespace {
// Size given to the progress service at set-up. It has to stay above `kTank`: with 82 the tank's
// number 80 still lies inside the catalogue.
constexpr int kCatalogueSize = 82;
// Must be the number the service grants, because `TankCount` looks for this one alone in the
// unlocked cars.
constexpr int kTank = 80;

// The cast goes from whole seconds to the system clock's own tick, the form `UtcInstant` is given
// here, so nothing is rounded away.
Instant At(sys_seconds moment) { return UtcInstant(time_point_cast<system_clock::duration>(moment)); }
// A day of January 2030 in UTC, at noon unless told otherwise. Noon leaves room to move by minutes
// either way without crossing midnight, and `Day(5, hours(0), minutes(1))` is 00:01 on the 5th.
sys_seconds Day(int day, hours hour = hours(12), minutes minute = minutes(0)) {
    return sys_days(year(2030) / 1 / day) + hour + minute;
}
}  // namespace

// Each row builds its own state from scratch, so the rows don't depend on their order. The three
// answers are checked one by one because all of them can be false at once, as while a skip cools
// down.
TEST(SevenDayRewardRules, ClaimsSkipsAndTheEndFollowTheSavedRecordsAndTheUtcDay) {
    struct Case {
        const char* what;
        bool enabled;
        // Ownership ends the reward even part of the way up: the row with 2 cells of 7 expects
        // completed, with neither a claim nor a skip.
        bool ownsTank;
        int cells;
        // Both stamps are UTC text as the save keeps it, and an empty one means that nothing is
        // recorded. Text that can't be read as a time counts the same, so "yesterday" leaves the
        // claim open.
        const char* lastClaim;
        const char* cooldownEnd;
        sys_seconds now;
        bool claim, skip, completed;
    };
    // Two pairs of rows mark the edges. A claim at 23:59 followed by 00:01 is two minutes old but
    // a UTC day back, so claiming is open; one from 08:00 the same day is four hours old and still
    // blocks it. At 12:00 a cooldown ending at 12:01 holds the skip back, and one ending at
    // exactly 12:00 is over.
    const Case cases[] = {
        {"first run", true, false, 0, "", "", Day(5), true, false, false},
        {"switched off", false, false, 0, "", "", Day(5), false, false, false},
        {"tank owned by another road", true, true, 2, "", "", Day(5), false, false, true},
        {"claimed today", true, false, 3, "2030-01-05T08:00:00.0000000Z", "", Day(5), false, true, false},
        {"claimed at 23:59, now 00:01", true, false, 3, "2030-01-04T23:59:00.0000000Z", "",
         Day(5, hours(0), minutes(1)), true, false, false},
        {"skip cooling down", true, false, 4, "2030-01-05T11:59:00.0000000Z", "2030-01-05T12:01:00.0000000Z", Day(5),
         false, false, false},
        {"cooldown over", true, false, 4, "2030-01-05T11:58:00.0000000Z", "2030-01-05T12:00:00.0000000Z", Day(5), false,
         true, false},
        {"all seven", true, false, 7, "2030-01-04T10:00:00.0000000Z", "", Day(5), false, false, true},
        {"unreadable last claim counts as none", true, false, 1, "yesterday", "", Day(5), true, false, false},
    };
    for (const Case& c : cases) {
        // Filled by position: cells, last claim, cooldown end. The last two are both text, so
        // swapping them would still compile and quietly test the wrong thing.
        SevenDaysRewardProgressData progress{c.cells, c.lastClaim, c.cooldownEnd};
        SevenDaysRewardSettingsData settings{c.enabled};
        // An ordinary car is there from the start, so "tank not owned" is tested against a list
        // that isn't empty.
        std::deque<int> cars = {24};
        if (c.ownsTank) cars.push_back(kTank);
        SevenDayRewardRules::State state{progress, settings, cars, At(c.now)};
        EXPECT_EQ(SevenDayRewardRules::CanClaimToday(state), c.claim) << c.what;
        EXPECT_EQ(SevenDayRewardRules::CanSkipDay(state), c.skip) << c.what;
        EXPECT_EQ(SevenDayRewardRules::IsRewardCompleted(state), c.completed) << c.what;
    }
}

TEST(SevenDayRewardRules, TheCooldownReadsInMinutesAndSecondsRoundedUp) {
    Instant now = At(Day(5));
    Instant end = now;
    // 124.2 seconds tells the roundings apart: cutting off or rounding to the nearest would both
    // give 124, rounding up gives 125.
    end.utc += milliseconds(124'200);
    EXPECT_EQ(SevenDayRewardRules::SecondsLeft(now, end), 125);
    // With the arguments swapped the end lies in the past, and the answer stops at 0 instead of
    // going negative.
    EXPECT_EQ(SevenDayRewardRules::SecondsLeft(end, now), 0);
    // 125 is 2 * 60 + 5; both parts are padded to two digits.
    EXPECT_EQ(SevenDayRewardRules::CooldownText(125), "02:05");
    EXPECT_EQ(SevenDayRewardRules::CooldownText(120), "02:00");
    EXPECT_EQ(SevenDayRewardRules::CooldownText(0), "00:00");
}

// Puts a game context, its progress service and the reward service on one shell object, then hands
// the service a hidden window. Tests drive the service and read the results from the window, the
// live progress record and the grant counter.
class SevenDayRewardTest : public testing_support::EngineTest {
protected:
    // The data folder is changed and the preferences reloaded before any service exists, so a
    // claim saved by one test isn't what the next one starts from.
    void SetUp() override {
        EngineTest::SetUp();
        // A writable array, because `mkdtemp` replaces the X's in place. It returns that same
        // buffer, and `folder_` takes its own copy before the array goes out of scope.
        char pattern[] = "/tmp/crumple-reward-XXXXXX";
        folder_ = mkdtemp(pattern);
        Files::SetDataFolder(folder_);
        Preferences::Reload();
        // Fixes "today" at noon on 1 January 2030, so the claims don't depend on the date of the
        // machine.
        Clock::Set(Day(1));
        Object& shell = NewObject(GameContext::kObjectName);
        GameContext& context = shell.Add<GameContext>();
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        context.PlayerProgressService->Initialize(kCatalogueSize);
        // Set by hand because the rules refuse both claim and skip while the reward is switched
        // off.
        context.PlayerProgress().SevenDaysRewardSettingsData.Enabled = true;
        service = &shell.Add<SevenDayRewardService>();
        // The service works on the same progress service as the context, which is why a test can
        // change `Progress()` and see the service answer differently.
        service->Initialize(context.PlayerProgressService);
        // Counts the grants instead of setting a flag, so a tank granted twice would show up as 2.
        service->OnTankGranted.Add(service, [this] { ++tanksGranted; });
        window = &BuildWindow();
        // With a window of its own the service has no need to load one. The loading test takes
        // this window away again first.
        service->UseWindow(window);
    }
    void TearDown() override {
        // The folder goes last, after the scene has been torn down, so no object that might still
        // save is left without it.
        Clock::UseSystem();
        EngineTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    /// The window's working parts, without the looks.
    static SevenDayRewardWindow& BuildWindow(Object* parent = nullptr) {
        // Without a parent the window stands alone in the scene. The loading test passes the root
        // of the loaded resource, so the window lives and goes with that root.
        Object& root = NewObject("Window", parent);
        auto part = [&root](const char* name) -> Object& { return NewObject(name, &root); };
        Object& claim = part("Claim");
        Object& skip = part("Skip");
        Object& timer = part("Timer");
        Text& cooldown = NewObject("Cooldown", &timer).Add<Text>();
        Object& noAd = part("NoAd");
        Image& bar = part("Bar").Add<Image>();
        std::vector<Ref<ProgressCell>> cells;
        // Cells are made in day order, so day n is `_cells[n - 1]`. They can share a name because
        // the tests reach them by index.
        for (int day = 1; day <= SevenDayRewardRules::kTotalDays; ++day) {
            Object& cell = part("Cell");
            Object& ready = NewObject("Ready", &cell);
            Object& claimed = NewObject("Claimed", &cell);
            Object& waiting = NewObject("Waiting", &cell);
            // The callback sets the fields while `Add` runs, so capturing the loop's locals by
            // reference is fine: it isn't needed once the round is over.
            cells.emplace_back(&cell.Add<ProgressCell>([&](ProgressCell& made) {
                made._readyForClaim = ready;
                made._claimed = claimed;
                made._notReadyForClaim = waiting;
            }));
        }
        SevenDayRewardWindow& made = root.Add<SevenDayRewardWindow>([&](SevenDayRewardWindow& window) {
            window._root = root;
            window._cells = cells;
            window._bar = bar;
            window._claimButton = claim.Add<engine::Button>();
            window._skipDayButton = skip.Add<engine::Button>();
            // The timer is held as an object, so tests ask it for `ActiveSelf` directly, while the
            // claim and skip buttons are components and are asked through their owner.
            window._timerButton = timer;
            window._cooldownText = cooldown;
            window._noAdWindow = noAd;
        });
        // Starts hidden, so a window that is seen later was opened by the service.
        root.SetActive(false);
        return made;
    }
    // The live record, not a copy: tests write to it to set up a case. It goes through the
    // context's instance, so it works only after `SetUp`.
    static PlayerProgress& Progress() { return GameContext::Instance->PlayerProgress(); }
    // Counts entries where a plain search would stop at the first, so a second grant can't hide
    // behind the one before.
    int TankCount() const {
        return static_cast<int>(std::count(Progress().UnlockedCars.begin(), Progress().UnlockedCars.end(), kTank));
    }
    // A snapshot by value. It doesn't follow later changes, so tests call it again after each
    // step.
    std::vector<ProgressCell::ProgressState> Looks() const {
        std::vector<ProgressCell::ProgressState> looks;
        for (const auto& cell : window->_cells) looks.push_back(cell->State());
        return looks;
    }

    // Both point to components that belong to the scene, and are good from `SetUp` until the
    // engine's own `TearDown`.
    SevenDayRewardService* service = nullptr;
    SevenDayRewardWindow* window = nullptr;
    int tanksGranted = 0;
    std::string folder_;
};

TEST_F(SevenDayRewardTest, SevenDaysOfClaimsGrantTheTankOnceAndEndTheFeature) {
    using State = ProgressCell::ProgressState;
    service->ShowWindow("main_menu");
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(Looks()[0], State::ReadyForClaim);
    // Nothing is claimed yet and the bar already stands at 1/7, so it isn't simply the claimed
    // days over seven, which would be 0.
    EXPECT_FLOAT_EQ(window->_bar->fillAmount, 1.0f / 7);
    for (int day = 1; day <= 7; ++day) {
        // Late on the first day, just after midnight on the next: each a UTC day of its own.
        Clock::Set(day == 1 ? Day(1, hours(23), minutes(59)) : Day(day, hours(0), minutes(1)));
        ASSERT_TRUE(service->CanClaimToday()) << "day " << day;
        service->Claim();
        service->Claim();  // a second claim the same day changes nothing
        // The count equals the day even after two calls to `Claim`, so the second one was refused.
        EXPECT_EQ(service->UnlockedCellsCount(), day);
        EXPECT_EQ(tanksGranted, day == 7 ? 1 : 0) << "day " << day;
        // The seventh claim closes the window, so the looks are compared up to day 6. After day 3,
        // for example, index 2 is claimed and index 3 waits for tomorrow.
        if (day < 7) {
            EXPECT_EQ(Looks()[static_cast<size_t>(day - 1)], State::Claimed);
            EXPECT_EQ(Looks()[static_cast<size_t>(day)], State::NotReadyForClaim);
            EXPECT_TRUE(window->_skipDayButton->Owner().ActiveSelf());
            EXPECT_FALSE(window->_claimButton->Owner().ActiveSelf());
        }
    }
    EXPECT_EQ(TankCount(), 1);
    // No test code hides the window: the last claim has to close it.
    EXPECT_FALSE(window->Shown());
    EXPECT_FALSE(service->IsButtonVisible());
    // Two days past the last claim the calendar alone would allow another one. Completion must
    // hold it back, so the count of tanks stays at 1.
    Clock::Set(Day(9));
    EXPECT_FALSE(service->TryShowAutoPopup("main_menu"));
    service->Claim();
    EXPECT_EQ(TankCount(), 1);
    // The save on disk holds the end of the ladder.
    PlayerProgress stored;
    // Read back from the stored text into a fresh record. Checking the live one would pass even if
    // the claim had not been saved.
    ASSERT_TRUE(FromJson(Preferences::GetString(PlayerProgressService::kPreferencesKey), stored));
    EXPECT_EQ(stored.SevenDaysRewardProgressData.UnlockedCellsCount, 7);
    ExpectErrors(0);
}

TEST_F(SevenDayRewardTest, AClaimSaysWhatTheDaysClaimedSoFarHaveWon) {
    // `BuildWindow` makes no hint, so this test adds one, and the other tests run with that field
    // unset.
    Text& hint = NewObject("Hint", window->_root.Get()).Add<Text>();
    hint.text = "come back every day";
    window->_hintText = hint;
    service->ShowWindow("main_menu");
    EXPECT_EQ(hint.text, "come back every day") << "nothing is claimed yet";
    service->Claim();
    // One of seven is claimed, and 7 - 1 leaves 6.
    EXPECT_EQ(hint.text, "Day 1 of 7 claimed: 6 more to the tank");
    Clock::Set(Day(2, hours(9)));
    service->Claim();
    EXPECT_EQ(hint.text, "Day 2 of 7 claimed: 5 more to the tank");
}

TEST_F(SevenDayRewardTest, ASkipWithoutAnAdOpensTheNoAdPanelAndChangesNothing) {
    service->ShowWindow("main_menu");
    service->Claim();
    ASSERT_TRUE(service->CanSkipDay());
    service->SkipDay();  // no ads manager in this scene: the ad fails
    EXPECT_TRUE(window->_noAdWindow->ActiveSelf());
    // The failed ad must neither open a cell nor start the cooldown: a cooldown would turn
    // `CanSkipDay` false on the next line but one.
    EXPECT_EQ(service->UnlockedCellsCount(), 1);
    EXPECT_TRUE(service->CanSkipDay());
    ExpectErrors(0);
}

TEST_F(SevenDayRewardTest, TheTimerCountsTheSkipCooldownDownAndTheSkipReturnsAtZero) {
    service->ShowWindow("main_menu");
    service->Claim();
    // No ad can be watched in this scene, so the cooldown is written straight into the record, 120
    // seconds ahead of the clock.
    Progress().SevenDaysRewardProgressData.SkipCooldownEndUtcString = FormatInstant(At(Day(1) + seconds(120)));
    // The record was changed without the service knowing, so the window has to be told to read it
    // again.
    window->Refresh();
    EXPECT_TRUE(window->_timerButton->ActiveSelf());
    EXPECT_EQ(window->_cooldownText->text, "02:00");
    constexpr double kLongestFrame = 0.25;  // seconds; longer frames are clamped
    Frames(120, kLongestFrame);             // the wall clock runs with real time
    // 120 frames of 0.25 s are 30 s, and 120 - 30 leaves 90 s, shown as 01:30.
    EXPECT_EQ(window->_cooldownText->text, "01:30");
    // Another 364 frames are 91 s, one second more than the 90 that were left.
    Frames(364, kLongestFrame);
    EXPECT_FALSE(window->_timerButton->ActiveSelf());
    EXPECT_TRUE(window->_skipDayButton->Owner().ActiveSelf());
    ExpectErrors(0);
}

TEST_F(SevenDayRewardTest, OwningTheTankAlreadyKeepsTheFeatureAway) {
    // The reward is on and today's claim would be open, so the owned tank alone is what keeps the
    // button and the popup away.
    Progress().UnlockedCars.push_back(kTank);
    EXPECT_FALSE(service->IsButtonVisible());
    EXPECT_FALSE(service->TryShowAutoPopup("main_menu"));
    EXPECT_FALSE(window->Shown());
    ExpectErrors(0);
}

TEST_F(SevenDayRewardTest, AScreenWithoutAWindowLoadsOneForTheShowingAndDropsItWhenClosed) {
    // Takes away the window from `SetUp`, which makes the service go to the resources.
    service->UseWindow(nullptr);
    // Searches the scene anew at each call. It depends on the templates naming their root after
    // the resource path.
    auto loaded = [] { return FindByName(SevenDayRewardService::WINDOW_RESOURCE_PATH); };

    // A resource that holds no window: told, and nothing shows.
    Resources::RegisterTemplate(SevenDayRewardService::WINDOW_RESOURCE_PATH,
                                [](Object& root) { root.name = SevenDayRewardService::WINDOW_RESOURCE_PATH; });
    // One error for the whole test: the resource without a window logs it, and the two good
    // showings after it must add none.
    ExpectErrors(1);
    service->ShowWindow("hud");
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(service->WindowIsLoaded());
    EXPECT_NE(testing_support::ErrorLines().at(0).find("[SevenDayRewardService]"), std::string::npos);

    // Registered under the same path, so the next showing gets this template in place of the
    // windowless one.
    Resources::RegisterTemplate(SevenDayRewardService::WINDOW_RESOURCE_PATH, [](Object& root) {
        root.name = SevenDayRewardService::WINDOW_RESOURCE_PATH;
        BuildWindow(&root);
    });
    // The second round proves that a window is loaded afresh after the first was dropped.
    for (int showing = 0; showing < 2; ++showing) {
        service->ShowWindow("hud");
        ASSERT_TRUE(loaded()) << showing;
        EXPECT_TRUE(service->WindowIsLoaded());
        SevenDayRewardWindow* shown = loaded()->GetInChildren<SevenDayRewardWindow>(true);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->Shown());
        service->Claim();
        EXPECT_EQ(shown->_cells[0]->State(), ProgressCell::ProgressState::Claimed) << "the loaded window follows";
        service->HideWindow();
        // The service lets go of the window at once, while the object itself is looked for only
        // after the frames below.
        EXPECT_FALSE(service->WindowIsLoaded());
        Frames(2, 1.0 / 60);
        EXPECT_FALSE(loaded()) << "a closed loaded window goes";
        // The first round moves the clock to 2 January, so the claim in the second round falls on
        // a new UTC day and is a real one.
        Clock::Set(Day(2 + showing));
    }
}

TEST_F(SevenDayRewardTest, TheShowroomHidesTheTankOnlyWhileTheRewardIsOffAndTheTankNotOwned) {
    struct Case {
        const char* name;
        bool enabled, owned, shown;
    };
    const Case cases[] = {
        {"reward on", true, false, true},
        {"reward off", false, false, false},
        {"reward off, tank owned", false, true, true},
        {"reward on, tank owned", true, true, true},
    };
    for (const Case& c : cases) {
        Progress().SevenDaysRewardSettingsData.Enabled = c.enabled;
        // Clears whatever the save started with, so the row alone decides who owns the tank.
        Progress().UnlockedCars.clear();
        if (c.owned) Progress().UnlockedCars.push_back(kTank);
        Object& tank = NewObject("tank tile");
        // The tile is judged as the component is added, so the settings and cars above have to be
        // in place before this line.
        tank.Add<TankGarageDisabler>();
        EXPECT_EQ(tank.ActiveSelf(), c.shown) << c.name;
        Destroy(tank);
    }
    ExpectErrors(0);
}

// The day's reward opened over the pause menu, both windows on the screen at once.
TEST_F(SevenDayRewardTest, AtAPauseTheRewardsWindowStandsAloneAndThePauseMenuOpensWhenItCloses) {
    // `SetUp` leaves this field alone, so this test is the one where the pause can reach the
    // reward through the context.
    GameContext::Instance->SevenDayRewardService = service;
    Object& start = testing_support::PauseMenuScreen();
    Frames(1, 1.0 / 60);
    framework::PauseManager::SetPause(true);
    EXPECT_TRUE(window->_root->ActiveSelf()) << "the day's reward greets the pause";
    EXPECT_FALSE(start.ActiveSelf()) << "the pause menu waits behind it";
    window->Hide();
    EXPECT_TRUE(start.ActiveSelf()) << "closed, the pause menu opens";
    framework::PauseManager::SetPause(false);
    // Uses up the day's claim between the two pauses, so the second pause goes straight to its
    // menu.
    service->Claim();
    framework::PauseManager::SetPause(true);
    EXPECT_FALSE(window->_root->ActiveSelf()) << "claimed: nothing waits";
    EXPECT_TRUE(start.ActiveSelf());
    // The pause is switched through static calls, outside the fixture, so the test leaves it off.
    framework::PauseManager::SetPause(false);
    ExpectErrors(0);
}

TEST_F(SevenDayRewardTest, AMenusRewardButtonNamesTheMenuAsTheSourceAndTheHudsNamesItself) {
    struct Case {
        const char* name;
        int menu;  ///< 0 none, 1 the main menu, 2 a pause menu
        const char* source;
        const char* expected;
    };
    // Only a button whose source is "main_menu" changes its answer, and only below a pause menu,
    // where it says "pause". One marked "hud" keeps its name even there.
    const Case cases[] = {
        {"on the HUD", 0, "hud", "hud"},
        {"in the main menu", 1, "main_menu", "main_menu"},
        {"in a pause menu", 2, "main_menu", "pause"},
        {"the HUD's, under a menu", 2, "hud", "hud"},
    };
    for (const Case& c : cases) {
        Object& screen = NewObject("screen");
        // `ingameMenu` is true for the main menu and false for a pause menu. The component is on
        // the screen before the button is made below it, so the button can find it among its
        // parents.
        if (c.menu) screen.Add<menuController>([&](menuController& made) { made.ingameMenu = c.menu == 1; });
        Object& button = NewObject("Rewards", &screen);
        engine::Button& press = button.Add<engine::Button>();
        RewardButton& rewards = button.Add<RewardButton>([&](RewardButton& made) {
            made._rewardsButton = press;
            made._source = c.source;
        });
        EXPECT_EQ(rewards.Source(), c.expected) << c.name;
        // Takes the menu and the button along, so no menu is left for the next row.
        Destroy(screen);
    }
    ExpectErrors(0);
}
