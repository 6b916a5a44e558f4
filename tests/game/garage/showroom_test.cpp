// The showroom: the rewarded-ad unlock over the save game, the car's data sheet, and the showroom screen driven
// through its own buttons with the local ad cards.

#include <gtest/gtest.h>

#include <chrono>

#include "content/screens/showroom/showroom_screen.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "game/garage/showroom/car_element_view.h"
#include "game/garage/showroom/car_interactive_buttons_state_machine.h"
#include "game/garage/showroom/car_preset_view.h"
#include "game/garage/showroom/car_sheet.h"
#include "game/garage/showroom/rewarded_ad_counter_view.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/garage/unlock/car_unlock_progress.h"
#include "game/level/config.h"
#include "game/services/app_services.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/reward/seven_day_reward_service.h"
#include "game/shell/save/meta_records.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

namespace {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

// A fixed start time: the cooldown cases add their offsets to it and the showroom tests set the
// clock to it, so no result depends on when the tests run.
const Clock::time_point kMorning = Clock::from_time_t(1'800'000'000);

TEST(CarUnlockProgressRules, AdsCountTowardsTheRequiredNumberAndOnlyTwoOrMoreShowACounter) {
    struct Case {
        const char* what;
        int required;  ///< 0: no entry for the car
        int adsUntilUnlocked;
        const char* counterBefore;
        const char* counterAfterFirst;
    };
    // A car without an entry needs one ad, just like an entry of 1, and neither shows a counter.
    // From two ads on, the text reads watched/required.
    const Case cases[] = {{"no entry", 0, 1, "", ""},
                          {"one ad with an entry", 1, 1, "", ""},
                          {"two ads", 2, 2, "0/2", "1/2"},
                          {"three ads", 3, 3, "0/3", "1/3"}};
    constexpr int kCar = 40;
    for (const Case& c : cases) {
        PlayerProgress progress;
        if (c.required > 0) progress.CarRewardUnlockDataHolder.unlockEntries.push_back({kCar, c.required});
        EXPECT_EQ(CarUnlockProgress::CounterText(progress, kCar), c.counterBefore) << c.what;
        int ads = 1;
        // CountWatchedAd returns true while further ads are needed. For three ads it gives true,
        // true, false, so the loop below stops with `ads` at 3; its limit of 10 ends the test if
        // the answer never turns false.
        bool more = CarUnlockProgress::CountWatchedAd(progress, kCar);
        EXPECT_EQ(CarUnlockProgress::CounterText(progress, kCar), c.counterAfterFirst) << c.what;
        while (more && ads < 10) {
            more = CarUnlockProgress::CountWatchedAd(progress, kCar);
            ++ads;
        }
        EXPECT_EQ(ads, c.adsUntilUnlocked) << c.what;
        // Later ads raise the count in the car's existing entry instead of appending another one.
        EXPECT_LE(progress.CarUnlockProgressDataHolder.UnlockEntries.size(), 1u) << c.what;
    }
}

// AddUnlocked reports whether the car was new to the list, so a second call returns false and
// leaves the list as it was.
TEST(CarUnlockProgressRules, TheUnlockedListHoldsACarOnce) {
    PlayerProgress progress;
    EXPECT_TRUE(CarUnlockProgress::AddUnlocked(progress, 40));
    EXPECT_FALSE(CarUnlockProgress::AddUnlocked(progress, 40));
    EXPECT_EQ(progress.UnlockedCars, std::deque<int>{40});
}

TEST(CarUnlockProgressRules, TheCooldownLastsThirtySecondsAndAnUnreadableDeadlineIsNone) {
    PlayerProgress progress;
    CarUnlockProgress::StartCooldown(progress, 40, kMorning);
    struct Case {
        Clock::duration later;
        bool cooling;
        int secondsLeft;
    };
    // Seconds round up, so 29.9 s after the start the remaining 0.1 s still reads 1. The deadline
    // itself no longer counts as cooling: at exactly 30 s the answer is false with 0 left.
    const Case cases[] = {{0s, true, 30},     {500ms, true, 30}, {29s, true, 1},
                          {29900ms, true, 1}, {30s, false, 0},   {1h, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CarUnlockProgress::IsOnCooldown(progress, 40, kMorning + c.later), c.cooling);
        EXPECT_EQ(CarUnlockProgress::CooldownSecondsLeft(progress, 40, kMorning + c.later), c.secondsLeft);
    }
    EXPECT_FALSE(CarUnlockProgress::IsOnCooldown(progress, 41, kMorning)) << "a car without a deadline";
    // Deadlines are stored as text. One that can't be parsed counts as no cooldown, so a damaged
    // entry does not block the car's ads.
    progress.CarAdCooldownDataHolder.Entries.push_back({.CarId = 42, .DeadlineString = "soon"});
    EXPECT_FALSE(CarUnlockProgress::IsOnCooldown(progress, 42, kMorning));
}

TEST(CarSheetLines, ShowTheRecordAsTheGarageWordsIt) {
    CarData car;
    car.name = "Meridian";
    car.year = "2016";
    car.CarBrand = CarBrandNames::HARRIS;
    car.pp = 512.5f;
    car.displacement = 1998;
    car.maxPowerBhp = 150;
    car.maxPowerRpm = 6000;
    car.maxTorqueKgfm = 20;
    car.maxTorqueRpm = 4000;
    car.length = 4600;
    car.weight = 1400;
    // Stands in for the translation lookup: it returns the key in angle brackets, so the test sees
    // which key was asked for and which texts are built without a lookup.
    auto word = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    CarSheet sheet = MakeCarSheet(car, word);
    EXPECT_EQ(sheet.brandName, "HARRIS");
    EXPECT_EQ(sheet.nameYear, "Meridian '2016");
    EXPECT_EQ(sheet.PP, "PP 512.5");
    EXPECT_EQ(sheet.displacement, "1998 cc");
    EXPECT_EQ(sheet.maxPower, "150 bhp /6000 rpm");
    EXPECT_EQ(sheet.maxTorque, "20 kgfm /4000 rpm");
    EXPECT_EQ(sheet.length, "4600 mm");
    EXPECT_EQ(sheet.weight, "1400 kg");
    EXPECT_EQ(sheet.aspiration, "<aspiration_0>");

    // Zeros select other wordings: no displacement reads as electric, no power rpm drops the rpm
    // part, and no torque reads as no data even though maxTorqueRpm is still 4000. A whole PP
    // value is written without decimals.
    car.displacement = 0;
    car.maxPowerRpm = 0;
    car.maxTorqueKgfm = 0;
    car.pp = 300;
    sheet = MakeCarSheet(car, word);
    EXPECT_EQ(sheet.displacement, "<sheet_electric>");
    EXPECT_EQ(sheet.maxPower, "150 bhp");
    EXPECT_EQ(sheet.maxTorque, "<sheet_no_data>");
    EXPECT_EQ(sheet.PP, "PP 300");

    // 0 to 5 have names of their own; values outside that range, such as 6 and -1, fall back to
    // FF, the name of 0.
    const std::pair<int, const char*> layouts[] = {{0, "FF"},  {1, "FR"},  {2, "MR"}, {3, "RR"},
                                                   {4, "4WD"}, {5, "6WD"}, {6, "FF"}, {-1, "FF"}};
    for (auto [drivetrain, shown] : layouts) {
        car.drivetrain = drivetrain;
        EXPECT_EQ(MakeCarSheet(car, word).driveTrain, shown) << drivetrain;
    }
}

/// A driving scene's showroom over a catalogue of a free car, a rewarded car without a required count and one that
/// takes three ads, with the save game and the local ad cards.
class ShowroomTest : public testing_support::FrameworkTest {
protected:
    // The ids also index _carElements and the save's slot list, so those containers reach at least
    // as far as the id used.
    static constexpr int kFree = 901, kOneAd = 902, kThreeAds = 903;
    static constexpr int kTank = 80;  ///< driven as delivered: no slots
    static constexpr const char* kPaintScene = "one paint";
    static constexpr const char* kGameScene = "showroom map";

    // The order matters: the test's own data folder has to be in place before StartRun reads the
    // save, and the cars have to be registered before StartRun passes their number to the progress
    // service.
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        engine::Clock::Set(kMorning);
        CarCatalogue::Register(kFree, [] { return CarData{.name = "free"}; });
        CarCatalogue::Register(kOneAd,
                               [] { return CarData{.name = "one ad", .UnlockType = CarUnlockType::RewardedAd}; });
        CarCatalogue::Register(kThreeAds,
                               [] { return CarData{.name = "three ads", .UnlockType = CarUnlockType::RewardedAd}; });
        CarCatalogue::Register(kTank, [] { return CarData{.name = "tank"}; });
        content::RegisterShowroomTiles();
        // The scenes stay empty, as the tests only ask which one is active. The paint scene's name
        // has to match the one the showroom loads.
        engine::Scenes::Register(kPaintScene, [](engine::Scene&) {});
        engine::Scenes::Register(kGameScene, [](engine::Scene&) {});
        engine::Scenes::Load(kGameScene);
        StartRun();
    }
    /// The game's start as far as the showroom needs it: the save game read from the data folder, the ads, a HUD.
    void StartRun() {
        // Kept apart from SetUp so that the restart test can run it a second time. The progress
        // service is initialised first, because the rating and reward services are handed it and
        // Progress() reads through the context.
        engine::Object& shell = engine::NewObject(GameContext::kObjectName);
        GameContext& context = shell.Add<GameContext>();
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        context.PlayerProgressService->Initialize(static_cast<int>(CarCatalogue::Identifiers().size()));
        context.RateUsService = shell.Add<RateUsService>();
        context.RateUsService->Initialize(Progress().RateUsProgressData, context.SessionData.RateUsData,
                                          context.PlayerProgressService);
        context.SevenDayRewardService = shell.Add<SevenDayRewardService>();
        context.SevenDayRewardService->Initialize(context.PlayerProgressService);
        // On a second run the save read from disk may already hold this entry, and adding it
        // unchecked would duplicate it. kOneAd deliberately gets no entry, so a single ad unlocks
        // it.
        if (!Progress().CarRewardUnlockDataHolder.GetRewardUnlockData(kThreeAds))
            Progress().CarRewardUnlockDataHolder.unlockEntries.push_back({kThreeAds, 3});
        AppServices::Start();
        // The car and slot on the road before the showroom opens; these are the values that
        // closing without a spawn has to bring back.
        config::curcar = kFree;
        config::curslot = 2;
        hud = &engine::NewObject("hud");
        content::BuildShowroom(*hud);
        Frames(2, kFrame);
    }
    void TearDown() override {
        AppServices::Stop();
        engine::Clock::UseSystem();
        // An open showroom sets the time scale to 0 and several tests end with it open, so the
        // scale is put back for the tests that follow.
        TimeManager::SetTimeScale(1);
        FrameworkTest::TearDown();
    }
    static PlayerProgress& Progress() { return GameContext::Instance->PlayerProgress(); }
    static showcaseStats& Showroom() { return *showcaseStats::instance.Get(); }
    static std::string ButtonsState() { return Showroom()._carButtonsStateMachine->State(); }
    static bool Shown(engine::Ref<engine::Object>& popup) { return popup->ActiveInHierarchy(); }
    /// Runs the watched ad card to its end and its close.
    static void WatchAd() {
        // The showroom holds the time scale at 0 while it is open, so the ad card must run on
        // unscaled time to finish within these 4.5 s of frames.
        Showroom().clickUnlockCar();
        Frames(static_cast<int>(4.5 / kFrame), kFrame);
    }

    void PaintFromThePage(int picked, int painted);

    static constexpr double kFrame = 0.05;
    engine::Object* hud = nullptr;
};

// Previewing writes straight into config::curcar, which the game also drives by. Close therefore
// has to restore the car, the slot, the showroom's own curCar and the button state together, or a
// locked car would be left on the road.
TEST_F(ShowroomTest, ClosingWithoutASpawnPutsTheDrivenCarBackInsteadOfTheLockedOnePreviewed) {
    Showroom().Open();
    EXPECT_EQ(engine::Time::Scale(), 0) << "the world waits while the player browses";
    EXPECT_FALSE(hud->ActiveSelf());
    Showroom()._carElements[kThreeAds]->Click();
    EXPECT_EQ(config::curcar, kThreeAds) << "selecting a tile previews the car";
    EXPECT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::REWARDED_AD_STATE);
    config::curslot = 5;  // as a customisation slot picked for the previewed car would
    Showroom().Close();
    EXPECT_EQ(config::curcar, kFree);
    EXPECT_EQ(config::curslot, 2);
    EXPECT_EQ(Showroom().curCar, kFree);
    EXPECT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(hud->ActiveSelf());
}

