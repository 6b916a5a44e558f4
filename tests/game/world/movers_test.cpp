// Movers and followers of scenario props: how far and how long they move, and how they come back.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/world/movers/fixed_animation.h"
#include "game/world/movers/followers.h"
#include "game/world/movers/move_fixed_update.h"
#include "game/world/movers/move_position.h"
#include "game/world/movers/smooth_move.h"
#include "game/world/movers/steady_movers.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  ///< seconds: physics step and frame

// Gives each test a physics step as long as the frame it passes to Frames, so a frame count can be
// read as a step count, give or take a step at the start. Tests that need another step set it
// again themselves.
class MoversTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetPhysicsStep(kStep);
    }
};

}  // namespace

TEST_F(MoversTest, AScriptedMoverRunsForItsMoveTimeThenStopsAndAResetRestartsItFromTheSpawn) {
    Object& prop = NewObject("prop");
    prop.SetPosition({1, 0, 2});
    movePosition& mover = prop.Add<movePosition>([](movePosition& m) {
        m.dir = {0, 0, 1};
        m.speed = 0.1f;  // metres per step: 5 m/s
        m.move = true;
    });
    int resets = 0;
    mover.OnReset.Add(&prop, [&] { ++resets; });
    Frames(100, kStep);  // 2 s
    EXPECT_TRUE(mover.move);
    // One hundred steps of 0.1 m bring it from 2 to 12; the tolerance allows for one step more or
    // less.
    EXPECT_NEAR(prop.Position().z, 2 + 100 * 0.1f, 0.11f);
    Frames(150, kStep);  // to 5 s: the move ends a little after 4 s
    EXPECT_FALSE(mover.move);
    // The clock has to end exactly on its maximum, not a step past it.
    EXPECT_FLOAT_EQ(mover.moveTime, mover.maxMoveTime);
    float stoppedAt = prop.Position().z;
    // 4 s are 200 steps of 0.1 m, so it stops near z = 22, with two steps of slack for when the
    // move starts and ends.
    EXPECT_NEAR(stoppedAt, 2 + 4 / kStep * 0.1f, 0.25f);
    Frames(10, kStep);
    EXPECT_FLOAT_EQ(prop.Position().z, stoppedAt);

    // Called directly, without a frame in between: the listener, the position and the move flag
    // must all have changed by the time it returns.
    mover.Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(prop.Position(), Vec3(1, 0, 2));
    EXPECT_TRUE(mover.move);
    Frames(10, kStep);
    EXPECT_GT(prop.Position().z, 2.5f);
}

TEST_F(MoversTest, ARespawnRequestPutsATransformMoverBackAndHoldsItStill) {
    Object& prop = NewObject("prop");
    prop.SetPosition({0, 0, 0});
    movePosition& mover = prop.Add<movePosition>([](movePosition& m) {
        m.dir = {1, 0, 0};
        m.speed = 0.05f;
        m.move = true;
    });
    Frames(20, kStep);
    EXPECT_GT(prop.Position().x, 0.5f);
    // The request is only a flag. The next frame has to act on it and clear it, and also clear
    // move, or the prop would set off again from its spawn.
    mover.respawn = true;
    Frames(1, kStep);
    Vec3 back = prop.Position();
    Frames(20, kStep);
    EXPECT_EQ(prop.Position(), back);
    EXPECT_FALSE(mover.respawn);
    EXPECT_FALSE(mover.move);
    // The frame that handled the request began with one more step of motion before it; it ends at the spawn.
    EXPECT_EQ(back, Vec3(0));
}

TEST_F(MoversTest, AForwardMoverMakesFiveHundredMovesASecondWhateverTheFrameRate) {
    for (float frame : {1 / 30.0f, 1 / 60.0f, 1 / 144.0f}) {
        // Each rate starts from an emptied loop, so the truck of the pass before can't take part;
        // the physics step is set again after the reset.
        Loop::Reset();
        Time::SetPhysicsStep(kStep);
        Object& truck = NewObject("truck");
        truck.Add<moveFixedUpdate>([](moveFixedUpdate& m) { m.speed = 0.01f; });
        // Rounded, not truncated: 2 / (1 / 30.0f) may land just under 60, and a lost frame would
        // cost far more than the tolerance.
        auto frames = static_cast<int>(std::lround(2 / frame));
        for (int i = 0; i < frames; ++i) Loop::Frame(ExactSeconds(frame));
        // 1000 moves of 0.01 m make 10 m. The tolerance is a single move plus rounding, so no rate
        // may drop or add more than one.
        EXPECT_NEAR(truck.Position().z, 2 * 500 * 0.01f, 0.011f) << "frame " << frame;
    }
}

