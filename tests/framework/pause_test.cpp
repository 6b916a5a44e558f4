// The pause switch and the pause panel: explicit and background pauses, the clock kept stopped, fullscreen ads, the
// back key and the screen's sleep.

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "framework/input/key_listener.h"
#include "framework/scenes/ads_interop.h"
#include "framework/ui/pause/hide_while_paused.h"
#include "framework/ui/pause/pause_manager.h"
#include "framework/ui/pause/pause_panel.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
constexpr double kFrame = 0.02;
}

// Fixture for the pause tests. Every pause change announced after SetUp is appended to told, so a
// test can check how often listeners were called as well as the final state.
class PauseTest : public testing_support::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        // A known timeout to start from, so a different value later comes from the test body or
        // from the panel.
        ScreenSleep::SetTimeout(ScreenSleep::kSystemSetting);
        PauseManager::OnPause().Add(this, nullptr, [this](bool paused) { told.push_back(paused); });
    }
    void TearDown() override {
        // One test lowers the listener volume to 0.7, so full volume is put back for whichever
        // test runs next.
        engine::Audio::SetListenerVolume(1);
        UiFrameworkTest::TearDown();
    }
    /// A pause panel as a scene would hold it: a body and a blocker under an active root.
    PausePanel& NewPanel() {
        engine::Object& root = engine::NewObject("Pause");
        root.Add<engine::RectTransform>();
        root.Add<engine::Canvas>();
        engine::Object& blocker = engine::NewObject("Blocker", &root);
        blocker.Add<engine::RectTransform>();
        engine::Object& body = engine::NewObject("Body", &root);
        body.Add<engine::RectTransform>();
        // The body and blocker are assigned in the callback given to Add, so the panel has both
        // references by the time Add returns.
        return root.Add<PausePanel>([&](PausePanel& made) {
            made.pannel = body;
            made.blocker = blocker;
        });
    }
    std::vector<bool> told;
};

TEST_F(PauseTest, AnExplicitPauseOutlastsTheBackgroundWhichResumesOnlyWhatItPaused) {
    struct Case {
        const char* name;
        bool explicitPause;
        bool adShowing;
        bool pausedInBackground, pausedAfterReturn;
    };
    // Explicit: paused beforehand, so going to the background and returning changes nothing.
    // Running: the background pauses it and the return resumes it. Under an ad: going to the
    // background causes no pause at all.
    for (Case c : {Case{"explicit", true, false, true, true}, Case{"running", false, false, true, false},
                   Case{"under an ad", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Cases share the static pause state, so each one starts by clearing what the one before
        // left.
        PauseManager::Reset();
        AdsInterop::isFullscreenAdVisible(c.adShowing);
        if (c.explicitPause) PauseManager::SetPause(true);
        PauseManager::OnApplicationPause(true);
        EXPECT_EQ(PauseManager::IsPaused(), c.pausedInBackground);
        PauseManager::OnApplicationPause(false);
        EXPECT_EQ(PauseManager::IsPaused(), c.pausedAfterReturn);
        EXPECT_EQ(engine::Time::Scale(), c.pausedAfterReturn ? 0 : 1);
        // Ends the explicit pause of the first case. Afterwards a background pause must be allowed
        // again in all three cases, even in the last, where the ad flag is still set.
        PauseManager::SetPause(false);
        EXPECT_TRUE(PauseManager::AllowAppPause());
    }
    // The last case leaves the ad flag on, so it is cleared by hand.
    AdsInterop::isFullscreenAdVisible(false);
    ExpectErrors(0);
}

TEST_F(PauseTest, APauseStopsTheClockSilencesTheMixAndOverrulesWhoeverStartsTheClockAgain) {
    // A volume other than 1 shows that resuming brings back the earlier value and not simply full
    // volume.
    engine::Audio::SetListenerVolume(0.7f);
    PauseManager::SetPause(true);
    // Repeating the current state is no change: told still holds a single true after both calls.
    PauseManager::SetPause(true);
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(engine::Audio::ListenerVolume(), 0);
    Frames(3, kFrame);
    engine::Time::SetScale(1);  // some other code lets time run
    // One frame is enough for the pause to force the scale back to 0, so other code can start the
    // clock for a frame at most.
    Frames(1, kFrame);
    EXPECT_EQ(engine::Time::Scale(), 0);
    int64_t steps = engine::Time::PhysicsStepCount();
    // Five frames pass 0.1 s of frame time, yet the physics step count must not move.
    Frames(5, kFrame);
    EXPECT_EQ(engine::Time::PhysicsStepCount(), steps);
    PauseManager::TogglePause();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FLOAT_EQ(engine::Audio::ListenerVolume(), 0.7f);
    // The scale was forced to 0 on frames during the pause. These frames show that the forcing
    // ends with it.
    Frames(3, kFrame);
    EXPECT_EQ(engine::Time::Scale(), 1);
    ExpectErrors(0);
}

TEST_F(PauseTest, ThePausePanelFollowsThePauseTogglesOnTheBackKeyAndKeepsTheScreenAwake) {
    // An ordinary timeout, unlike both the system setting and never sleeping, so reading 30 again
    // at the end proves that the panel restored what it found.
    ScreenSleep::SetTimeout(30);
    PausePanel& panel = NewPanel();
    Frames(1, kFrame);
    EXPECT_FALSE(panel.isVisible());
    // Submitting only queues the key press; the frame after it lets the panel react and toggle the
    // pause.
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = "Escape"});
    Frames(1, kFrame);
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(ScreenSleep::Timeout(), ScreenSleep::kNeverSleep);
    // Under a fullscreen ad the panel stays as it is, whatever the pause does.
    AdsInterop::isFullscreenAdVisible(true);
    // The game resumes behind the ad while the panel stays open. Pausing again before the ad flag
    // is cleared brings the panel and the pause back into agreement for the click below.
    PauseManager::SetPause(false);
    EXPECT_TRUE(panel.isVisible());
    PauseManager::SetPause(true);
    AdsInterop::isFullscreenAdVisible(false);
    Frames(20, kFrame);
    engine::Ui::Click(*panel.blocker);  // a tap beside the panel resumes
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(ScreenSleep::Timeout(), 30);
    // Switched off while paused, the panel leaves the game running.
    PauseManager::SetPause(true);
    panel.Owner().SetActive(false);
    EXPECT_FALSE(PauseManager::IsPaused());
    ExpectErrors(0);
}