TEST_F(ShowroomTest, TheGridShowsALockOnEveryLockedCarUntilItIsUnlocked) {
    Showroom().Open();
    auto locked = [](int id) { return Showroom()._carElements[static_cast<size_t>(id)]->LockShown(); };
    EXPECT_FALSE(locked(kFree));
    EXPECT_TRUE(locked(kOneAd)) << "seen without opening the car";
    EXPECT_TRUE(locked(kThreeAds));
    // Only this car's tile may lose its lock; the three-ad car is checked again afterwards to show
    // that an unlock does not touch the other tiles.
    Showroom().selectCar(kOneAd);
    WatchAd();
    EXPECT_FALSE(locked(kOneAd));
    EXPECT_TRUE(locked(kThreeAds));
}

// The load button is refused for a locked car: the showroom stays open, and closing it then
// restores the free car as after a mere preview.
TEST_F(ShowroomTest, ALockedCarCannotBeSpawned) {
    Showroom().Open();
    Showroom().selectCar(kOneAd);
    Showroom().clickLoadCar();
    EXPECT_TRUE(Showroom().IsOpen());
    Showroom().Close();
    EXPECT_EQ(config::curcar, kFree);
}

TEST_F(ShowroomTest, ACarWithoutARequiredCountUnlocksAfterOneAdAndShowsNoCounter) {
    Showroom().Open();
    Showroom().selectCar(kOneAd);
    // The counter's whole object is switched off for a car without a required count, so the text
    // alone would not tell whether it is hidden.
    engine::Text& counter = *Showroom()._rewardedAdCounterView->_requierCounterText;
    EXPECT_FALSE(counter.Owner().ActiveSelf());
    WatchAd();
    EXPECT_TRUE(Shown(Showroom().rewardFine));
    EXPECT_EQ(Progress().UnlockedCars, std::deque<int>{kOneAd});
    EXPECT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
    // The tile is still selected and now wears the selected colour. While a car is locked, its
    // tile keeps the locked colour even when selected, as the three-ad test checks.
    EXPECT_EQ(Showroom()._carElements[kOneAd]->_carNameBox->color, Showroom()._carElements[kOneAd]->_selectedColor);
}

