/*
 * Plays tweens on a clock moved by hand and compares what they write with values worked out
 * beforehand. The tween list is global, so the fixture empties it around each test, and RunTo
 * feeds Tweens::Update fixed steps until a wanted time. Sample times must therefore rise within
 * one run, as that clock only goes forward. Where time scale or the end of a frame matters, the
 * tests call Loop::Frame instead.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "packages/tween/tweens.h"
#include "support/engine_test.h"

using namespace engine;
using namespace tween;

namespace {

class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::KillAll();
        // The scene's function is empty, so it adds no objects of its own and each test makes the
        // ones it needs.
        Scenes::Register("Tweens", [](Scene&) {});
        Scenes::Start("Tweens");
    }
    void TearDown() override {
        Tweens::KillAll();
        EngineTest::TearDown();
    }
    /// Advances all tweens to `time` seconds in quarter-second steps (exact in binary).
    void RunTo(float time) {
        // A time already reached runs no step, and a time between steps is overshot: RunTo(0.3)
        // from 0 stops at 0.5. Sample times are therefore multiples of kStep.
        while (now_ < time) {
            Tweens::Update(kStep, kStep);
            now_ += kStep;
        }
    }
    static constexpr float kStep = 0.25f;
    // Seconds played so far as counted by RunTo alone; set it back to 0 when a test starts another
    // tween that is sampled from its own beginning.
    float now_ = 0;
};

TEST(EaseTest, CurvesMatchTheirFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values worked by hand from each curve's formula.
    for (Case c : {Case{Ease::Linear, 0.3f, 0.3f},        Case{Ease::InQuad, 0.5f, 0.25f},
                   Case{Ease::OutQuad, 0.5f, 0.75f},      Case{Ease::InOutQuad, 0.25f, 0.125f},
                   Case{Ease::InOutQuad, 0.75f, 0.875f},  Case{Ease::InCubic, 0.5f, 0.125f},
                   Case{Ease::OutCubic, 0.5f, 0.875f},    Case{Ease::InOutCubic, 0.25f, 0.0625f},
                   Case{Ease::InSine, 0.5f, 0.2928932f},  Case{Ease::OutSine, 0.5f, 0.7071068f},
                   Case{Ease::InOutSine, 0.5f, 0.5f},     Case{Ease::InExpo, 0.5f, 0.03125f},
                   Case{Ease::OutExpo, 0.5f, 0.96875f},   Case{Ease::InOutExpo, 0.25f, 0.015625f},
                   Case{Ease::InBack, 0.5f, -0.0876975f}, Case{Ease::OutBack, 0.5f, 1.0876975f},
                   Case{Ease::OutElastic, 0.1f, 1.25f},   Case{Ease::OutBounce, 0.5f, 0.765625f},
                   Case{Ease::InBounce, 0.5f, 0.234375f}, Case{Ease::OutBounce, 0.9f, 0.988125f},
                   Case{Ease::InOutBounce, 0.5f, 0.5f}}) {
        // Results are not held within 0 to 1: InBack dips below 0 and OutBack passes 1 by the same
        // amount. An In curve mirrors its Out curve, so InBounce at 0.5 is 1 - 0.765625 =
        // 0.234375.
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
    }
    // Relies on the eases being numbered without gaps from Linear to InOutBounce; one added after
    // InOutBounce is not reached until this bound moves. The ends matter for the exponential
    // curves, where plain 2^(10(t - 1)) gives about 0.001 at 0, far outside the tolerance.
    for (int ease = int(Ease::Linear); ease <= int(Ease::InOutBounce); ++ease) {
        EXPECT_NEAR(Eased(Ease(ease), 0), 0, 1e-6f) << "ease " << ease << " starts at 0";
        EXPECT_NEAR(Eased(Ease(ease), 1), 1, 1e-6f) << "ease " << ease << " ends at 1";
    }
}

TEST_F(TweenTest, SequenceWithEasesAndYoyoLoopsHitsItsValues) {
    float x = -1;
    int ends = 0, completions = 0;
    auto set = [&x](const float& value) { x = value; };
    Sequence& sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Value<float>(0, 10, 1, set).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(Tweens::Value<float>(10, 0, 2, set).SetEase(Ease::OutQuad))
        .AppendCallback([&ends] { ++ends; });
    // Two loops of 3.5 s make 7 s. In the second, time t shows the forward timeline at 7 - t: 4.5
    // s shows 2.5 s, halfway through the out-quad part, where 10 has fallen by 0.75 of its way to
    // 2.5.
    sequence.SetLoops(2, LoopType::Yoyo).OnComplete([&completions] { ++completions; });
    EXPECT_EQ(Tweens::Count(), 1) << "the parts belong to the sequence";
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);

    struct Sample {
        float time;
        float x;
    };
    // Forward: linear 0..10 over [0, 1], hold, out-quad 10..0 over [1.5, 3.5]; then the same backwards.
    for (Sample s :
         {Sample{0.25f, 2.5f}, Sample{0.5f, 5}, Sample{1, 10}, Sample{1.25f, 10}, Sample{2.5f, 2.5f}, Sample{3.5f, 0},
          Sample{4.5f, 2.5f}, Sample{5.5f, 10}, Sample{6.25f, 7.5f}, Sample{6.75f, 2.5f}, Sample{7, 0}}) {
        RunTo(s.time);
        EXPECT_NEAR(x, s.x, 1e-4f) << "at " << s.time << " s";
    }
    EXPECT_EQ(ends, 1) << "the timeline touches its end once, where it turns back";
    EXPECT_EQ(completions, 1);
    // A finished sequence leaves the list by itself, so the reference to it is not used from here
    // on.
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, ChainedMovesInsertedPartsAndRestartLoops) {
    Object& door = NewObject("door");
    int halfway = 0, loopsDone = 0;
    float glow = 0;
    // The inserted glow runs from 0.5 s to 1.5 s, inside the two moves, so a loop still lasts 2 s.
    // At 1.75 s the second move is 0.75 through, and InQuad gives 0.5625 of 4, a height of 2.25.
    Sequence& sequence = Tweens::NewSequence();
    // Each move starts from where the one before left the door.
    sequence.Append(Tweens::MoveLocal(door, {2, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocal(door, {2, 4, 0}, 1).SetEase(Ease::InQuad))
        .Insert(0.5f, Tweens::Value<float>(0, 1, 1, [&glow](const float& v) { glow = v; }).SetEase(Ease::Linear))
        .InsertCallback(1, [&halfway] { ++halfway; });
    sequence.SetLoops(2).OnStepComplete([&loopsDone] { ++loopsDone; });
    struct Sample {
        float time;
        Vec3 position;
        float glow;
    };
    // At 2 s the second loop begins: the door is back at its start.
    for (Sample s : {Sample{0.5f, {1, 0, 0}, 0}, Sample{1, {2, 0, 0}, 0.5f}, Sample{1.5f, {2, 1, 0}, 1},
                     Sample{1.75f, {2, 2.25f, 0}, 1}, Sample{2, {0, 0, 0}, 0}, Sample{2.5f, {1, 0, 0}, 0},
                     Sample{4, {2, 4, 0}, 1}}) {
        // A moment shared by two loops belongs to the later one, so 2 s shows the start values,
        // with glow back at 0 before its part begins again. At 4 s no loop follows and the end
        // values stay.
        RunTo(s.time);
        EXPECT_NEAR(glm::length(door.LocalPosition() - s.position), 0, 1e-4f) << "at " << s.time << " s";
        EXPECT_NEAR(glow, s.glow, 1e-4f) << "at " << s.time << " s";
    }
    EXPECT_EQ(halfway, 2) << "a call inside the timeline comes once a loop";
    EXPECT_EQ(loopsDone, 2);
}

TEST_F(TweenTest, LoopKindsAndDelay) {
    struct Case {
        LoopType type;
        int loops;
        float time;
        float expected;
    };
    // Samples at 9 s lie beyond the last loop and check the resting value: a yoyo of two loops
    // rests at 0, while three incremental loops add up to 30. At 2.5 s an incremental tween has
    // two whole loops behind it and half of the third, 20 + 5 = 25.
    for (Case c :
         {Case{LoopType::Restart, 3, 1.5f, 5}, Case{LoopType::Restart, 3, 2.25f, 2.5f},
          Case{LoopType::Restart, 3, 9, 10}, Case{LoopType::Yoyo, 3, 1.25f, 7.5f}, Case{LoopType::Yoyo, 2, 9, 0},
          Case{LoopType::Incremental, 3, 1.5f, 15}, Case{LoopType::Incremental, 3, 2.5f, 25},
          Case{LoopType::Incremental, 3, 9, 30}, Case{LoopType::Restart, Tween::kInfinite, 100.25f, 2.5f}}) {
        float x = -1;
        // Without this, the case at 1.25 s after one at 9 s would run no step and leave x at -1.
        now_ = 0;
        Tweens::Value<float>(0, 10, 1, [&x](const float& v) { x = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        RunTo(c.time);
        EXPECT_NEAR(x, c.expected, 1e-3f) << "loop kind " << int(c.type) << " x" << c.loops << " at " << c.time;
        // The setter holds a reference to x, which ends with this pass, and the infinite tween
        // would never stop by itself.
        Tweens::KillAll();
    }
    float y = -1;
    now_ = 0;
    Tweens::Value<float>(0, 10, 1, [&y](const float& v) { y = v; }).SetEase(Ease::Linear).SetDelay(0.5f);
    RunTo(0.25f);
    EXPECT_EQ(y, -1) << "untouched during its delay";
    RunTo(1);
    EXPECT_NEAR(y, 5, 1e-4f);
}

// A component with one plain field for tweens to write into, so that the target can be destroyed
// while they play.
class Lamp : public Component {
public:
    float brightness = 0;
};

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    Object& lampObject = NewObject("lamp");
    Lamp* lamp = &lampObject.Add<Lamp>();
    int calls = 0;
    // All three callbacks share one counter, so a call from any of them after the lamp's end shows
    // up. The Ref does not keep the tween alive; it turns false once the tween is gone.
    Ref<Tween> fade = Tweens::To(*lamp, lamp->brightness, 1.0f, 2)
                          .OnUpdate([&calls] { ++calls; })
                          .OnComplete([&calls] { ++calls; })
                          .OnKill([&calls] { ++calls; });
    // The same lamp in a sequence, beside a part aimed at nothing that dies.
    float other = 0;
    Sequence& sequence = Tweens::NewSequence();
    sequence
        .Append(Tweens::To<float>(
            Ref<Tracked>(lamp), [lamp] { return lamp->brightness; }, [lamp](const float& v) { lamp->brightness = v; },
            5, 2))
        .Join(Tweens::Value<float>(0, 1, 2, [&other](const float& v) { other = v; }).SetEase(Ease::Linear));
    RunTo(0.5f);
    // Shows that the callbacks do fire while the lamp lives; otherwise the later comparison could
    // pass with nothing ever called.
    EXPECT_GT(calls, 0);
    Destroy(lampObject);
    Loop::Frame(0);  // destruction happens at the end of the frame
    // Read after the frame that destroys the lamp, so the comparison covers calls made from then
    // on.
    int callsBefore = calls;
    RunTo(3);
    EXPECT_EQ(calls, callsBefore) << "no call after the target died";
    EXPECT_FALSE(fade) << "the tween is gone";
    EXPECT_NEAR(other, 1, 1e-4f) << "the rest of the sequence played on";
}

TEST_F(TweenTest, KillByTargetLeavesOthersRunning) {
    Object& a = NewObject("a");
    Object& b = NewObject("b");
    Tweens::MoveLocal(a, {10, 0, 0}, 1);
    Tweens::Scale(a, {2, 2, 2}, 1);
    Tweens::MoveLocal(b, {0, 10, 0}, 1).SetEase(Ease::Linear);
    // Kill returns how many tweens it ended, here the move and the scale of a.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::Count(), 1);
    RunTo(0.5f);
    // Killing without completion leaves the object where it was, and no step had run yet.
    EXPECT_EQ(a.LocalPosition(), Vec3(0));
    EXPECT_NEAR(b.LocalPosition().y, 5, 1e-4f);
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_NEAR(b.LocalPosition().y, 10, 1e-4f) << "killing with completion jumps to the end";
}

TEST_F(TweenTest, UnscaledTweensRunThroughAPause) {
    Object& panel = NewObject("panel");
    Object& car = NewObject("car");
    Tweens::MoveLocal(panel, {0, 1, 0}, 1).SetEase(Ease::Linear).SetUnscaled();
    Tweens::MoveLocal(car, {0, 1, 0}, 1).SetEase(Ease::Linear);
    Time::SetScale(0);
    // Loop::Frame applies the time scale, which RunTo would bypass. Two frames of 0.25 s take the
    // panel halfway while the car stands still.
    for (int i = 0; i < 2; ++i) Loop::Frame(0.25);
    EXPECT_NEAR(panel.LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(car.LocalPosition().y, 0);
    Time::SetScale(1);
    Loop::Frame(0.25);
    // The pause used up none of the car's second, so its first running frame brings it to 0.25.
    EXPECT_NEAR(car.LocalPosition().y, 0.25f, 1e-4f);
}

TEST_F(TweenTest, RotationAndColourTweens) {
    Object& wheel = NewObject("wheel");
    Tweens::RotateLocal(wheel, AngleAxis(90, kUp), 1).SetEase(Ease::Linear);
    Vec4 tint{1, 1, 1, 1};
    // The wheel serves only as the target whose life bounds the tween; the colour itself is in the
    // local tint, from which the getter supplies the start value.
    Tweens::Colour(
        Ref<Tracked>(wheel), [&tint] { return tint; }, [&tint](const Vec4& c) { tint = c; }, Vec4(0), 1)
        .SetEase(Ease::Linear);
    RunTo(0.5f);
    // Quat(1, 0, 0, 0) is the identity, w first, so the angle is the whole turn made so far: half
    // of 90 degrees.
    EXPECT_NEAR(Angle(wheel.LocalRotation(), Quat(1, 0, 0, 0)), 45, 1e-3f);
    EXPECT_NEAR(tint.w, 0.5f, 1e-5f);
}

}  // namespace