TEST_F(PauseTest, APanelSwitchedOnDuringAPauseOpensAtOnce) {
    // The pause comes before the panel exists, so the panel cannot have heard the change and has
    // to read the current state when it is switched on.
    PauseManager::SetPause(true);
    PausePanel& panel = NewPanel();
    Frames(2, kFrame);
    EXPECT_TRUE(panel.isVisible());
    // Checks the body object itself as well as the panel's own answer.
    EXPECT_TRUE(panel.pannel->ActiveSelf());
    ExpectErrors(0);
}

TEST_F(PauseTest, AScreenThatNeverSleepsIsLeftAsItIs) {
    // Here the timeout is already the one the panel would set while open, so a pause and a resume
    // must leave no other value behind.
    ScreenSleep::SetTimeout(ScreenSleep::kNeverSleep);
    PausePanel& panel = NewPanel();
    Frames(1, kFrame);
    PauseManager::SetPause(true);
    PauseManager::SetPause(false);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(ScreenSleep::Timeout(), ScreenSleep::kNeverSleep);
    ExpectErrors(0);
}
TEST_F(PauseTest, AScreenThatHidesWhilePausedNeitherShowsNorTakesATapUntilTheResume) {
    // Builds a canvas whose only child is an image stretched over all of it, so a tap anywhere on
    // the canvas hits the counter while the canvas is enabled.
    auto screen = [](const char* name) -> engine::Object& {
        engine::Object& root = engine::NewObject(name);
        root.Add<engine::RectTransform>();
        root.Add<engine::Canvas>();
        engine::Object& counter = engine::NewObject("Counter", &root);
        counter.Add<engine::RectTransform>().Stretch();
        counter.Add<engine::Image>();
        root.Add<HideWhilePaused>();
        return root;
    };
    engine::Object& match = screen("Match");
    Frames(1, 1.0 / 60);
    const engine::Vec2 middle(640, 360);
    // Without a hit before the pause, finding nothing during it would prove nothing.
    ASSERT_EQ(engine::Ui::Raycast(middle), match.Find("Counter"));
    PauseManager::SetPause(true);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(engine::Ui::Raycast(middle), nullptr) << "the counters are away under the pause menu";
    // Made after the pause was announced, so it has to look up the state for itself.
    engine::Object& late = screen("Late");
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(late.Get<engine::Canvas>()->Enabled()) << "one made during the pause starts hidden";
    PauseManager::SetPause(false);
    Frames(1, 1.0 / 60);
    EXPECT_TRUE(match.Get<engine::Canvas>()->Enabled());
    // Both screens cover this point after the resume, so the check asks only that something is hit
    // and not which of the two.
    EXPECT_NE(engine::Ui::Raycast(middle), nullptr);
}
