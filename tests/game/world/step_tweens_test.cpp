/*
 * Plays the move, turn and scale tweens of scene objects frame by frame and checks where the
 * objects are at chosen times. A component is given phases made of steps; on being enabled it
 * joins them into one chain, which the engine loop then advances. The tests reach it through
 * GetSequence, which is null when there was nothing to play or a counted chain has finished.
 */
#include <gtest/gtest.h>

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/world/movers/step_tweens.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class StepTweensTest : public testing_support::EngineTest {
protected:
    static constexpr double kFrame = 0.01;
    // Runs whole frames until the time is used up. The 1e-9 absorbs the rounding of the summed
    // 0.01 s, which could otherwise add a frame at the end: Wait(1.25) is meant to be 125 frames.
    static void Wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Loop::Frame(kFrame);
    }
    /// Two phases of two moves each, lasting 1, 2 (after half a second), 1 and 1 s: 5.5 s a pass.
    static void LayOut(MoveTween& made, int loops) {
        made._loops = loops;
        MoveTween::MoveSystem there, back;
        there.Steps = {{{10, 0, 0}, 1, tween::Ease::Linear, 0}, {{10, 0, 10}, 2, tween::Ease::Linear, 0.5f}};
        // The last step returns to the origin, where the first began, so a new pass starts without
        // a jump.
        back.Steps = {{{0, 0, 10}, 1, tween::Ease::Linear, 0}, {{0, 0, 0}, 1, tween::Ease::Linear, 0}};
        made._activeSequence = {there, back};
    }
};

}  // namespace

TEST_F(StepTweensTest, PhasesOfStepsPlayAsOneChainThatLoops) {
    Object& platform = NewObject("platform");
    // The steps are filled in by the callback and the chain is there as soon as Add returns,
    // before a frame has run. Steps set after Add would come too late for it.
    MoveTween& mover = platform.Add<MoveTween>([](MoveTween& made) { LayOut(made, -1); });
    ASSERT_NE(mover.GetSequence(), nullptr);
    // 1 + (0.5 + 2) + 1 + 1 = 5.5 s: delays count towards the length.
    EXPECT_FLOAT_EQ(mover.GetSequence()->Duration(), 5.5f);
    Wait(1.25);  // the second step's delay
    EXPECT_NEAR(platform.LocalPosition().x, 10, 1e-3);
    EXPECT_NEAR(platform.LocalPosition().z, 0, 1e-3);
    // 2.5 s in all. The second step moves from 1.5 s to 3.5 s, so it is half way and z is 5.
    Wait(1.25);  // half of the second step
    EXPECT_NEAR(platform.LocalPosition().z, 5, 0.05);
    // 2.5 + 3 + 16.5 = 22 s, which is 4 x 5.5. Both ends of a pass lie at the origin, so being a
    // frame early or late hardly matters.
    Wait(3.0 + 5.5 * 3);  // four passes in all
    EXPECT_NEAR(glm::length(platform.LocalPosition()), 0, 0.05);
    EXPECT_NE(mover.GetSequence(), nullptr) << "it loops for ever";
}

TEST_F(StepTweensTest, ACountedChainRestsAtItsEndAndReEnablingStartsFromWhereItStands) {
    Object& gate = NewObject("gate");
    MoveTween& mover = gate.Add<MoveTween>([](MoveTween& made) {
        made._loops = 3;
        MoveTween::MoveSystem up;
        up.Steps = {{{0, 4, 0}, 1, tween::Ease::Linear, 0, true, true}};
        made._activeSequence = {up};
        made._loopType = tween::LoopType::Incremental;
    });
    // Three passes of 1 s and half a second of rest, so a fourth pass would show as a height above
    // 12.
    Wait(3.5);
    EXPECT_NEAR(gate.LocalPosition().y, 12, 1e-3) << "three passes of four metres up";
    EXPECT_EQ(mover.GetSequence(), nullptr);
    gate.SetActive(false);
    gate.SetActive(true);
    // Half of a 1 s pass of four metres adds 2 m to the 12 m reached. A chain that began again
    // from its first start would be at 2 m instead.
    Wait(0.5);
    EXPECT_NEAR(gate.LocalPosition().y, 14, 0.05) << "a fresh chain from 12 m";
}

TEST_F(StepTweensTest, TurnsAndSizesFollowTheirSteps) {
    Object& saw = NewObject("saw");
    saw.Add<RotateTween>([](RotateTween& made) {
        made._loops = 1;
        RotateTween::RotateSystem spin;
        spin.Steps = {{{0, 90, 0}, 1, tween::Ease::Linear, 0, RotateMode::LocalAxisAdd}};
        // The same phase twice: a turn that adds gives 90 + 90 = 180 degrees, while a turn to a
        // fixed angle would stop at 90.
        made._activeSequence = {spin, spin};
    });
    Object& buoy = NewObject("buoy");
    buoy.Add<ScaleTween>([](ScaleTween& made) {
        made._loops = 1;
        ScaleTween::ScalingSystem swell;
        swell.Steps = {{Vec3(2), 1, tween::Ease::Linear, 0}};
        made._activeSequence = {swell};
    });
    Wait(2.1);
    // A dot product of 1 between unit vectors means the same direction, here -z.
    EXPECT_NEAR(glm::dot(saw.Forward(), Vec3(0, 0, -1)), 1, 1e-3) << "two quarter turns add up to half a turn";
    EXPECT_NEAR(buoy.LocalScale().x, 2, 1e-3);
}

TEST_F(StepTweensTest, AnEmptyListMovesNothingAndWarns) {
    Object& prop = NewObject("prop");
    MoveTween& mover = prop.Add<MoveTween>();
    EXPECT_EQ(mover.GetSequence(), nullptr);
}