TEST_F(MoversTest, AStoppedForwardMoverSlowsToRestAndARepairPutsItBackWithItsSpeed) {
    Object& truck = NewObject("truck");
    truck.SetPosition({0, 0, 5});
    moveFixedUpdate& mover = truck.Add<moveFixedUpdate>([](moveFixedUpdate& m) {
        // initSpeed is what repair() restores once speed has been run down, so both start out
        // equal here.
        m.speed = m.initSpeed = 0.02f;
        m.stopSpeed = 0.04f;  // to rest in 0.5 s
    });
    Frames(10, kStep);
    mover.move = false;
    // 0.8 s, well past the 0.5 s that 0.02 / 0.04 takes to reach rest.
    Frames(40, kStep);
    // The last subtraction may carry the speed a little below zero; the check after ten more
    // frames shows that such a remainder doesn't roll the truck backwards.
    EXPECT_LE(mover.speed, 0);
    float restedAt = truck.Position().z;
    Frames(10, kStep);
    EXPECT_FLOAT_EQ(truck.Position().z, restedAt);
    mover.repair();
    EXPECT_EQ(truck.Position(), Vec3(0, 0, 5));
    EXPECT_TRUE(mover.move);
    EXPECT_TRUE(mover.useDelay);
    EXPECT_FLOAT_EQ(mover.speed, 0.02f);
}

TEST_F(MoversTest, ACurveAnimationRunsOnePassInFiftyStepsAtSpeedOneThenStartsAgain) {
    Object& mount = NewObject("mount");
    Object& press = NewObject("press", &mount);
    fixedAnimation& animation = press.Add<fixedAnimation>([](fixedAnimation& a) {
        a.speed = 1;
        a.localPos = {0, 2, 3};
        // A straight line makes the local x readable as 10 times the time in the pass, while y and
        // z keep the values of localPos.
        a.curve = [](float t) { return 10 * t; };
    });
    int64_t first = Time::PhysicsStepCount();
    Frames(1, kStep);  // no delay: the pass starts at the first physics step
    ASSERT_TRUE(animation.started);
    while (animation.tim < 1 - 1e-4f && Time::PhysicsStepCount() - first < 100) Frames(1, kStep);
    // The loop above ends just before or at the end of the pass, or after 100 steps if the
    // animation never gets there, so that a failure can't hang the test.
    float last = animation.tim;
    int64_t steps = Time::PhysicsStepCount() - first;
    // Steps already taken plus those still owed: at 0.98 after 49 steps, (1 - 0.98) / 0.02 adds
    // the missing one.
    EXPECT_EQ(steps + static_cast<int>(std::lround((1 - last) / kStep)), 50);  // counted from its first step
    EXPECT_NEAR(press.LocalPosition().x, 10 * last, 1e-4f);
    while (animation.tim != 0 && Time::PhysicsStepCount() - first < 100) Frames(1, kStep);
    EXPECT_FLOAT_EQ(animation.tim, 0);
    // Time zero gives a curve value of zero, so the new pass begins at localPos itself.
    EXPECT_EQ(press.LocalPosition(), Vec3(0, 2, 3));
}

// A press's start delay runs out at the same physics step at every frame rate, so a car meets its head at the same
// height at 30 frames a second as at 120.
TEST_F(MoversTest, ACurveAnimationsDelayAndPassFollowPhysicsStepsWhateverTheFrameRate) {
    constexpr float kShortStep = 0.002f;  ///< seconds: the soft body's physics step
    Time::SetPhysicsStep(kShortStep);
    struct Case {
        int fps;
        float delay;     ///< seconds
        int delaySteps;  ///< physics steps the delay lasts
    };
    for (Case c : {Case{30, 0, 0}, Case{60, 0, 0}, Case{120, 0, 0}, Case{30, 0.6f, 300}, Case{60, 0.6f, 300},
                   Case{120, 0.6f, 300}}) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, delay " << c.delay);
        Object& press = NewObject("press");
        fixedAnimation& animation = press.Add<fixedAnimation>([&](fixedAnimation& a) {
            a.speed = 0.22f;
            a.delay = c.delay;
            a.curve = [](float t) { return t; };
        });
        int64_t first = Time::PhysicsStepCount();
        Frames(c.fps, 1.0 / c.fps);  // one second: 500 steps
        // Uses the steps really taken, not an assumed 500, and removes the delay: 500 - 300 leaves
        // 200 moving steps.
        auto moving = static_cast<float>(Time::PhysicsStepCount() - first - c.delaySteps);
        // 200 steps of 0.002 s at speed 0.22 give 0.088, and 500 give 0.11. Both are far below 1,
        // so the pass never starts again within the second and the time stays proportional to the
        // steps.
        EXPECT_NEAR(animation.tim, moving * kShortStep * 0.22f, 1e-5f);
        Destroy(press);
        Frames(1, 1.0 / c.fps);
    }
}

