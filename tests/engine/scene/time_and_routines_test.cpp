/*
 * Checks the game clock, the repeating and delayed calls made by components, and routines that
 * suspend and resume over frames. Timer tests write a letter for each tick and physics step into
 * one shared string, whose order shows how the two interleave, and tickers also record the time
 * each tick sees. Routine tests mostly append letters to a local string at each stretch of a
 * coroutine, so the string shows how far it got. Frames of a chosen length drive the clock, which
 * lets the expected counts be worked out beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/operation.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

std::string trace;

/// A soft-body-like tick: a repeating call that records its due time.
class Ticker : public Component {
public:
    float period = 0.002f;
    std::vector<double> times;

    void Restart(float newPeriod) {
        period = newPeriod;
        // Drops the old schedule and starts a new one with no delay, so the first tick is due at
        // the last physics step, whatever was left of the old period.
        Cancel("tick");
        Every("tick", 0, period, [this] { Tick(); });
    }
    /// The same as `Restart`, keeping the scheduled call.
    void Retimed(float newPeriod) {
        period = newPeriod;
        // `Retime` answers false when nothing is scheduled under the name, so this may be called
        // only once `OnStart` has run.
        EXPECT_TRUE(Retime("tick", 0, period));
    }

private:
    void OnStart() override { Restart(period); }
    void Tick() {
        trace += 'T';
        times.push_back(Time::Now());
    }
};

class Host : public Component {};

class TimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
        Loop::AddSystem(Loop::Phase::PhysicsSimulate, "test physics", [] {
            trace += 'P';
            EXPECT_EQ(Time::Delta(), Time::PhysicsStep()) << "inside a physics step, frame time is the step";
        });
        Scenes::Register("Test", [](Scene&) {});
        Scenes::Start("Test");
    }
    void TearDown() override {
        // `SetUp` adds the system anew for every test; one left over would write a second letter
        // per step and spoil the alternation.
        Loop::RemoveSystem("test physics");
        EngineTest::TearDown();
    }
    static bool Alternates(const std::string& text) {
        // True for an empty string or a single letter too, so callers also check how much was
        // written. "TPPT" fails at the second P.
        for (size_t i = 1; i < text.size(); ++i)
            if (text[i] == text[i - 1]) return false;
        return true;
    }
};

}  // namespace

// The rates give frames of about 16.7, 8.3 and 3.5 steps of 0.002 s, so frame ends and steps do
// not line up.
class TimerInterleaving : public TimeTest, public ::testing::WithParamInterface<int> {};

TEST_P(TimerInterleaving, ATimerOfTheStepLengthAlternatesWithPhysicsSteps) {
    int fps = GetParam();
    Time::SetPhysicsStep(0.002f);
    Ticker& ticker = NewObject("manager").Add<Ticker>();
    // One second holds about 500 steps and 500 ticks, hence the 999 letters asked for below and
    // the tolerance of one step for rounding.
    Frames(fps, 1.0 / fps);  // one second
    // The start runs before the first physics step, so the timer (due at 0) comes first.
    ASSERT_GE(trace.size(), 999u);
    EXPECT_EQ(trace.substr(0, 4), "TPTP");
    EXPECT_TRUE(Alternates(trace)) << trace.substr(0, 80);
    int steps = static_cast<int>(std::count(trace.begin(), trace.end(), 'P'));
    EXPECT_NEAR(steps, 500, 1);
    // Inside a tick `Now` reads the tick's own due time and not the frame's, which is why the gaps
    // match to a billionth even when many ticks share a frame.
    for (size_t i = 1; i < ticker.times.size(); ++i) ASSERT_NEAR(ticker.times[i] - ticker.times[i - 1], 0.002, 1e-9);

    // The level driver lengthens both the step and the tick: they keep alternating at the new rate.
    trace.clear();
    Time::SetPhysicsStep(0.01f);
    ticker.Restart(0.01f);
    Frames(fps, 1.0 / fps);
    EXPECT_TRUE(Alternates(trace)) << trace.substr(0, 80);
    EXPECT_NEAR(std::count(trace.begin(), trace.end(), 'P'), 100, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, TimerInterleaving, ::testing::Values(30, 60, 144));

TEST_P(TimerInterleaving, ATimerStartedInAFrameCountsFromTheLastPhysicsStep) {
    int fps = GetParam();
    Time::SetPhysicsStep(0.002f);
    Frames(7, 1.0 / fps);  // the frames end between two steps
    Host& host = NewObject("host").Add<Host>();
    std::vector<double> times;
    host.Every("tick", 0.004f, 0.008f, [&] { times.push_back(Time::Now()); });
    double startedAt = Time::PhysicsTime();
    // Whole frames only: at 144 a second this is 14 frames or 0.097 s, enough for 12 ticks at
    // 0.004, 0.012, 0.020 and so on.
    Frames(fps / 10, 1.0 / fps);
    ASSERT_GE(times.size(), 10u);
    // On the steps' own grid, as a tick started with the scene: where the frame happened to end does not count.
    for (size_t i = 0; i < times.size(); ++i) ASSERT_NEAR(times[i], startedAt + 0.004 + 0.008 * i, 1e-9) << i;
    Ticker& retimed = NewObject("retimed").Add<Ticker>();
    Frames(2, 1.0 / fps);
    retimed.Retimed(0.01f);
    retimed.times.clear();
    startedAt = Time::PhysicsTime();
    Frames(fps / 10, 1.0 / fps);
    ASSERT_GE(retimed.times.size(), 2u);
    EXPECT_NEAR(retimed.times[1], startedAt + 0.01, 1e-9) << "the first call comes late, at the frame's time";
}

TEST_F(TimeTest, RetimingATickKeepsTheTimesOfCancellingAndStartingItAgain) {
    Time::SetPhysicsStep(0.002f);
    Ticker& restarted = NewObject("restarted").Add<Ticker>();
    Ticker& retimed = NewObject("retimed").Add<Ticker>();
    Frames(7, 1.0 / 60);
    // 0.0035 is no multiple of the 0.002 step, so the two ways are also compared when ticks fall
    // between steps.
    for (float period : {0.01f, 0.0035f, 0.02f}) {
        restarted.Restart(period);
        retimed.Retimed(period);
        Frames(11, 1.0 / 60);
    }
    EXPECT_EQ(retimed.times, restarted.times);
    EXPECT_GT(retimed.times.size(), 100u);
    EXPECT_FALSE(retimed.Retime("not scheduled", 0, 0.01f));
}

TEST_F(TimeTest, ACallThatCancelsItselfRunsNoMore) {
    Host& host = NewObject("host").Add<Host>();
    int calls = 0;
    host.Every("until the first", 0, 0.01f, [&] {
        ++calls;
        // The schedule is dropped while its own function is running. Ten frames last 0.167 s, so
        // without this some 16 more calls would follow.
        host.Cancel("until the first");
    });
    Frames(10, 1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.Scheduled("until the first"));
}

TEST_F(TimeTest, EightTicksOfTwoMillisecondsFitInASixtiethOfASecond) {
    Time::SetPhysicsStep(0.02f);
    NewObject("manager").Add<Ticker>();
    Frames(60, 1.0 / 60);
    trace.clear();
    // 16.67 ms hold eight whole periods of 2 ms. The physics step is longer than the frame, so the
    // ticks cannot be coming one per step.
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), 'T'), 8);
}

TEST_F(TimeTest, SlowFramesAreClampedNotChased) {
    Time::SetPhysicsStep(0.01f);
    // Only 0.25 s of the 2 s are counted, which makes 25 steps of 0.01 s; the rest is dropped.
    Loop::Frame(2.0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), 'P'), 25);
    EXPECT_NEAR(Time::Now(), 0.25, 1e-9);
}

TEST_F(TimeTest, TimeScaleZeroStopsPhysicsAndTimersButNotFrames) {
    Time::SetPhysicsStep(0.01f);
    NewObject("manager").Add<Ticker>();
    Loop::Frame(0.1);
    trace.clear();
    Time::SetScale(0);
    int64_t frames = Time::FrameCount();
    Frames(10, 0.1);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Time::FrameCount(), frames + 10);
    EXPECT_NEAR(Time::Unscaled(), 1.1, 1e-9);
}

// ---------------------------------------------------------------- routines

namespace {
// The log is held by reference across the waits, so the caller's string must outlive the routine.
Routine Waits(std::string& log) {
    log += "a";
    co_await NextFrame();
    log += "b";
    co_await Seconds(1);
    log += "c";
}

Routine Inner(std::string& log) {
    log += "i";
    co_await NextFrame();
    log += "j";
}

Routine Outer(std::string& log) {
    log += "o";
    // Runs the inner routine up to its wait at once, and goes on in the same frame in which it
    // ends: "j" and "p" come together.
    co_await Inner(log);
    log += "p";
}

Routine RealWait(std::string& log) {
    co_await RealSeconds(0.5);
    log += "real";
}

Routine ScaledWait(std::string& log) {
    co_await Seconds(0.5);
    log += "scaled";
}

Routine PhysicsWaits(int& steps) {
    while (true) {
        co_await PhysicsStep();
        ++steps;
    }
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("lost a wheel");
}

Routine WaitsForCondition(std::string& log, const bool& flag) {
    // The condition reads the caller's own flag through the reference, so a later change is seen;
    // a copy would stay false forever.
    auto raised = [&flag] { return flag; };
    co_await Until(raised);
    log += "raised";
}

Routine WaitsForOperation(std::string& log, Operation operation) {
    co_await operation;
    log += "loaded";
}
}  // namespace

TEST_F(TimeTest, TheFirstStretchRunsInsideTheStartCallAsDoesANestedOne) {
    Host& host = NewObject("host").Add<Host>();
    std::string log;
    host.StartRoutine(Outer(log));
    EXPECT_EQ(log, "oi");
    Loop::Frame(0.01);
    EXPECT_EQ(log, "oijp");
}

TEST_F(TimeTest, RoutinesWaitForFramesAndScaledSeconds) {
    Host& host = NewObject("host").Add<Host>();
    std::string log;
    RoutineHandle handle = host.StartRoutine(Waits(log));
    EXPECT_EQ(log, "a");
    Loop::Frame(0.1);
    EXPECT_EQ(log, "ab");
    // The second counts from the frame that wrote "b": nine frames reach 0.9 s, the tenth
    // completes it.
    Frames(9, 0.1);
    EXPECT_EQ(log, "ab");
    EXPECT_TRUE(handle.Running());
    Loop::Frame(0.1);
    EXPECT_EQ(log, "abc");
    Loop::Frame(0.1);
    EXPECT_FALSE(handle.Running());
}

TEST_F(TimeTest, AtTimeScaleZeroRealWaitsFinishAndScaledOnesDoNot) {
    Host& host = NewObject("host").Add<Host>();
    std::string log;
    host.StartRoutine(RealWait(log));
    host.StartRoutine(ScaledWait(log));
    Time::SetScale(0);
    Frames(10, 0.1);
    EXPECT_EQ(log, "real");
    Time::SetScale(1);
    Frames(6, 0.1);
    EXPECT_EQ(log, "realscaled");
}

TEST_F(TimeTest, RoutinesEndWhenTheObjectIsDeactivatedNotWhenTheComponentIsDisabled) {
    Object& object = NewObject("host");
    Host& host = object.Add<Host>();
    std::string log;
    host.StartRoutine(Waits(log));
    host.SetEnabled(false);
    Loop::Frame(0.1);
    EXPECT_EQ(log, "ab") << "a disabled component's routine goes on";

    std::string second;
    host.StartRoutine(Waits(second));
    object.SetActive(false);
    object.SetActive(true);
    // Two seconds would be enough for both routines to finish had reactivation brought them back.
    Frames(20, 0.1);
    EXPECT_EQ(second, "a") << "deactivation ended it for good";
    EXPECT_EQ(log, "ab");
}

TEST_F(TimeTest, RoutinesEndWithTheirObject) {
    Object& object = NewObject("host");
    std::string log;
    object.Add<Host>().StartRoutine(Waits(log));
    Destroy(object);
    Frames(3, 0.1);
    EXPECT_EQ(log, "a");
}

TEST_F(TimeTest, PhysicsStepWaitsResumeAfterEveryStep) {
    Time::SetPhysicsStep(0.01f);
    int steps = 0;
    NewObject("host").Add<Host>().StartRoutine(PhysicsWaits(steps));
    // Five steps fall in each frame, 50 in all, where one resume per frame would give 10.
    Frames(10, 0.05);
    EXPECT_EQ(steps, 50);
}

TEST_F(TimeTest, AThrowingRoutineIsLoggedAndEnds) {
    testing_support::ExpectErrors(1);
    Host& host = NewObject("host").Add<Host>();
    RoutineHandle handle = host.StartRoutine(Throws());
    Frames(2, 0.1);
    EXPECT_FALSE(handle.Running());
    EXPECT_NE(testing_support::ErrorLines().at(0).find("lost a wheel"), std::string::npos);
}

TEST_F(TimeTest, ConditionsAndOperationsAreWaitedFor) {
    Host& host = NewObject("host").Add<Host>();
    std::string log;
    bool flag = false;
    host.StartRoutine(WaitsForCondition(log, flag));
    Loop::Frame(0.1);
    EXPECT_EQ(log, "");
    flag = true;
    Loop::Frame(0.1);
    EXPECT_EQ(log, "raised");

    Scenes::Register("Other", [](Scene&) {});
    // Additive, because a single load would destroy the host, and its routine with it.
    Operation load = Scenes::LoadAsync("Other", LoadMode::Additive);
    load->allowActivation = false;
    host.StartRoutine(WaitsForOperation(log, load));
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(load->progress, 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_EQ(log, "raised");
    load->allowActivation = true;
    Frames(2, 0.1);
    EXPECT_EQ(log, "raisedloaded");
    EXPECT_NE(Scenes::Find("Other"), nullptr);
}

TEST_F(TimeTest, AManualRoutineStepsByHand) {
    std::string log;
    ManualRoutine manual(Waits(log));
    EXPECT_EQ(log, "");
    EXPECT_TRUE(manual.Step());
    EXPECT_EQ(log, "a");
    EXPECT_EQ(manual.Current().kind, WaitKind::NextFrame);
    // Stepping does not wait for the clock: this step enters the one-second wait, and the next
    // leaves it at once and returns false as the routine ends.
    EXPECT_TRUE(manual.Step());
    EXPECT_FALSE(manual.Step());
    EXPECT_EQ(log, "abc");
}

TEST_F(TimeTest, DelayedAndCancelledCalls) {
    Host& host = NewObject("host").Add<Host>();
    int once = 0, cancelled = 0;
    host.After("once", 0.5f, [&] { ++once; });
    host.After("never", 0.5f, [&] { ++cancelled; });
    host.Cancel("never");
    EXPECT_TRUE(host.Scheduled("once"));
    Frames(10, 0.1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(host.Scheduled("once"));
}