TEST_F(ShowroomTest, AnUnlockCountsTowardsTheRatingPromptOnceTheCarIsUnlocked) {
    Showroom().Open();
    Showroom().selectCar(kThreeAds);
    WatchAd();
    EXPECT_EQ(Progress().RateUsProgressData.CarUnlockedTriggerCount, 0) << "one ad of three unlocks nothing";
    // This ad starts within the 30 s cooldown of the three-ad car and still counts, because
    // cooldowns are kept per car.
    Showroom().selectCar(kOneAd);
    WatchAd();
    EXPECT_EQ(Progress().RateUsProgressData.CarUnlockedTriggerCount, 1);
}

TEST_F(ShowroomTest, TheDailyRewardsTankUnlockingShowsAtOnceOnTheOpenShowroom) {
    Showroom().Open();
    Showroom().selectCar(kOneAd);
    ASSERT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::REWARDED_AD_STATE);
    // What the seventh cell's grant does to the save, then its event.
    Progress().UnlockedCars.push_back(kOneAd);
    // Adding to UnlockedCars tells nobody, so the open showroom refreshes its buttons only on this
    // event. The save has to be changed before it is raised.
    GameContext::Instance->SevenDayRewardService->OnTankGranted();
    EXPECT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
}

TEST_F(ShowroomTest, AnUnlockedCarIsStillUnlockedAfterARestart) {
    Showroom().Open();
    Showroom().selectCar(kOneAd);
    WatchAd();
    ASSERT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
    // A new run: nothing of this one's objects or memory, only the player's data folder.
    AppServices::Stop();
    // Drops the objects of the first run; the reload below then discards the preferences held in
    // memory, so StartRun can only find what was really written to the data folder. The
    // catalogue's cars remain registered and are not added again.
    engine::Loop::Reset();
    engine::Preferences::Reload();
    StartRun();
    Showroom().Open();
    Showroom().selectCar(kOneAd);
    EXPECT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
    EXPECT_EQ(Progress().UnlockedCars, std::deque<int>{kOneAd});
}

