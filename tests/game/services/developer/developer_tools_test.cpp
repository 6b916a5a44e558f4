/*
 * Covers the developer menu from its parts to the assembled screen. The first tests call the
 * extension registry and the overlay's text helpers directly, with no menu open. The later ones
 * start the application services, open the menu from its template and work it through toggles,
 * buttons and simulated pointer input, advancing the engine by frames so that effects can take
 * hold. Extensions, the overlay and the time scale are static or outlive a scene, so tests and
 * fixture put them back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/screens/services/developer_menu.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/os/clipboard.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "game/services/ads_manager.h"
#include "game/services/app_services.h"
#include "game/services/developer/developer_ads_page.h"
#include "game/services/developer/hidden_menu_extensions.h"
#include "game/services/developer/test_helper.h"
#include "game/services/developer_menu_view.h"
#include "game/services/hidden_information.h"
#include "packages/ads/local_mediation_manager.h"

namespace {

TEST(HiddenMenuExtensionsTest, RunInPriorityOrderKeepingTheOrderOfEqualsAndSkipThrowers) {
    HiddenMenuExtensions::Clear();
    testing_support::ExpectErrors(2);
    std::string ran;
    // Higher priorities run first, and equal ones in the order they were added, so the line of
    // priority 100 comes before this one. Starting from "head\n", the result grows by "a\n", "b\n"
    // and "c\n\n", and the line breaks at the very end are trimmed. The thrower adds nothing and
    // does not stop the line after it.
    HiddenMenuExtensions::AddBuildInfo(0, [](std::string& info) { info += "b\n"; });
    HiddenMenuExtensions::AddBuildInfo(100, [](std::string& info) { info += "a\n"; });
    HiddenMenuExtensions::AddBuildInfo(0, [](std::string&) { throw std::runtime_error("broken line"); });
    HiddenMenuExtensions::AddBuildInfo(0, [](std::string& info) { info += "c\n\n"; });
    EXPECT_EQ(HiddenMenuExtensions::Info("head\n"), "head\na\nb\nc") << "never ends in an empty line";

    HiddenMenuExtensions::AddOnClosed(-5, [&] { ran += "late"; });
    HiddenMenuExtensions::AddOnClosed(5, [&] { ran += "first,"; });
    HiddenMenuExtensions::AddOnClosed(0, [] { throw std::runtime_error("broken close"); });
    // The count covers the handlers that finished: three were added and one threw. The order is 5,
    // 0, -5, so the handler added first runs last.
    EXPECT_EQ(HiddenMenuExtensions::Closed(), 2);
    EXPECT_EQ(ran, "first,late");
    HiddenMenuExtensions::Clear();
}

class HiddenMenuLayoutTest : public testing_support::EngineTest {};

TEST_F(HiddenMenuLayoutTest, SwitchesFillRowsOfTheirCountLinesFollowAndBlocksStackTheirHeights) {
    HiddenMenuExtensions::Clear();
    testing_support::ExpectErrors(2);
    engine::Object& column = engine::NewObject("column");
    std::vector<std::string> placed;  ///< each switch's row, in order
    for (int i = 0; i < 5; ++i)
        HiddenMenuExtensions::AddUtility(
            -i, [&placed, i](engine::Object& row) { placed.push_back(row.name + ":" + std::to_string(i)); });
    // It has the priority of switch 1 and was added later, so it runs right after that one, just
    // when the first row is full. If it used up a place, row1 would hold it and switch 2, and
    // switch 3 would slip to row2.
    HiddenMenuExtensions::AddUtility(
        -1, [](engine::Object&) { throw std::runtime_error("broken switch"); }, "DebugSwitch");
    int rows = 0;
    auto newRow = [&rows](engine::Object& parent) -> engine::Object& {
        return engine::NewObject("row" + std::to_string(rows++), &parent);
    };
    // Five of the six switches succeed. At two to a row they need three rows, the last one half
    // filled.
    EXPECT_EQ(HiddenMenuExtensions::AttachUtilities(column, newRow, 2), 5);
    // The thrower counts for no place in a row.
    EXPECT_EQ(placed, (std::vector<std::string>{"row0:0", "row0:1", "row1:2", "row1:3", "row2:4"}));
    EXPECT_NE(
        testing_support::ErrorLines().back().find("Hidden menu attach Utility extension failed. Target: DebugSwitch"),
        std::string::npos);

    HiddenMenuExtensions::AddGUILine(0, [](engine::Object& parent) { engine::NewObject("line", &parent); });
    int key = 0;
    HiddenInformation::onCreateGUI.Add(static_cast<engine::Tracked*>(nullptr), &key,
                                       [](engine::Object& parent) { engine::NewObject("own line", &parent); });
    // The count covers the registered extensions and leaves out the line that the onCreateGUI
    // handler adds.
    EXPECT_EQ(HiddenMenuExtensions::AttachLines(column), 1);
    // The event is static and its handler is keyed by the address of a local variable, so it is
    // emptied here before that variable goes away.
    HiddenInformation::onCreateGUI.Clear();
    std::vector<std::string> order;
    for (engine::Object* child : column.Children()) order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"row0", "row1", "row2", "own line", "line"}))
        << "a handler's line stands after the switches, before the extensions' lines";
    HiddenMenuExtensions::AddGUIBlock(0, [](engine::Object&, float height) { return height + 100; });
    HiddenMenuExtensions::AddGUIBlock(-1, [](engine::Object&, float) -> float { throw std::runtime_error("no"); });
    HiddenMenuExtensions::AddGUIBlock(-2, [](engine::Object&, float height) { return height + 40; });
    // Each block receives the height the one before it returned: 500 becomes 600, the thrower
    // passes 600 on, and the last makes it 640.
    EXPECT_EQ(HiddenMenuExtensions::AttachBlocks(column, 500), 640) << "a failed block leaves the height as it was";
    HiddenMenuExtensions::Clear();
}

TEST(TestHelperTest, FrameRateColoursAndTimeScaleSteps) {
    struct Fps {
        int fps;
        const char* text;
    };
    // The cases sit on both sides of each limit: the colour changes between 14 and 15 frames, and
    // from 50 on there is no colour tag.
    for (Fps c : {Fps{14, "<color=#ff3b30> FPS: 14</color>"}, Fps{15, "<color=#ff9f0a> FPS: 15</color>"},
                  Fps{49, "<color=#ff9f0a> FPS: 49</color>"}, Fps{50, " FPS: 50"}})
        EXPECT_EQ(TestHelper::FpsText(c.fps), c.text) << c.fps;
    struct Step {
        float slider, scale;
    };
    // The slider is cut down to a whole step and each step is worth 0.5: 1.9 counts as 1 and gives
    // 0.5, where rounding would give 1. Values outside 0 to 6 are held at the ends, so 9 gives 3
    // and -2 gives 0.
    for (Step c : {Step{0, 0}, Step{1.9f, 0.5f}, Step{2, 1}, Step{5.5f, 2.5f}, Step{6, 3}, Step{9, 3}, Step{-2, 0}})
        EXPECT_EQ(TestHelper::TimeScaleOf(c.slider), c.scale) << c.slider;
    // 62 full minutes are 3720 seconds, which leaves 5.9; the fraction is dropped and the seconds
    // are padded to two digits.
    EXPECT_EQ(TestHelper::PlayTime(3725.9), "62:05") << "minutes go on past the hour";
}

TEST(TestHelperTest, AnErrorKeepsThreeLinesOfItsStack) {
    TestHelper helper;
    helper.maxLogLineCount = 10;
    helper.HandleLog("a warning", "", engine::LogLevel::Warning);
    helper.HandleLog("a plain line", "", engine::LogLevel::Info);
    // No level is passed, and the default counts as an error, unlike the warning and the plain
    // line before it. The empty stack line is skipped without using one of the three places, so
    // "three is long" is still kept and "four" is cut.
    helper.HandleLog("twelve chars", "one\n\ntwo\nthree is long\nfour\n");
    EXPECT_EQ(helper.errorsCount, 1);
    EXPECT_EQ(helper.errorsList, "-- twelve chars\n > one\n > two\n > three is long\n\n");
    EXPECT_EQ(helper.additionalLine, 2) << "12 / 10 for the message, 13 / 10 for the long stack line";
}

class DeveloperPagesTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        // The menu's template has to be registered before OpenMenu can instantiate it. Garage is
        // registered as an empty scene, which gives the menu something to return to.
        content::RegisterDeveloperMenu();
        engine::Scenes::Register("Garage", [](engine::Scene&) {});
        engine::Scenes::Load("Garage");
        AppServices::Start();
    }
    void TearDown() override {
        // The overlay outlives the scene it was switched on in, so it is removed here, while the
        // services are still running. The time scale is reset because a test may have moved the
        // overlay's slider.
        TestHelper::Switch(false);
        AppServices::Stop();
        engine::Time::SetScale(1);
        FrameworkTest::TearDown();
    }
    DeveloperMenuView& OpenMenu() {
        engine::Scenes::Load("Garage");
        engine::Object* made = engine::Instantiate(DeveloperMenuView::kTemplate);
        // Set before the first frames run, so the menu knows where closing it leads. The two
        // frames then let its pages set themselves up before a test reads them.
        made->Get<DeveloperMenuView>()->returnScene = "Garage";
        Frames(2, 0.02);
        return *made->Get<DeveloperMenuView>();
    }
    /// Runs the cards for `seconds` of real time.
    void Run(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
};

TEST_F(DeveloperPagesTest, TheAdsPageLiftsThePacingWhileOpenAndTellsHowEachAdEnded) {
    ads::LocalMediationManager& cards = *AppServices::LocalAds();
    // This has to precede OpenMenu: the page takes the interval to zero as it opens and restores
    // on closing the value it found. The menu's text still shows 45 while the manager itself works
    // with 0.
    cards.SetInterstitialInterval(45);
    DeveloperMenuView& menu = OpenMenu();
    DeveloperAdsPage& page = *menu.Owner().Get<DeveloperAdsPage>();
    EXPECT_EQ(cards.InterstitialInterval(), 0) << "test interstitials are not held back";
    EXPECT_NE(menu.buildInfo->text.find("Inter delay:<b>45</b>"), std::string::npos)
        << "the information tells the pacing the game runs with: " << menu.buildInfo->text;
    const auto& rewarded = page.rows[static_cast<size_t>(ads::AdType::Rewarded)];
    EXPECT_EQ(rewarded.ready->text, "Ready");
    EXPECT_EQ(page.rows[static_cast<size_t>(ads::AdType::Interstitial)].ready->text, "Failed: No fill");
    EXPECT_EQ(rewarded.lastNetwork->text, "Last Rewarded information not found");

    page.rewarded->onClick.Raise();
    Run(0.5);
    EXPECT_FALSE(menu.Owner().ActiveSelf()) << "the menu steps aside for the test ad";
    EXPECT_EQ(rewarded.status->text, "Visible");
    // Closing this early ends the showing without a reward, which the page records both as the
    // row's status and as the outcome for the network.
    cards.Close();  // before the reward
    Run(0.1);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_EQ(rewarded.status->text, "Reward failed");
    EXPECT_EQ(rewarded.lastNetwork->text, "Last Rewarded: Fail LocalCards");

    page.rewarded->onClick.Raise();
    // This time the ad runs its whole length, including the closing phase after the reward; the
    // extra 0.2 seconds leave room for the menu to return.
    Run(cards.Settings().rewarded_seconds + cards.Settings().reward_close_seconds + 0.2);
    EXPECT_EQ(rewarded.status->text, "Reward received");
    EXPECT_EQ(rewarded.lastNetwork->text, "Last Rewarded: Success LocalCards");

    page.interstitial->onClick.Raise();  // no fill: the refusal still brings the menu back
    Run(0.1);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_EQ(page.rows[static_cast<size_t>(ads::AdType::Interstitial)].status->text, "Completed");

    menu.close->onClick.Raise();
    Run(0.1);
    EXPECT_EQ(cards.InterstitialInterval(), 45) << "closing the menu gives the pacing back";
}

TEST_F(DeveloperPagesTest, TheMenuLeavesTheBannersSideOfTheScreenFreeAndFollowsItToTheOtherSide) {
    DeveloperMenuView& menu = OpenMenu();
    DeveloperAdsPage& page = *menu.Owner().Get<DeveloperAdsPage>();
    ASSERT_TRUE(page.area);
    struct Side {
        bool bottom;
        float from, to;  ///< of the screen's height
        ads::BannerPosition banner;
    };
    // The banner's strip takes 0.17 of the height. With the banner at the bottom the panel spans
    // 0.17 to 1, and with it at the top 0 to 0.83. The first side comes again at the end to show
    // that switching back restores both anchors.
    const Side sides[] = {{true, 0.17f, 1, ads::BannerPosition::BottomCenter},
                          {false, 0, 0.83f, ads::BannerPosition::TopCenter},
                          {true, 0.17f, 1, ads::BannerPosition::BottomCenter}};
    for (const Side& side : sides) {
        page.bottom->SetIsOn(side.bottom);
        EXPECT_EQ(AdsManager::GetAdPos(), side.banner) << side.bottom;
        EXPECT_FLOAT_EQ(page.area->anchorMin.y, side.from) << side.bottom;
        EXPECT_FLOAT_EQ(page.area->anchorMax.y, side.to) << side.bottom;
        // With no size of its own in this direction, the panel's height follows from the two
        // anchors alone.
        EXPECT_EQ(page.area->sizeDelta.y, 0) << "the panel spans the rest of the screen's height";
    }
}

TEST_F(DeveloperPagesTest, TheTestHelperToggleMakesAnOverlayThatOutlivesTheMenu) {
    DeveloperMenuView& menu = OpenMenu();
    EXPECT_FALSE(menu.testHelper->IsOn());
    menu.testHelper->SetIsOn(true);
    ASSERT_TRUE(TestHelper::Exists());
    menu.close->onClick.Raise();
    Run(1.2);
    ASSERT_TRUE(TestHelper::Exists()) << "the overlay stays across the scene change";
    TestHelper* helper = nullptr;
    // The overlay hangs under the service container rather than in a scene, which is why it is
    // looked up there and why it survives the menu closing.
    for (TestHelper* found : framework::ServiceContainer::gameObject().GetAllInChildren<TestHelper>()) helper = found;
    ASSERT_TRUE(helper);
    EXPECT_NE(helper->info->text.find("Scene: <b>Garage</b>"), std::string::npos) << helper->info->text;

    testing_support::ExpectErrors(1);
    engine::Log::Error("the rear axle left the car");
    EXPECT_EQ(helper->errorsCount, 1);
    EXPECT_TRUE(helper->errorsButton->Owner().ActiveSelf());
    helper->errorsButton->onClick.Raise();
    EXPECT_TRUE(helper->errorLog->ActiveSelf());
    EXPECT_NE(helper->errorLogText->text.find("-- the rear axle left the car"), std::string::npos);
    helper->closeLog->onClick.Raise();
    EXPECT_FALSE(helper->errorLog->ActiveSelf());
    std::string copied;
    // The writer stands in for the system clipboard and captures a local by reference, so it is
    // taken out again right after the copy.
    engine::Clipboard::SetWriter([&copied](std::string_view text) {
        copied = text;
        return true;
    });
    ASSERT_TRUE(helper->copyErrors->Owner().ActiveSelf()) << "shown with the count";
    helper->copyErrors->onClick.Raise();
    engine::Clipboard::SetWriter({});
    EXPECT_EQ(copied, helper->errorsList) << "the whole log goes to the clipboard for a tester's report";
    EXPECT_NE(copied.find("-- the rear axle left the car"), std::string::npos);

    // Slider position 5 is five steps of 0.5, hence a time scale of 2.5.
    helper->scale->SetValue(5);
    EXPECT_EQ(engine::Time::Scale(), 2.5f);
    engine::Log::Warning("a warning is no error");
    EXPECT_EQ(helper->errorsCount, 1);

    // This menu is built anew, so its toggle can be on only because it reflects the overlay that
    // still exists.
    DeveloperMenuView& again = OpenMenu();
    EXPECT_TRUE(again.testHelper->IsOn());
    again.testHelper->SetIsOn(false);
    Run(0.1);
    EXPECT_FALSE(TestHelper::Exists());
}

TEST_F(DeveloperPagesTest, TheOverlaysButtonIsDraggedWithItsSliderAndATapStillOpensAndClosesIt) {
    using engine::InputEvent;
    engine::Input::Reset();
    // Pointer input reaches the widgets through the UI system, so it is installed before any event
    // is submitted; the fixed screen size gives the pixel positions a known frame.
    engine::Ui::Install();
    engine::Screen::SetSize(1280, 720);
    TestHelper::Switch(true);
    Frames(2, 0.02);
    TestHelper* helper = nullptr;
    for (TestHelper* found : framework::ServiceContainer::gameObject().GetAllInChildren<TestHelper>()) helper = found;
    ASSERT_TRUE(helper);
    auto centre = [](const engine::Object& element) {
        return element.Get<engine::RectTransform>()->ScreenArea().Center();
    };
    engine::Object& button = helper->mainButton->Owner();
    // The scale control is a child of the part that moves, so the parent's centre is measured.
    engine::Object& slider = *helper->scale->Owner().Parent();
    const engine::Vec2 buttonFrom = centre(button), sliderFrom = centre(slider);
    auto pointer = [](InputEvent::Kind kind, engine::Vec2 at) {
        engine::Input::Submit({.kind = kind, .touch = 0, .position = at});
    };
    // Taken a little off its centre and moved 200 px right and 100 px up in steps: the grip stays where it was.
    const engine::Vec2 grip = buttonFrom + engine::Vec2(6, -4), by(200, 100);
    pointer(InputEvent::Kind::PointerDown, grip);
    Frames(1, 0.02);
    for (int step = 1; step <= 4; ++step) {
        // Each step adds 50 px across and 25 px up. Dividing by 4.0f matters: with whole numbers
        // the first three steps would not move at all.
        pointer(InputEvent::Kind::PointerMove, grip + by * (step / 4.0f));
        Frames(1, 0.02);
        EXPECT_TRUE(helper->drag);
    }
    pointer(InputEvent::Kind::PointerUp, grip + by);
    Frames(2, 0.02);
    EXPECT_FALSE(helper->drag);
    // The tolerance of 1 px is tighter than the grip's offset of 6 and -4, so a button that jumped
    // to centre itself under the pointer would fail here.
    EXPECT_NEAR(centre(button).x, buttonFrom.x + by.x, 1);
    EXPECT_NEAR(centre(button).y, buttonFrom.y + by.y, 1);
    EXPECT_NEAR(centre(slider).x - centre(button).x, sliderFrom.x - buttonFrom.x, 1) << "the slider goes along";
    EXPECT_NEAR(centre(slider).y - centre(button).y, sliderFrom.y - buttonFrom.y, 1);
    EXPECT_TRUE(helper->open) << "the release that ends a drag is no tap";

    // Press and release at the same point, with no move between them, make a tap. Taking the
    // button's present centre also proves that its clickable area moved along with it.
    pointer(InputEvent::Kind::PointerDown, centre(button));
    pointer(InputEvent::Kind::PointerUp, centre(button));
    Frames(1, 0.02);
    EXPECT_FALSE(helper->open) << "a tap where the button now stands closes the panel";
    engine::Input::Reset();
}

TEST_F(DeveloperPagesTest, AnElementThatOnlyReportsItsPointerCarriesTheGesture) {
    engine::Object& title = engine::NewObject("Title");
    engine::PointerEvents& element = title.Add<engine::PointerEvents>();
    HiddenInformation& gesture = title.Add<HiddenInformation>();
    // The taps end in a scene change, and keeping the title across scenes stops it from being torn
    // down with the old one while its gesture is still at work.
    engine::KeepAcrossScenes(title);
    Frames(1, 0.02);
    const engine::PointerEvent tap{};
    // The taps are raised on the PointerEvents component alone, yet the gesture beside it on the
    // same object counts them. One tap beyond the threshold, and two frames later the menu scene
    // is active.
    for (int i = 0; i < HiddenInformation::kDeviceThreshold; ++i) element.onClick.Raise(tap);
    EXPECT_EQ(gesture.clicksInRow, HiddenInformation::kDeviceThreshold);
    element.onClick.Raise(tap);
    Frames(2, 0.02);
    EXPECT_EQ(engine::Scenes::Active().Name(), HiddenInformation::kMenuScene);
}

}  // namespace
