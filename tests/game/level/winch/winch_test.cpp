// The winch: the rope's shot, the button's states, and the pull on whichever car the player drives now.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/replay_rig.h"
#include "game/level/winch/grapple_effect.h"
#include "game/level/winch/grapple_tester.h"
#include "game/level/winch/rope_curve.h"
#include "game/level/winch/winch_btn.h"

using namespace engine;

namespace {

// Sets a rope and a winch button beside the replay rig's car and takes them through aim, shot and
// pull. click() arms the aim, or cancels whatever is going on; DoGrapple() shoots and, on a hit,
// shows the rope and tells the button, after which the car is pulled until the next click or until
// it is gone. The frame at the end of SetUp lets the button find the rope and the car before a
// test clicks it.
class WinchTest : public replay_test::ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        Object& origin = NewObject("winch rope");
        LineRenderer& line = origin.Add<LineRenderer>();
        rope_ = origin.Add<GrappleEffect>([&](GrappleEffect& made) { made.lineRenderer = line; });
        origin.Add<GrappleTester>();
        // The rope has to be in the scene by the button's first frame: a button that finds none
        // switches itself off, as the last test shows.
        button_ = NewObject("winch button").Add<winchBtn>();
        Loop::Frame(kFrame);
    }
    /// A wall 20 m ahead of the car (+z) for the hook to meet.
    static void Wall() {
        Object& wall = NewObject("wall");
        wall.SetPosition({0, 0, 20});
        wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({20, 10, 1}); });
    }
    Ref<GrappleEffect> rope_;
    Ref<winchBtn> button_;
};

}  // namespace

TEST(RopeCurve, HoldsBeyondItsEndsRepeatsWhenAskedAndIsZeroWithoutKeys) {
    const RopeCurve ramp{.keys = {{0, 0}, {1, 2}}};
    const RopeCurve wave{.keys = {{0, 0}, {0.5f, 1}, {1, 0}}, .repeats = true};
    struct Case {
        // Held by reference, so the curves are named locals that outlive the table of cases.
        const RopeCurve& curve;
        float x, expected;
    };
    const RopeCurve none;
    // The ramp holds its end value, so 7 gives 2. The wave takes x back into 0 to 1 first: 1.5 and
    // -0.5 both land on 0.5, the peak, and 2.25 lands on 0.25, half way up.
    const Case cases[] = {{ramp, 0.25f, 0.5f}, {ramp, -3, 0},       {ramp, 7, 2},   {wave, 1.5f, 1},
                          {wave, -0.5f, 1},    {wave, 2.25f, 0.5f}, {none, 0.4f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.x), c.expected, 1e-5f) << c.x;
}

TEST_F(WinchTest, PressingAgainCancelsTheAimAndThenStopsThePullAndTheRope) {
    button_->click();
    EXPECT_TRUE(button_->nowReadyShotGrapple);
    EXPECT_TRUE(GrappleTester::instance->Enabled());
    button_->click();
    EXPECT_FALSE(button_->nowReadyShotGrapple);
    EXPECT_FALSE(GrappleTester::instance->Enabled());

    Wall();
    // A frame between building the wall and shooting, so that the wall is in place for the hook to
    // meet.
    Loop::Frame(kFrame);
    button_->click();
    rope_->DoGrapple();
    EXPECT_TRUE(button_->nowGrabing);
    EXPECT_TRUE(rope_->Shown());
    EXPECT_FALSE(GrappleTester::instance->Enabled());
    button_->click();
    EXPECT_FALSE(button_->nowGrabing);
    EXPECT_FALSE(rope_->Shown());
}

TEST_F(WinchTest, AShotThatMeetsNothingShowsNoRopeAndTellsTheButtonNothing) {
    button_->click();
    rope_->DoGrapple();
    EXPECT_FALSE(rope_->Shown());
    // A miss leaves the aim armed, so the next shot needs no new click.
    EXPECT_TRUE(button_->nowReadyShotGrapple);
    EXPECT_FALSE(button_->nowGrabing);
}

TEST_F(WinchTest, TheRopeReachesTheHookOnTheFrameAfterASixthOfASecond) {
    Wall();
    Loop::Frame(kFrame);
    rope_->DoGrapple();
    ASSERT_TRUE(rope_->Shown());
    const Vec3 hook = rope_->grapplePoint;
    // The wall's centre is at 20 and it is 1 m thick, so the face towards the car is at 19.5.
    EXPECT_NEAR(hook.z, 19.5f, 0.01f);  // the wall's near face
    const float reach = glm::length(hook - rope_->Owner().Position());
    Wait(10.0 / 60);  // the clock reads 0.5 after ten frames at Speed 3
    EXPECT_NEAR(rope_->Clock(), 0.5f, 1e-4f);
    const std::vector<Vec3>& points = rope_->lineRenderer->positions;
    // Each frame draws with the progress its clock had before: 0.45 x DistanceSpeed 2 of the way.
    EXPECT_NEAR(glm::length(points.back() - hook), 0.1f * reach, 0.01f);
    // This frame draws with the clock's 0.5, and 0.5 x 2 is the whole way.
    Loop::Frame(kFrame);
    EXPECT_LT(glm::length(points.back() - hook), 1e-3f);
}

TEST_F(WinchTest, AfterACarChangeTheWinchPullsTheNewCarAndWithNoCarItDoesNothing) {
    Wall();
    Loop::Frame(kFrame);
    button_->click();
    rope_->DoGrapple();
    Wait(0.5);
    EXPECT_GT(Car().Get<RigidBody>()->Velocity().z, 0.1f);

    ChangeCar();
    Loop::Frame(kFrame);
    RigidBody& fresh = *Car().Get<RigidBody>();
    // The button has moved on to the new car's body by itself; keeping the old one would leave it
    // pulling a destroyed object.
    EXPECT_EQ(button_->rigid.Get(), &fresh);
    EXPECT_FALSE(button_->nowGrabing);  // the hook belonged to the car that went
    button_->click();
    rope_->DoGrapple();
    Wait(0.5);
    EXPECT_GT(fresh.Velocity().z, 0.1f);

    Destroy(Car());
    Wait(0.2);  // no car: no pull, no error
    EXPECT_FALSE(button_->nowGrabing);
    button_->click();
    // Without a car the click must not even arm the aim.
    EXPECT_FALSE(button_->nowReadyShotGrapple);
}

// A fixture of its own, because WinchTest's SetUp would put a rope into the scene.
class WinchlessSceneTest : public replay_test::ReplayTest {};

TEST_F(WinchlessSceneTest, ASceneWithoutTheRopeShowsNoWinchButton) {
    Object& button = NewObject("winch button");
    button.Add<winchBtn>();
    Loop::Frame(kFrame);
    EXPECT_FALSE(button.ActiveSelf());
}