TEST_F(MoversTest, ASpinnerTurnsByItsRateInPhysicsTime) {
    Object& sweeper = NewObject("sweeper");
    sweeper.Add<RotateBehaviourFixed>([](RotateBehaviourFixed& r) { r.RotationAmount = {0, 45, 0}; });
    int64_t first = Time::PhysicsStepCount();
    Frames(50, kStep);
    auto steps = static_cast<float>(Time::PhysicsStepCount() - first);
    // Fifty frames may hold one step fewer than fifty. The angle is checked against the counted
    // steps, so this only makes sure the spinner really ran.
    EXPECT_GE(steps, 49);
    // About 45 degrees after one second, small enough for the angle to be read back without
    // wrapping.
    EXPECT_NEAR(sweeper.EulerAngles().y, 45 * steps * kStep, 0.01f);
}

TEST_F(MoversTest, ACameraRigGlidesWhileMovingAndARepairStopsItWhereItWasMade) {
    Object& rig = NewObject("rig");
    rig.SetPosition({0, 3, 0});
    Object& camera = NewObject("camera");
    camera.SetPosition({5, 5, 5});
    smoothMove& glide = rig.Add<smoothMove>([&](smoothMove& s) {
        s.speed = 0.5f;
        s.axis = {0, 0, -1};
        // The camera starts away from the rig on purpose: the glide has to make it the rig's child
        // and bring it to the rig's own position.
        s.cam = camera;
        s.move = true;
    });
    int64_t first = Time::PhysicsStepCount();
    Frames(10, kStep);
    auto steps = static_cast<float>(Time::PhysicsStepCount() - first);
    EXPECT_EQ(camera.Parent(), &rig);
    EXPECT_EQ(camera.Position(), rig.Position());
    // The speed is metres per physics step here, so ten steps cover about 5 m along -z.
    EXPECT_NEAR(rig.Position().z, -0.5f * steps, 1e-4f);
    glide.repair();
    // These frames would carry the rig 2.5 m off again if repair() put it back but left it moving.
    Frames(5, kStep);
    EXPECT_EQ(rig.Position(), Vec3(0, 3, 0));
}

TEST_F(MoversTest, APitchFollowsTheRiseOfItsTargetUpToItsLimit) {
    struct Case {
        float rise, pitch;
    };
    // The pitch is rise / maxY * maxAngle: 0.05 / 0.1 * 20 = 10. A rise of 0.3 would give 60 and
    // is held at 20.
    for (Case c : {Case{0.05f, 10}, Case{0.3f, 20}, Case{-0.05f, -10}, Case{0, 0}}) {
        Loop::Reset();
        Object& strut = NewObject("strut");
        Object& arm = NewObject("arm");
        arm.Add<angleXPos>([&](angleXPos& a) {
            a.target = strut;
            a.maxY = 0.1f;
            a.maxAngle = 20;
        });
        // Moved only after the follower is added, so the strut's height at that moment is zero and
        // c.rise is the whole change.
        strut.SetLocalPosition({0, c.rise, 0});
        Frames(1, kStep);
        float pitch = arm.LocalEulerAngles().x;
        // Euler angles can come back in 0 to 360, where a pitch of -10 reads as 350; this brings
        // it back to a signed angle.
        if (pitch > 180) pitch -= 360;
        EXPECT_NEAR(pitch, c.pitch, 1e-3f) << "rise " << c.rise;
    }
}

TEST_F(MoversTest, CopiedRotationsTakeAllAnglesOrOnlyTheRoll) {
    Object& source = NewObject("source");
    source.SetLocalEulerAngles({10, 20, 30});
    Object& all = NewObject("all");
    all.Add<copyRotation>([&](copyRotation& c) { c.tr = source; });
    Object& roll = NewObject("roll");
    // Its own x and y differ from the source's, so copying more than the roll would show.
    roll.SetLocalEulerAngles({5, 6, 0});
    roll.Add<copyRotationZ>([&](copyRotationZ& c) { c.tr = source; });
    Frames(1, kStep);
    EXPECT_NEAR(all.LocalEulerAngles().x, 10, 1e-3f);
    EXPECT_NEAR(all.LocalEulerAngles().y, 20, 1e-3f);
    EXPECT_NEAR(all.LocalEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(roll.LocalEulerAngles().x, 5, 1e-3f);
    EXPECT_NEAR(roll.LocalEulerAngles().y, 6, 1e-3f);
    EXPECT_NEAR(roll.LocalEulerAngles().z, 30, 1e-3f);
}
