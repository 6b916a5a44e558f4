// The wait for the network: it shows its box a step after it saw the situation, recommends Wi-Fi on mobile data
// when the player asked for Wi-Fi only, and ends as soon as an accepted network is there.

#include "content/screens/framework/framework_panels.h"
#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "framework/framework_test.h"
#include "framework/ui/panels/warning_panel.h"
#include "game/services/reachability/wait_allow_internet.h"

using engine::Device::NetworkReachability;
using framework::WarningPanel;
using testing_support::ExpectErrors;

class ReachabilityWaitTest : public testing_support::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        content::RegisterFrameworkPanels();
        WaitAllowInternet::isUseWiFiOnly = false;
    }
    void TearDown() override {
        engine::Device::SetReachability(NetworkReachability::LocalAreaNetwork);
        WaitAllowInternet::isUseWiFiOnly = false;
        UiFrameworkTest::TearDown();
    }
    static bool BoxShows() { return WarningPanel::Instance() && !WarningPanel::Instance()->Disposed(); }
};

TEST_F(ReachabilityWaitTest, WithoutANetworkTheBoxComesOnTheSecondStepAndGoesWithTheWait) {
    engine::Device::SetReachability(NetworkReachability::NotReachable);
    auto wait = NetworkReachabilityHandler::WaitAllowLoading();
    EXPECT_TRUE(wait->Step());
    EXPECT_EQ(wait->currentReachability(), 0);
    EXPECT_FALSE(BoxShows());
    EXPECT_TRUE(wait->Step());
    ASSERT_TRUE(BoxShows());
    EXPECT_EQ(WarningPanel::Instance()->warning_text->text, "Waiting for network connection");
    EXPECT_TRUE(WarningPanel::Instance()->endless_process_enabled);
    EXPECT_TRUE(wait->Step());  // the box is up: nothing new
    engine::Device::SetReachability(NetworkReachability::CarrierDataNetwork);
    EXPECT_FALSE(wait->Step());  // mobile data will do
    EXPECT_FALSE(BoxShows());
    EXPECT_FALSE(wait->dialogVisible());
    ExpectErrors(0);
}

TEST_F(ReachabilityWaitTest, OnMobileDataWithWiFiOnlyTheBoxRecommendsWiFiAndItsButtonsDecide) {
    WaitAllowInternet::isUseWiFiOnly = true;
    engine::Device::SetReachability(NetworkReachability::NotReachable);
    auto wait = NetworkReachabilityHandler::WaitAllowLoading();
    wait->Step();
    wait->Step();
    ASSERT_TRUE(BoxShows());
    // Mobile data arrives: the waiting box goes, and the recommendation takes its place a step later.
    engine::Device::SetReachability(NetworkReachability::CarrierDataNetwork);
    EXPECT_TRUE(wait->Step());
    EXPECT_FALSE(BoxShows());
    EXPECT_TRUE(wait->Step());
    ASSERT_TRUE(BoxShows());
    WarningPanel& box = *WarningPanel::Instance();
    EXPECT_EQ(box.warning_text->text, "Recommended to use WiFi only");
    bool wifiOnly = false;
    ASSERT_TRUE(box.TryGetToggleValue(wifiOnly));
    EXPECT_TRUE(wifiOnly);

    // Accepting with the toggle on keeps waiting for Wi-Fi, with no box, while the situation holds.
    engine::Ui::Click(box.accept_button->Owner());
    EXPECT_TRUE(WaitAllowInternet::isUseWiFiOnly);
    EXPECT_TRUE(wait->Step());
    EXPECT_TRUE(wait->Step());
    EXPECT_FALSE(BoxShows());
    EXPECT_TRUE(wait->dialogVisible());

    // Cancelling takes mobile data after all: the next step ends the wait.
    engine::Device::SetReachability(NetworkReachability::NotReachable);
    wait->Step();
    engine::Device::SetReachability(NetworkReachability::CarrierDataNetwork);
    wait->Step();
    wait->Step();
    ASSERT_TRUE(BoxShows());
    engine::Ui::Click(WarningPanel::Instance()->cancel_button->Owner());
    EXPECT_FALSE(WaitAllowInternet::isUseWiFiOnly);
    EXPECT_FALSE(wait->Step());
    ExpectErrors(0);
}

TEST_F(ReachabilityWaitTest, TheCallerCanEndTheWaitOrKeepTheBoxAwayAndARoutineWaitsOnIt) {
    engine::Device::SetReachability(NetworkReachability::NotReachable);
    bool stillWanted = true, display = false;
    auto wait = NetworkReachabilityHandler::WaitAllowLoading([&] { return stillWanted; }, [&] { return display; });
    struct Runner : engine::Component {};
    Runner& runner = engine::NewObject("runner").Add<Runner>();
    bool over = false;
    auto waiting = [](std::shared_ptr<WaitAllowInternet> held, bool* done) -> engine::Routine {
        co_await WaitAllowInternet::Run(held);
        *done = true;
    };
    runner.StartRoutine(waiting(wait, &over));
    Frames(5, 0.02);
    EXPECT_FALSE(over);
    EXPECT_FALSE(BoxShows());
    display = true;
    Frames(2, 0.02);
    EXPECT_TRUE(BoxShows());
    stillWanted = false;
    Frames(2, 0.02);
    EXPECT_TRUE(over);
    EXPECT_FALSE(BoxShows());
    ExpectErrors(0);
}
