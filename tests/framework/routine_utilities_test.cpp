/*
 * Checks timed callbacks, interpolations and fades that run as routines on a component, by
 * advancing frames of a fixed 0.1 s and comparing what the callbacks recorded. Several helpers do
 * their first step inside the call that starts them, so a value can be there before any frame has
 * run. Scaled calls stand still when the time scale is 0, while real-time calls and the group fade
 * go on. A routine ends with the object that owns it, so the holder has to live as long as its
 * callbacks are wanted.
 */
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "framework/framework_test.h"
#include "framework/utils/coroutine_extensions.h"
#include "framework/utils/do_smooth_instruction.h"
#include "framework/utils/fade_action.h"

using namespace framework;

namespace {
// Has no behaviour of its own; it only gives the routines a component to run on.
struct Holder : engine::Component {};
constexpr double kFrame = 0.1;
}  // namespace

class RoutineUtilitiesTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        holder = &engine::NewObject("owner").Add<Holder>();
    }
    Holder* holder = nullptr;
};

TEST_F(RoutineUtilitiesTest, DelayedAndRepeatingCallsKeepTheirTimes) {
    std::vector<double> repeated;
    int scaled = 0, real = 0, physics = 0, frameEnd = 0;
    CoroutineExtensions::DelayedCall(*holder, 2, [&] { ++scaled; });
    CoroutineExtensions::DelayedCallRealtime(*holder, 2, [&] { ++real; });
    CoroutineExtensions::DelayedCallFixedUpdate(*holder, 0.5f, [&] { ++physics; });
    CoroutineExtensions::RepeatingCall(*holder, 1, 0.5f, [&] { repeated.push_back(engine::Time::Now()); });
    CoroutineExtensions::NextFrameCall(*holder, [&] { ++frameEnd; });
    EXPECT_EQ(frameEnd, 0);  // never inside the call that scheduled it
    Frames(1, kFrame);
    EXPECT_EQ(frameEnd, 1);
    // Four frames make 0.4 s, short of the 0.5 s delay. The fifth frame below reaches it.
    Frames(3, kFrame);
    EXPECT_EQ(physics, 0);
    Frames(1, kFrame);
    EXPECT_EQ(physics, 1);
    Frames(16, kFrame);  // 2.1 s in all
    EXPECT_EQ(scaled, 1);
    // The first repeat comes after the delay plus one interval, 1 + 0.5 = 1.5 s, and the next at
    // 2.0 s. A third at 2.5 s lies beyond the 2.1 s run so far.
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_NEAR(repeated[0], 1.5, 1e-6);
    EXPECT_NEAR(repeated[1], 2.0, 1e-6);

    // With time stopped only the real-time call still comes.
    engine::Time::SetScale(0);
    CoroutineExtensions::DelayedCall(*holder, 1, [&] { ++scaled; });
    CoroutineExtensions::DelayedCallRealtime(*holder, 1, [&] { ++real; });
    Frames(15, kFrame);
    EXPECT_EQ(scaled, 1);
    // One call from the first part and one from here: 15 frames of 0.1 s pass the one-second delay
    // in real time, while the scaled call has not moved.
    EXPECT_EQ(real, 2);
    engine::Time::SetScale(1);

    int dropped = 0;
    CoroutineExtensions::DelayedCall(*holder, 1, [&] { ++dropped; });
    // The owner goes before the delay is over. Two seconds of frames then pass the one-second mark
    // without the call being made.
    engine::Destroy(holder->Owner());
    Frames(20, kFrame);
    EXPECT_EQ(dropped, 0);
}

TEST_F(RoutineUtilitiesTest, ALerpEndsOnExactlyItsEaseOfOne) {
    std::vector<float> seen;
    int completed = 0;
    // 0.35 s is no multiple of the frame, so the fourth frame overshoots: 0.4 / 0.35 squared would
    // be about 1.31. The progress has to be held at 1 before it is eased.
    CoroutineExtensions::LerpUpdate(
        *holder, 0.35f, [&](float t) { seen.push_back(t); }, [](float t) { return t * t; }, [&] { ++completed; });
    // The first update, with the ease of 0, is made inside the call and before any frame.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 0);
    Frames(6, kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seen.back(), 1.0f);
    // Leaves out the last value, so 1 is reported exactly once, at the end.
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_LT(seen[i], 1.0f);

    std::vector<float> instant;
    // A duration of 0 still reports both ends, 0 and then 1, without dividing by the duration.
    CoroutineExtensions::LerpUpdate(
        *holder, 0, [&](float t) { instant.push_back(t); }, CoroutineExtensions::Linear);
    Frames(2, kFrame);
    EXPECT_EQ(instant, (std::vector<float>{0, 1}));

    int neverDone = 0;
    // A negative duration never completes, and the empty update function is accepted.
    CoroutineExtensions::LerpUpdate(*holder, -1, {}, CoroutineExtensions::Linear, [&] { ++neverDone; });
    Frames(30, kFrame);
    EXPECT_EQ(neverDone, 0);
}

