// The scenarios' and the arena's clock: it counts scaled game time towards its target, sees the expiry a frame after
// the target was passed, and is already stopped and zeroed when its owners hear of it.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "support/engine_test.h"

namespace {

class TimerPlaytimeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        timer = &engine::NewObject("match clock").Add<TimerPlaytime>();
        timer->OnTimerUp.Add(this, [this] {
            ++ups;
            upWhileActive = timer->Active();
            upAt = timer->CurrentTime();
        });
        timer->OnTimerStart.Add(this, [this] { ++starts; });
    }
    /// Frames of `seconds` each until the timer is up or `most` frames have run; the frames run.
    int FramesUntilUp(double seconds, int most) {
        int frames = 0;
        const int before = ups;
        while (ups == before && frames < most) {
            engine::Loop::Frame(seconds);
            ++frames;
        }
        return frames;
    }

    TimerPlaytime* timer = nullptr;
    int ups = 0, starts = 0;
    bool upWhileActive = true;
    float upAt = -1;
};

}  // namespace

TEST_F(TimerPlaytimeTest, TheExpiryComesTheFrameAfterElapsedTimePassesTheTargetWithTheTimerStoppedAndZeroed) {
    timer->StartTimer(5);
    EXPECT_EQ(starts, 1);
    // 0.1 s frames: the timer adds each frame's step while short of the target; 0.1 is not exact in a float, so
    // the sum passes 5 rather than landing on it.
    float elapsed = 0;
    int passing = 0;
    while (elapsed < 5) {
        elapsed += 0.1f;
        ++passing;
    }
    ASSERT_GT(elapsed, 5.0f);
    for (int i = 0; i < passing; ++i) engine::Loop::Frame(0.1);
    EXPECT_EQ(ups, 0) << "not yet in the frame that passes it";
    EXPECT_EQ(timer->CurrentTimeRevert(), 5 - elapsed) << "reads below zero for that one frame";
    engine::Loop::Frame(0.1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(upWhileActive);
    EXPECT_EQ(upAt, 0);
    EXPECT_FALSE(timer->Active());
}

TEST_F(TimerPlaytimeTest, ElapsedTimeThatLandsExactlyOnATargetAboveZeroIsAnExpiry) {
    // Quarter-second frames sum to exactly 2 s: a match clock of 2 s must still end.
    timer->StartTimer(2);
    EXPECT_EQ(FramesUntilUp(0.25, 20), 9) << "8 frames land on the target, the 9th sees it";
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(timer->Active());
    EXPECT_EQ(timer->CurrentTime(), 0);
}

TEST_F(TimerPlaytimeTest, ATargetOfZeroStopsWithoutAnExpiryAndKeepsItsTime) {
    timer->StartTimer(0);
    engine::Loop::Frame(0.25);
    EXPECT_FALSE(timer->Active());
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(timer->CurrentTime(), 0);
}

TEST_F(TimerPlaytimeTest, AHandlerMayStartTheNextPeriodAtOnce) {
    timer->OnTimerUp.Add(this, [this] { timer->StartTimer(1); });
    timer->StartTimer(1);
    EXPECT_EQ(FramesUntilUp(0.25, 20), 5);
    EXPECT_TRUE(timer->Active());
    EXPECT_EQ(FramesUntilUp(0.25, 20), 5) << "a whole new period";
    EXPECT_EQ(starts, 3);
}

TEST_F(TimerPlaytimeTest, AddTimeLengthensTheTargetOnlyAndIgnoresNegativeAmounts) {
    timer->StartTimer(4);
    for (int i = 0; i < 4; ++i) engine::Loop::Frame(0.25);
    timer->AddTime(-3);
    EXPECT_EQ(timer->TargetTime(), 4);
    timer->AddTime(3);
    EXPECT_EQ(timer->TargetTime(), 7);
    EXPECT_EQ(timer->CurrentTime(), 1) << "elapsed time untouched";
    EXPECT_EQ(FramesUntilUp(0.25, 40), 25) << "6 s more land on 7, one more frame sees it";
}

TEST_F(TimerPlaytimeTest, StopBeforeTheTargetKeepsTheTimeAndStopPastItIsTheExpiry) {
    timer->StartTimer(3);
    for (int i = 0; i < 4; ++i) engine::Loop::Frame(0.25);
    timer->StopTimer();
    EXPECT_FALSE(timer->Active());
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(timer->CurrentTime(), 1);
    engine::Loop::Frame(0.25);
    EXPECT_EQ(timer->CurrentTime(), 1) << "a stopped timer does not count";

    timer->StartTimer(-1);
    for (int i = 0; i < 100; ++i) engine::Loop::Frame(0.25);
    EXPECT_EQ(ups, 0) << "a stopwatch never runs out";
    EXPECT_EQ(timer->CurrentTime(), 25);
    EXPECT_LT(timer->CurrentTimeRevert(), 0);
    timer->StopTimer();
    EXPECT_EQ(ups, 1) << "stopping a stopwatch counts as its expiry";
    EXPECT_EQ(timer->CurrentTime(), 0);
    timer->StopTimer();
    EXPECT_EQ(ups, 2) << "its zero is still past a negative target";
}

TEST_F(TimerPlaytimeTest, ACancelNeverCountsAsTheExpiryWhereverTheTimerStood) {
    struct Case {
        float target;
        int frames;  ///< of 0.25 s before the cancel
    };
    // Before its target, run past it and not yet seen, and a stopwatch: a stop would call the last two run out.
    for (Case c : {Case{3, 4}, Case{0.6f, 3}, Case{-1, 8}}) {
        timer->StartTimer(c.target);
        for (int i = 0; i < c.frames; ++i) engine::Loop::Frame(0.25);
        ASSERT_TRUE(timer->Active()) << c.target;
        timer->CancelTimer();
        EXPECT_FALSE(timer->Active()) << c.target;
        for (int i = 0; i < 20; ++i) engine::Loop::Frame(0.25);
        EXPECT_EQ(ups, 0) << c.target;
        EXPECT_EQ(timer->CurrentTime(), 0.25f * c.frames) << c.target << ": the time is kept";
    }
}

TEST_F(TimerPlaytimeTest, APausedTimerHoldsEvenPastItsTargetAndExpiresTheFrameAfterItIsUnpaused) {
    timer->StartTimer(10);
    for (int i = 0; i < 4; ++i) engine::Loop::Frame(0.25);
    timer->PauseTimer();
    EXPECT_TRUE(timer->Pause());
    timer->StartTimer(0.4f);
    EXPECT_FALSE(timer->Pause()) << "every start clears the pause";
    engine::Loop::Frame(0.25);
    engine::Loop::Frame(0.25);
    ASSERT_GT(timer->CurrentTime(), timer->TargetTime()) << "past the target";
    timer->PauseTimer();
    ASSERT_EQ(ups, 0);
    for (int i = 0; i < 8; ++i) engine::Loop::Frame(0.25);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(timer->Active());
    timer->UnpauseTimer();
    engine::Loop::Frame(0.25);
    EXPECT_EQ(ups, 1);
}

TEST_F(TimerPlaytimeTest, TheTimerFollowsScaledTimeAndStandsStillAtScaleZero) {
    timer->StartTimer(10);
    engine::Time::SetScale(0.5f);
    for (int i = 0; i < 4; ++i) engine::Loop::Frame(0.25);
    EXPECT_EQ(timer->CurrentTime(), 0.5f);
    engine::Time::SetScale(0);
    for (int i = 0; i < 4; ++i) engine::Loop::Frame(0.25);
    EXPECT_EQ(timer->CurrentTime(), 0.5f);
    engine::Time::SetScale(1);
}

TEST_F(TimerPlaytimeTest, ResetZeroesTheTimeAndKeepsItRunning) {
    timer->StartTimer(2);
    for (int i = 0; i < 6; ++i) engine::Loop::Frame(0.25);
    timer->ResetTimer();
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_TRUE(timer->Active());
    EXPECT_EQ(FramesUntilUp(0.25, 20), 9);
}
