// The countdown over a locked car's unlock button: whole seconds rounded up on the real clock, one countdown per
// deadline, and a button that is free again once the deadline has passed, even while the view was away.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/garage/showroom/rewarded_ad_counter_view.h"
#include "support/engine_test.h"

namespace {

using namespace std::chrono_literals;

// Drives the view against a clock that is set by hand and moves on with the frames, so the
// remaining seconds are exact. Deadlines come from In() and time passes through Run().
class RewardedAdCounterViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::Set(std::chrono::system_clock::time_point{} + 1000h);
        engine::Object& root = engine::NewObject("Unlock");
        counter = &engine::NewObject("Counter", &root).Add<engine::Text>();
        seconds = &engine::NewObject("Seconds", &root).Add<engine::Text>();
        blocker = &engine::NewObject("Blocker", &root).Add<engine::Image>();
        // Old text is put in first, so that an empty label later proves the view cleared it while
        // starting.
        seconds->text = "left over";
        // The references are filled in by the initialiser because the view already writes to its
        // label and blocker as it starts.
        view = &root.Add<RewardedAdCounterView>([&](RewardedAdCounterView& made) {
            made._requierCounterText = *counter;
            made._countdownText = *seconds;
            made._buttonBlocker = *blocker;
        });
    }
    void TearDown() override {
        // The clock is shared by the whole program, so the set time would otherwise leak into
        // later tests.
        engine::Clock::UseSystem();
        EngineTest::TearDown();
    }
    static Instant In(std::chrono::milliseconds from) { return LocalInstant(engine::Clock::Now() + from); }
    // Frames of 10 ms; the added 0.5 rounds to the nearest count, so 1.05 s gives 105 frames even
    // if the product falls just below 105.
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 100 + 0.5), 0.01); }

    engine::Text *counter = nullptr, *seconds = nullptr;
    engine::Image* blocker = nullptr;
    RewardedAdCounterView* view = nullptr;
};

TEST_F(RewardedAdCounterViewTest, CountsWholeSecondsRoundedUpAndFreesTheButtonAtTheDeadline) {
    EXPECT_FALSE(blocker->Enabled()) << "made free, its text cleared";
    EXPECT_EQ(seconds->text, "");
    view->StartCountdown(In(2400ms));
    EXPECT_TRUE(blocker->Enabled());
    EXPECT_EQ(seconds->text, "3") << "2.4 s left";
    // 2.4 - 1.05 leaves 1.35 s, which rounds up to 2.
    Run(1.05);
    EXPECT_EQ(seconds->text, "2");
    Run(1);
    EXPECT_EQ(seconds->text, "1") << "0.35 s left";
    Run(1);
    EXPECT_FALSE(blocker->Enabled());
    EXPECT_EQ(seconds->text, "");
    EXPECT_FALSE(view->CountingDown());
}

TEST_F(RewardedAdCounterViewTest, TheSameDeadlineKeepsItsCountdownAndANewOneStartsAfresh) {
    const Instant deadline = In(2400ms);
    view->StartCountdown(deadline);
    Run(0.5);
    // 1.9 s are left here, so a restarted countdown would show 2. The 3 still standing proves that
    // the same deadline did not start it again.
    view->StartCountdown(deadline);
    EXPECT_EQ(seconds->text, "3") << "the running countdown goes on to its next second";
    view->StartCountdown(In(4500ms));
    EXPECT_EQ(seconds->text, "5") << "a new deadline reads the clock at once";
    view->ForceStopCountdown();
    EXPECT_FALSE(blocker->Enabled());
    EXPECT_EQ(seconds->text, "");
    counter->text = "1/3";
    view->SetUnlock();
    EXPECT_EQ(counter->text, "");
}

TEST_F(RewardedAdCounterViewTest, AViewBackAfterItsDeadlineShowsAFreeButtonAndOneBackBeforeCountsOn) {
    view->StartCountdown(In(1500ms));
    // The deadline passes while the view is inactive and gets no updates, so the view has to
    // compare it with the clock when it comes back.
    view->Owner().SetActive(false);
    Run(2);
    view->Owner().SetActive(true);
    EXPECT_FALSE(blocker->Enabled());
    EXPECT_EQ(seconds->text, "");
    EXPECT_FALSE(view->CountingDown());

    view->StartCountdown(In(5000ms));
    view->Owner().SetActive(false);
    // 5 - 2.05 leaves 2.95 s, shown as 3; a countdown that had paused with its view would still
    // show 5.
    Run(2.05);
    view->Owner().SetActive(true);
    EXPECT_TRUE(view->CountingDown());
    EXPECT_EQ(seconds->text, "3");
}

}  // namespace