TEST_F(RoutineUtilitiesTest, WaitingOnRoutinesAndFrameEnds) {
    // Waiting for zero frames is over at once, so the handle is not running even before a frame.
    engine::RoutineHandle none = CoroutineExtensions::WaitForEndOfFrames(*holder, 0);
    EXPECT_FALSE(none.Running());
    engine::RoutineHandle three = CoroutineExtensions::WaitForEndOfFrames(*holder, 3);
    engine::RoutineHandle later = CoroutineExtensions::DelayedCall(*holder, 0.5f, [] {});
    int allDone = 0;
    // The combined wait ends with its slowest part: the frame count is over after three frames,
    // but the 0.5 s call is still pending, so completion comes only during the four frames after
    // that.
    CoroutineExtensions::OnComplete(
        holder->StartRoutine(CoroutineExtensions::WaitAll({three, later})), [&] { ++allDone; }, false);
    Frames(3, kFrame);
    EXPECT_FALSE(three.Running());
    EXPECT_EQ(allDone, 0);
    Frames(4, kFrame);
    EXPECT_EQ(allDone, 1);
}

TEST_F(RoutineUtilitiesTest, SmoothValuesRunAtConstantSpeedLoopAndSwing) {
    std::vector<float> values;
    int completed = 0;
    auto number = DoSmoothInstruction::Number(0, 10, 2, [&](float v) { values.push_back(v); });
    number->OnComplete([&] { ++completed; });
    holder->StartRoutine(number->Run());
    Frames(25, kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(values[0], 0.0f);           // its first step runs as it starts, before any time has passed
    EXPECT_NEAR(values[1], 0.5f, 1e-5f);  // then 5 a second, a tenth of a second a step

    struct Case {
        int loops;
        bool yoyo;
        std::vector<float> expected;
    };
    // Each frame covers half of the 0.2 s. Two plain loops start over from 0, giving 0.5, 1, 0.5,
    // 1; with yoyo the second loop runs back, giving 0.5, 1, 0.5, 0.
    for (const Case& c :
         {Case{2, false, {0.5f, 1, 0.5f, 1}}, Case{2, true, {0.5f, 1, 0.5f, 0}}, Case{1, false, {0.5f, 1}}}) {
        std::vector<float> run;
        // Stepped by hand with no routine. Frames have already run by now, so the first step moves
        // by a frame's 0.1 s and gives 0.5, unlike the 0 seen above.
        auto looped = DoSmoothInstruction::Number(0, 1, 0.2f, [&](float v) { run.push_back(v); });
        looped->SetLoop(c.loops, c.yoyo);
        while (looped->Step()) Frames(1, kFrame);
        ASSERT_EQ(run.size(), c.expected.size());
        for (size_t i = 0; i < run.size(); ++i) EXPECT_NEAR(run[i], c.expected[i], 1e-5f) << c.loops << c.yoyo;
    }

    int endlessDone = 0;
    // A loop count of -1 has no end: after 100 frames, ten times the one-second duration, Step
    // still returns true and completion is never called. The null setter is accepted too.
    auto blink = DoSmoothInstruction::Number(1, 0.25f, 1, nullptr)->SetUnscaleTime(true)->SetLoop(-1, true);
    blink->OnComplete([&] { ++endlessDone; });
    for (int i = 0; i < 100; ++i) {
        Frames(1, kFrame);
        ASSERT_TRUE(blink->Step());
    }
    EXPECT_EQ(endlessDone, 0);

    std::vector<engine::Vec3> still;
    // With start and end equal there is no way to go: the first step reports the value once and
    // ends, though a full second was given.
    auto standing = DoSmoothInstruction::Vector({1, 2, 3}, {1, 2, 3}, 1, [&](engine::Vec3 v) { still.push_back(v); });
    EXPECT_FALSE(standing->Step());
    EXPECT_EQ(still.size(), 1u);
    // No time at all jumps to the end in the first step. A plain number is kept in the x of
    // current.
    auto instant = DoSmoothInstruction::Number(3, 7, 0, nullptr);
    EXPECT_FALSE(instant->Step());
    EXPECT_EQ(instant->current.x, 7.0f);
}

TEST_F(RoutineUtilitiesTest, AGroupFadeRunsInRealTimeAndSwitchesItsObjectAroundTheFade) {
    engine::Object& panel = engine::NewObject("panel");
    engine::CanvasGroup& group = panel.Add<engine::CanvasGroup>();
    std::vector<bool> activeAtCallback;
    // Records whether the panel is active at the moment of the call, which shows that the object
    // is switched before the callback runs and not after.
    auto called = [&] { activeAtCallback.push_back(panel.ActiveSelf()); };

    group.alpha = 0;
    panel.SetActive(false);
    engine::Time::SetScale(0);  // a pause stops nothing here
    holder->StartRoutine(Utils::FadeAction(&group, 1.5f, 1, called, true));
    EXPECT_TRUE(panel.ActiveSelf());  // on before the fade in
    Frames(5, kFrame);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);  // a second for the whole way, held at 1 rather than 1.5
    Frames(10, kFrame);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(activeAtCallback, std::vector<bool>{true});

    // The fade out takes 0.5 s, so ten frames are twice what it needs.
    holder->StartRoutine(Utils::FadeAction(&group, 0, 0.5f, called, true));
    Frames(10, kFrame);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(activeAtCallback, (std::vector<bool>{true, false}));  // off after the fade out, then the call

    // Needs no frame and accepts a null callback.
    holder->StartRoutine(Utils::FadeAction(&group, 0.4f, 0, nullptr, false));
    EXPECT_EQ(group.alpha, 0.4f);  // no time: at once
    engine::Time::SetScale(1);
}
