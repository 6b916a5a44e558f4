// The endless road's watchers: the wrong-way countdown, the wreck's auto-respawn and the high-speed stopwatch.

#include <gtest/gtest.h>

#include <string>

#include "endless_level_rig.h"
#include "engine/scene/object.h"
#include "game/damage/meter/survival_chance.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/endless/auto_respawn.h"
#include "game/scenarios/endless/high_speed_indicator.h"
#include "game/scenarios/endless/reverse_movement_detector.h"
#include "game/scenarios/endless/seconds_text.h"
#include "game/scenarios/flow/scenario_ui_controller.h"

using engine::Vec3;

namespace {

constexpr float kGrace = 0.5f;       ///< s
constexpr float kCountdown = 0.99f;  ///< s: no whole number of frames, so that it can be seen past due

class ReverseMovementTest : public testing_support::EndlessLevelTest {
protected:
    void SetUp() override {
        EndlessLevelTest::SetUp();
        view = &Notice<ReverseMovementDetectorView>(&GameplayUiHolder::ReverseMovementDetectorView);
        countdown = &Clock(kCountdown);
        grace = &Clock(kGrace);
        engine::Object& start = engine::NewObject("start");
        // Away from the origin, because `HeadsBack` is false at the start itself. A car leaving z
        // 0 at 5 m/s covers about 6 m in `kCountdown + 0.2` and so stays short of -10.
        start.SetPosition({0, 0, -10});
        watcher = &engine::NewObject("wrong way").Add<ReverseMovementDetector>([&](ReverseMovementDetector& w) {
            w._start = &start;
            w._timerPlaytime = countdown;
            w._timerInitCouldown = grace;
        });
        // Outlasts the grace, so a test can set the watcher off at once; if the assertion below
        // fails, gtest skips the test body.
        Wait(kGrace + 0.1);
        ASSERT_TRUE(watcher->Active());
    }

    ReverseMovementDetectorView* view = nullptr;
    TimerPlaytime* countdown = nullptr;
    TimerPlaytime* grace = nullptr;
    ReverseMovementDetector* watcher = nullptr;
};

}  // namespace

TEST(SecondsText, PadsToTwoWholeDigitsAndNeverReadsBelowZero) {
    struct Case {
        float seconds;
        int decimals;
        const char* text;
    };
    // 2.5 with no decimals reads "03", so a half goes up and not to the even digit; -0.02 is held
    // at zero, or a minus sign would show.
    for (Case c : {Case{9.94f, 1, "09.9"}, Case{12, 1, "12.0"}, Case{2.5f, 0, "03"}, Case{0.25f, 3, "00.250"},
                   Case{125.04f, 1, "125.0"}, Case{-0.02f, 1, "00.0"}})
        EXPECT_EQ(EndlesRoad::SecondsText(c.seconds, c.decimals), c.text) << c.seconds;
}

TEST(ReverseMovementDetectorRule, HeadsBackOnlyTowardsTheStartAndAboveTheSlowestSpeed) {
    struct Case {
        Vec3 velocity;
        Vec3 position;
        bool back;
    };
    const Vec3 start{0, 0, 0};
    // Velocity is judged against the direction from the position to the start: at z 50 that points
    // to negative z, so -5 heads back and 5 does not.
    for (Case c : {Case{{0, 0, -5}, {0, 0, 50}, true}, Case{{0, 0, 5}, {0, 0, 50}, false},
                   Case{{5, 0, 0}, {0, 0, 50}, false},           // across the road: neither way
                   Case{{0, 0, -0.12f}, {0, 0, 50}, false},      // too slow to count
                   Case{{0, 0, -5}, {0, 0, 0.000001f}, false}})  // at the start itself: no way back
        EXPECT_EQ(ReverseMovementDetector::HeadsBack(c.velocity, c.position, start), c.back)
            << c.velocity.z << " at " << c.position.z;
}

