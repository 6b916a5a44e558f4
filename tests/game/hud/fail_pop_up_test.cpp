// The fail pop-up of scenario levels: its panels, its coming up after a lost level and holding the game until it is
// answered, the skip through a rewarded ad with the local ad cards (watched, closed early, none to be had), and the
// time-is-up panel's try-again button.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "framework/framework_test.h"
#include "game/hud/views/fail_scenario_pop_up.h"
#include "game/hud/views/try_again_button.h"
#include "game/level/reset_button.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/app_services.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/ads/local_mediation_manager.h"

using namespace engine;
using Category = FailScenarioPopUp::FailScenarioPopUpCategory;

namespace {

class FailPopUpTest : public testing_support::FrameworkTest {
protected:
    // The waits below are written as seconds over this: 4 / kFrame is 80 frames.
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        Object& shell = NewObject(GameContext::kObjectName);
        context = &shell.Add<GameContext>();
        context->PlayerProgressService = shell.Add<PlayerProgressService>();
        context->PlayerProgressService->Initialize(static_cast<int>(CarCatalogue::Identifiers().size()));
        // A level of a run, as the level driver leaves one in the session.
        auto scenario = std::make_shared<ScenarioData>();
        scenario->ScenarioName = "Quarry";
        // Two scenes leave the run unfinished after one completed level, so its progress can be
        // read as 1.
        scenario->_scenes = {"quarry 0", "quarry 1"};
        context->SessionData.ScenarioArgs = ScenarioArgs::Builder().WithScenarioData(scenario).Build();
        Object& root = NewObject("pop-up");
        fail = &NewObject("fail panel", &root);
        skipped = &NewObject("skipped", &root);
        noAd = &NewObject("no ad", &root);
        // The root is off from the start while the three panels keep their own active flags on.
        // The test without an ad counts on exactly that state.
        root.SetActive(false);
        // The controller sits on an object apart from the root, because enabling it switches its
        // own object off; the panels would vanish with it if they hung below.
        popUp = &NewObject("controller").Add<FailScenarioPopUp>([&](FailScenarioPopUp& made) {
            made._root = root;
            made._failPopUp = fail;
            made._skipText = skipped;
            made._adNotReadyPopUp = noAd;
        });
        FailScenarioPopUp::OnClickSkip.Add(popUp, [this] { ++skips; });
    }
    // The fail panel sets the global time scale to 0, and a test may end with the panel still up,
    // so the scale is put back here for the next one. The services are stopped only if StartAds
    // ran.
    void TearDown() override {
        if (servicesStarted) AppServices::Stop();
        TimeManager::SetTimeScale(1);
        FrameworkTest::TearDown();
    }
    // Called by the test that needs an ad; the test with no ad to be had depends on the services
    // not running.
    void StartAds() {
        AppServices::Start();
        servicesStarted = true;
        Frames(2, kFrame);
    }
    Object& Root() const { return *popUp->_root; }
    /// Which of root, fail panel, skip text and no-ad notice are on.
    std::array<bool, 4> Shown() const {
        // Reads the objects' own flags, so a panel can count as on while the root above it is off.
        return {Root().ActiveSelf(), fail->ActiveSelf(), skipped->ActiveSelf(), noAd->ActiveSelf()};
    }

    GameContext* context = nullptr;
    FailScenarioPopUp* popUp = nullptr;
    Object *fail = nullptr, *skipped = nullptr, *noAd = nullptr;
    int skips = 0;
    bool servicesStarted = false;
};

}  // namespace