TEST_F(ShowroomTest, ACarOfThreeAdsCountsEachAdAndCoolsDownBetweenThem) {
    Showroom().Open();
    Showroom().selectCar(kThreeAds);
    CarElementView& tile = *Showroom()._carElements[kThreeAds];
    EXPECT_EQ(tile._carNameBox->color, tile._lockedColor);
    engine::Text& counter = *Showroom()._rewardedAdCounterView->_requierCounterText;
    engine::Image& blocker = *Showroom()._rewardedAdCounterView->_buttonBlocker;
    EXPECT_EQ(counter.text, "0/3");
    WatchAd();
    EXPECT_EQ(counter.text, "1/3");
    EXPECT_TRUE(blocker.Enabled()) << "the countdown covers the unlock button";
    engine::Text& seconds = *Showroom()._rewardedAdCounterView->_countdownText;
    int left = std::stoi(seconds.text);
    // The reward falls somewhere within the 4.5 s that WatchAd runs, so at least 25.5 s of the 30
    // are left, which rounds up to 26.
    EXPECT_GE(left, 26) << "30 s from the ad's reward, at most 4.5 s ago";
    EXPECT_LE(left, 30);
    Frames(static_cast<int>(10 / kFrame), kFrame);
    EXPECT_EQ(std::stoi(seconds.text), left - 10) << "the seconds run on the real clock while the game is paused";
    EXPECT_FALSE(Shown(Showroom().rewardFine));
    Showroom().clickUnlockCar();  // refused while cooling down
    // Long enough for an ad card to finish, so a card opened by mistake would have raised the
    // counter to 2/3.
    Frames(static_cast<int>(4.5 / kFrame), kFrame);
    EXPECT_EQ(counter.text, "1/3");

    for (int ad = 2; ad <= 3; ++ad) {
        // 31 s outlast the 30 s cooldown, so the second and third ads are each asked for with the
        // button free again.
        Frames(static_cast<int>(31 / kFrame), kFrame);
        EXPECT_FALSE(blocker.Enabled()) << "the cooldown is over";
        WatchAd();
    }
    EXPECT_TRUE(Shown(Showroom().rewardFine));
    EXPECT_EQ(Progress().UnlockedCars, std::deque<int>{kThreeAds});
    EXPECT_EQ(ButtonsState(), CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
    // The progress entry stays in the save after the unlock, with its full count.
    EXPECT_EQ(Progress().CarUnlockProgressDataHolder.GetUnlockProgressData(kThreeAds)->WatchedAdCount, 3);
}

TEST_F(ShowroomTest, WithoutAnAdReadyNothingIsCountedAndThePlayerIsTold) {
    // With the services stopped no ad can be shown. TearDown stops them again, so Stop has to bear
    // a second call.
    AppServices::Stop();
    Showroom().Open();
    Showroom().selectCar(kThreeAds);
    Showroom().clickUnlockCar();
    Frames(static_cast<int>(4.5 / kFrame), kFrame);
    EXPECT_TRUE(Shown(Showroom().adsNotReady));
    EXPECT_EQ(Showroom()._rewardedAdCounterView->_requierCounterText->text, "0/3");
    EXPECT_FALSE(Showroom()._rewardedAdCounterView->CountingDown());
    Showroom().CloseNoAdPopup();
    EXPECT_FALSE(Shown(Showroom().adsNotReady));
}

/// The single-car page of the shown car: how many slot tiles, in which state, and whether a new-variant tile ends it.
struct SlotPage {
    std::vector<CarPresetView::ViewState> tiles;
    bool newVariant = false;
};

// _carPresetView holds the slot tiles in order, with the car as delivered at index 0. The
// new-variant tile is not in that list and is found by its component among the holder's children.
SlotPage PageOf(showcaseStats& showroom) {
    SlotPage page;
    for (auto& tile : showroom._carPresetView) page.tiles.push_back(tile->State());
    for (engine::Object* child : showroom.singleCarHolder->Children())
        if (child->Get<CreateNewCarVariant>()) page.newVariant = true;
    return page;
}

// The slot list is indexed by car id, so car 901 needs room for 902 entries; writing without
// growing it first could run past its end.
void SetHighestSlot(PlayerProgress& progress, int car, int highest) {
    progress.SlotsConfig.EnsureSlotsCapacity(car + 1);
    progress.SlotsConfig.slots[static_cast<size_t>(car)] = highest;
}

TEST_F(ShowroomTest, TheSingleCarPageShowsASlotTileForEverySavedVariantAndOneForANewVariant) {
    using View = CarPresetView::ViewState;
    struct Case {
        int car, highest;
        std::vector<View> tiles;
        bool newVariant;
    };
    // A highest slot of n gives n + 1 tiles: the delivered car and slots 1 to n. The tank has 2
    // saved in its entry and still shows just the delivered car, with no new-variant tile.
    const Case cases[] = {{kFree, 0, {View::DefaultCar}, true},
                          {kFree, 3, {View::DefaultCar, View::ModifiedCar, View::ModifiedCar, View::ModifiedCar}, true},
                          {kTank, 2, {View::DefaultCar}, false}};
    for (const Case& c : cases) {
        SetHighestSlot(Progress(), c.car, c.highest);
        Showroom().Open();
        Showroom().selectCar(c.car);
        // The same showroom serves the cases in turn, so each opening has to rebuild the page: 1
        // slot tile, then 4, then 1 again, with none left over from the case before.
        Showroom().openSingleCar();
        Frames(1, kFrame);
        SlotPage page = PageOf(Showroom());
        EXPECT_EQ(page.tiles, c.tiles) << c.car << " with " << c.highest;
        EXPECT_EQ(page.newVariant, c.newVariant) << c.car;
        EXPECT_FALSE(Showroom().allCarUI->ActiveSelf()) << "the page stands in the catalogue's place";
        EXPECT_TRUE(Showroom().singleCarUI->ActiveSelf());
        EXPECT_EQ(config::curslot, 0) << "the car as delivered is chosen first";
        EXPECT_TRUE(Showroom()._carPresetView[0]->Selected());
        Showroom().Close();
        EXPECT_TRUE(Showroom().allCarUI->ActiveSelf()) << "the next opening starts at the catalogue";
    }
}

TEST_F(ShowroomTest, ASlotPickedAndDrivenStaysTheCarsSlotAfterTheShowroomCloses) {
    SetHighestSlot(Progress(), kFree, 3);
    // SetUp leaves slot 2 in use, the very slot picked below. Starting from 0 makes sure that the
    // 2 at the end comes from the pick.
    config::curslot = 0;
    Showroom().Open();
    Showroom().openSingleCar();
    Showroom()._carPresetView[2]->ClickSlotCustomizedCar();
    EXPECT_EQ(config::curslot, 2);
    EXPECT_EQ(Showroom().CustomType(), "old_custom");
    EXPECT_TRUE(Showroom()._carPresetView[2]->Selected());
    EXPECT_FALSE(Showroom()._carPresetView[0]->Selected());
    // Loading the car makes the pick final: the showroom closes and, unlike a plain Close, does
    // not put slot 0 back.
    Showroom().clickLoadCar();
    EXPECT_FALSE(Showroom().IsOpen());
    EXPECT_EQ(config::curslot, 2);
    // Opened again and closed without a choice: the slot on the road stays.
    Showroom().Open();
    // The second opening takes slot 2 as the one to return to, so closing must not fall back to
    // the 0 from before the first opening.
    Showroom().Close();
    EXPECT_EQ(config::curslot, 2);
}

TEST_F(ShowroomTest, APickedSlotIsPutBackWhenTheShowroomClosesWithoutASpawn) {
    SetHighestSlot(Progress(), kFree, 3);
    Showroom().Open();
    Showroom().openSingleCar();
    // The pick is written to config::curslot at once, so without the restore in Close the car
    // would go on with slot 3.
    Showroom()._carPresetView[3]->ClickSlotCustomizedCar();
    ASSERT_EQ(config::curslot, 3);
    Showroom().Close();
    EXPECT_EQ(config::curslot, 2) << "the slot of the car being driven";
    EXPECT_EQ(config::curcar, kFree);
}

/// Confirms the paint question for slot `picked` of car kFree, whose highest saved slot is 3 (below 0: the
/// new-variant tile), and runs until the paint shop's scene is there.
void ShowroomTest::PaintFromThePage(int picked, int painted) {
    SetHighestSlot(Progress(), kFree, 3);
    Showroom().Open();
    Showroom().openSingleCar();
    // The two ways in ask through different popups: the new-variant tile opens customizationAsk, a
    // saved slot's tile customizationSlotAsk.
    if (picked < 0) {
        Showroom().clickOpenPreCustomization();
        EXPECT_TRUE(Shown(Showroom().customizationAsk));
    } else {
        Showroom()._carPresetView[static_cast<size_t>(picked)]->ClickCustomizeCar();
        EXPECT_TRUE(Shown(Showroom().customizationSlotAsk));
    }
    engine::Button* confirm = nullptr;
    // Buttons are matched by name and by being active in the hierarchy, so that a confirm button
    // on a popup that is not showing is passed over.
    for (engine::Button* button : Showroom().Owner().GetAllInChildren<engine::Button>())
        if (button->Owner().name == "PaintConfirm" && button->Owner().ActiveInHierarchy()) confirm = button;
    // ASSERT_NE leaves the function on failure, so the null button is never used; it also requires
    // this helper to return void.
    ASSERT_NE(confirm, nullptr);
    confirm->onClick.Raise();
    // Slot, car and return scene are already set when the click returns, before the scene changes.
    // They are checked again after the frames, because leaving the showroom must not restore the
    // old slot 2 or its car.
    EXPECT_EQ(config::curslot, painted);
    EXPECT_EQ(config::curcar, kFree);
    EXPECT_EQ(config::latestLevel, kGameScene) << "the paint shop goes back where it was opened";
    EXPECT_EQ(Showroom().CustomType(), "new_custom");
    // 40 frames of 0.05 s give the change of scene 2 s to finish.
    Frames(40, kFrame);
    EXPECT_EQ(engine::Scenes::Active().Name(), kPaintScene);
    EXPECT_EQ(config::curslot, painted) << "leaving for the paint shop is no closing without a choice";
    EXPECT_EQ(config::curcar, kFree);
}

// The highest saved slot is 3, so a new variant gets 3 + 1 = 4.
TEST_F(ShowroomTest, TheNewVariantQuestionPaintsTheNextFreeSlot) { PaintFromThePage(-1, 4); }
TEST_F(ShowroomTest, PaintingASavedSlotKeepsItsNumber) { PaintFromThePage(2, 2); }

}  // namespace