TEST_F(ReverseMovementTest, HeadingBackShowsTheWarningAndRunsTheCountdownWhichHeadingOnStops) {
    Drive({0, 0, -5});
    Wait(0.3);
    EXPECT_TRUE(view->Shown());
    EXPECT_TRUE(countdown->Active());
    // Less than a second is left of 0.99, so the whole digits are "00"; the tenths depend on the
    // frame and are not checked.
    EXPECT_NE(view->Line().find("<color #FFB200>00."), std::string::npos) << view->Line();
    Drive({0, 0, 5});
    Wait(0.1);
    EXPECT_FALSE(view->Shown());
    EXPECT_FALSE(countdown->Active());
    EXPECT_EQ(resets, 0);
}

TEST_F(ReverseMovementTest, BelowTheStillSpeedNothingChangesAndJustAboveItTheCarIsNotHeadingBack) {
    Drive({0, 0, -5});
    Wait(0.2);
    // Two thresholds are at work. At 0.05 the watcher leaves its state as it is; at 0.12 it judges
    // again, and `HeadsBack` finds that too slow, so the warning goes.
    Drive({0, 0, -0.05f});
    Wait(0.2);
    EXPECT_TRUE(view->Shown()) << "a car almost at rest keeps the warning";
    EXPECT_TRUE(countdown->Active());
    Drive({0, 0, -0.12f});
    Wait(0.06);
    EXPECT_FALSE(view->Shown());
    EXPECT_FALSE(countdown->Active());
}

TEST_F(ReverseMovementTest, ACountdownThatRunsOutPutsTheCarBackAndStartsTheGraceAgain) {
    Drive({0, 0, -5});
    // The countdown ends after about 0.99 s, which leaves some 0.2 s of the wait: less than the
    // 0.5 s grace, so the grace is still running when checked.
    Wait(kCountdown + 0.2);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(watcher->Active());
    EXPECT_FALSE(view->Shown());
    EXPECT_TRUE(grace->Active());
}

TEST_F(ReverseMovementTest, TheFinishSwitchesTheWatcherOff) {
    ScenarioUIController::OnCrossFinish.Raise();
    Drive({0, 0, -5});
    // The same drive and wait give one reset in the test above, so none here shows that the finish
    // made the difference.
    Wait(kCountdown + 0.2);
    EXPECT_FALSE(countdown->Active());
    EXPECT_EQ(resets, 0);
}

// A restart that left the countdown running let it run out after the respawn, unseen, and put the car back a second
// time; one that stopped it plainly counted a countdown already past due as run out.
TEST_F(ReverseMovementTest, AReloadCallsARunningCountdownOffWithoutItsTimerUp) {
    int timeUps = 0;
    // The handler captures a local by reference, so it is removed again under the same key before
    // the test ends.
    countdown->OnTimerUp.Add(this, [&] { ++timeUps; });
    for (bool pastDue : {false, true}) {
        watcher->Reload();
        Wait(kGrace + 0.1);
        Drive({0, 0, -5});
        // Half way, or run past its target in the last frame and not yet seen to run out by the next.
        auto reached = [&] {
            // Past due means the time is beyond the target while the timer is still active;
            // `Reload` must cancel even then without raising `OnTimerUp`.
            return pastDue ? countdown->CurrentTime() > countdown->TargetTime()
                           : countdown->CurrentTime() > countdown->TargetTime() / 2;
        };
        // Single frames are stepped because the past-due state may last just one; the cap of 200
        // ends the loop if it never comes.
        for (int frame = 0; frame < 200 && !reached(); ++frame) engine::Loop::Frame(kFrame);
        ASSERT_TRUE(countdown->Active()) << pastDue;
        watcher->Reload();
        EXPECT_FALSE(countdown->Active()) << pastDue;
        // A car at rest starts no new countdown after the grace, so a time-up during the long wait
        // could come from the cancelled one alone.
        Drive(Vec3(0));
        Wait(kCountdown * 2);
        EXPECT_EQ(timeUps, 0) << pastDue;
        EXPECT_EQ(resets, 0) << pastDue;
    }
    countdown->OnTimerUp.RemoveAll(this);
}