TEST_F(FailPopUpTest, EnablingSwitchesItsObjectOffAndEachCategoryShowsItsOwnPanel) {
    EXPECT_FALSE(popUp->Owner().ActiveSelf()) << "enabling switches its own object off";
    EXPECT_FALSE(popUp->NowShow());
    struct Case {
        Category category;
        std::array<bool, 4> shown;
    };
    // The order matters for the time scale: FailPopUp stops the game first, so the 1 expected for
    // SkipComplete shows that changing the panel sets it going again.
    const Case cases[] = {
        {Category::FailPopUp, {true, true, false, false}},
        {Category::SkipComplete, {true, false, true, false}},
        {Category::AdNotReady, {true, false, false, true}},
        {Category::None, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        popUp->SetActivePanel(c.category);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(TimeManager::GetTimeScale(), c.category == Category::FailPopUp ? 0 : 1)
            << "only the fail panel holds the game";
    }
    popUp->ClosePanel();
    EXPECT_FALSE(Root().ActiveSelf());
}

// The defeat of a race, an event stage or a chase ends in the level set up again: the pop-up comes up then, and the
// game stands still until it is answered.
TEST_F(FailPopUpTest, ALostLevelBringsItUpHoldingTheGameUntilItIsAnswered) {
    // No frame passes between the loss and the checks: the pop-up opens and the time stops within
    // the call.
    ScenarioUtils::FailLevel();
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(popUp->NowShow());
    EXPECT_EQ(TimeManager::GetTimeScale(), 0);
    Frames(2, kFrame);
    EXPECT_TRUE(Root().ActiveSelf()) << "it stays up while its controller's object is off";
    popUp->ClosePanel();
    EXPECT_FALSE(Root().ActiveSelf());
    EXPECT_FALSE(popUp->NowShow());
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);

    ScenarioUtils::FailLevel();
    ASSERT_TRUE(Root().ActiveSelf());
    popUp->ChangeCar();
    EXPECT_FALSE(Root().ActiveSelf()) << "the change-car button closes it";
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);

    // Without ScenarioArgs there is no run, and the same call must neither open the pop-up nor
    // stop the time.
    context->SessionData.ScenarioArgs = nullptr;
    ScenarioUtils::FailLevel();
    EXPECT_FALSE(Root().ActiveSelf()) << "outside a run nothing is lost";
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);
}

TEST_F(FailPopUpTest, ASkipWithNoAdToBeHadChangesNothing) {
    popUp->Skip();
    Frames(static_cast<int>(4 / kFrame), kFrame);
    // This is the state SetUp left: root off, the three panels' own flags on. The no-ad notice is
    // not seen either, since the root stays off.
    EXPECT_EQ(Shown(), (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(skips, 0);
    EXPECT_FALSE(context->SessionData.IsScenarioLevelCompleted);
}

TEST_F(FailPopUpTest, AWatchedAdCompletesTheLevelOnceAndAClosedOneDoesNot) {
    StartAds();
    popUp->Skip();
    Frames(static_cast<int>(1 / kFrame), kFrame);
    ASSERT_TRUE(AppServices::LocalAds()->Showing());
    AppServices::LocalAds()->Close();
    // Waiting on for 4 s after the close would catch a reward that came late.
    Frames(static_cast<int>(4 / kFrame), kFrame);
    EXPECT_EQ(skips, 0) << "closed before its reward";
    EXPECT_FALSE(context->SessionData.IsScenarioLevelCompleted);
    EXPECT_FALSE(Root().ActiveSelf());

    popUp->Skip();
    // The second ad runs through without being closed. A count of 1 also shows that the first,
    // closed ad was not credited afterwards.
    Frames(static_cast<int>(4.5 / kFrame), kFrame);
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(context->SessionData.IsScenarioLevelCompleted);
    EXPECT_EQ(context->SessionData.ScenarioArgs->GetProgress(), 1);
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, false, true, false})) << "the skip is confirmed";
}

TEST_F(FailPopUpTest, TryAgainAfterThePanelCameAndWentSeveralTimesRespawnsOnce) {
    NewObject("respawn").Add<resetButton>();
    int respawns = 0;
    resetButton::OnResetCar.Add(popUp, [&respawns] { ++respawns; });
    Object& panel = NewObject("time is up");
    Button& button = NewObject("try again", &panel).Add<Button>();
    panel.Add<TryAgainButton>([&](TryAgainButton& made) {
        made._button = button;
        made._timesUpPanel = panel;
    });
    // Switching the panel off and on would pile up handlers if enabling subscribed to the button
    // and disabling did not take that back; one click would then respawn the car more than once.
    for (int i = 0; i < 3; ++i) {
        panel.SetActive(false);
        Frames(1, kFrame);
        panel.SetActive(true);
        Frames(1, kFrame);
    }
    // Stopped by hand, so that the 1 read afterwards must come from the button.
    TimeManager::SetTimeScale(0);
    button.onClick.Raise();
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);
    EXPECT_FALSE(panel.ActiveSelf());
}