namespace {

class AutoRespawnTest : public testing_support::EndlessLevelTest {
protected:
    void SetUp() override {
        EndlessLevelTest::SetUp();
        view = &Notice<AutoRespawnView>(&GameplayUiHolder::AutoRespawnView);
        // A target far from three seconds, which shows that `AutoRespawn` sets its own.
        timer = &Clock(60);
        wrecks = &engine::NewObject("wrecks").Add<AutoRespawn>([&](AutoRespawn& a) { a._respawnTimer = timer; });
        Wait(0.1);
    }
    AutoRespawnView* view = nullptr;
    TimerPlaytime* timer = nullptr;
    AutoRespawn* wrecks = nullptr;
};

}  // namespace

TEST_F(AutoRespawnTest, AWreckCountsThreeSecondsDownThenRestartsEvenIfTheChanceRecovers) {
    survivalChance::OnChangeSurvavialChance.Raise(4);
    Wait(0.1);
    EXPECT_TRUE(view->Shown());
    // About 2.9 s are left, which reads "03" in whole seconds.
    EXPECT_NE(view->Line().find("<color #FFB200> 03 </color>"), std::string::npos) << view->Line();
    survivalChance::OnChangeSurvavialChance.Raise(50);
    // 2.1 s since the wreck is short of three; the later wait brings it to 3.3.
    Wait(2.0);
    EXPECT_EQ(resets, 0);
    Wait(1.2);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(view->Shown());
    EXPECT_EQ(wrecks->_currentChance, AutoRespawn::kWholeChance);
}

TEST_F(AutoRespawnTest, AResetOrACarChangeCallsTheCountdownOff) {
    for (bool carChange : {false, true}) {
        survivalChance::OnChangeSurvavialChance.Raise(2);
        Wait(1.0);
        ASSERT_TRUE(timer->Active());
        // The chance is whole again so that no new countdown starts. Recovery alone does not stop
        // a running one, as the test above shows, so the stop comes from the event.
        survivalChance::OnChangeSurvavialChance.Raise(100);
        if (carChange)
            gameplayManager::OnChangeCar.Raise(*gameplayManager::instance->car);
        else
            resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
        EXPECT_FALSE(timer->Active()) << carChange;
        EXPECT_FALSE(view->Shown()) << carChange;
        // Read after the event, because the reset button's own reset may be counted too.
        int before = resets;
        Wait(3.5);
        EXPECT_EQ(resets, before) << "no restart follows, car change " << carChange;
    }
}

namespace {

class HighSpeedTest : public testing_support::EndlessLevelTest {
protected:
    void SetUp() override {
        EndlessLevelTest::SetUp();
        view = &Notice<HighSpeedIndicatorView>(&GameplayUiHolder::HighSpeedIndicatorView);
        // The target of -1 does not end it: the test finds the stopwatch still active after a
        // second.
        stopwatch = &Clock(-1);
        engine::NewObject("high speed").Add<HighSpeedIndicator>([&](HighSpeedIndicator& h) { h._timer = stopwatch; });
        Wait(0.1);
    }
    HighSpeedIndicatorView* view = nullptr;
    TimerPlaytime* stopwatch = nullptr;
};

}  // namespace

TEST_F(HighSpeedTest, TheNoticeShowsWhileAbove180AndCountsFromWhenTheCarPassedIt) {
    Drive({0, 0, 55});  // 198 km/h
    Wait(1.0);
    EXPECT_TRUE(view->Shown());
    EXPECT_TRUE(stopwatch->Active());
    EXPECT_NEAR(stopwatch->CurrentTime(), 1.0, 0.05);
    EXPECT_NE(view->Line().find("00.9"), std::string::npos) << view->Line();
    Drive({0, 0, 40});  // 144 km/h
    Wait(0.1);
    EXPECT_FALSE(view->Shown());
    EXPECT_FALSE(stopwatch->Active());
    Drive({0, 0, 55});
    Wait(0.5);
    // Without the fresh start the stopwatch would read about 1.5 here.
    EXPECT_NEAR(stopwatch->CurrentTime(), 0.5, 0.05) << "a new spell above starts from zero";
}
