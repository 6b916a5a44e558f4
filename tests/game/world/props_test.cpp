// Small world props: which tyre a spike strip bursts, how long timed props last, and the spring between two bodies.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "game/level/audio/reverb_zone_keeper.h"
#include "game/level/config.h"
#include "game/world/props/custom_spring_joint.h"
#include "game/world/props/event_switches.h"
#include "game/world/props/gnome_controller.h"
#include "game/world/props/lifetimes.h"
#include "game/world/props/spike_strip.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// Switches gravity off, so that the only velocities the bodies gain come from the spring or launch
// under test.
class PropsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetPhysicsStep(kStep);
        Physics::SetGravity({0, 0, 0});
    }
    void TearDown() override {
        // Gravity is set through a static call and isn't tied to this fixture's lifetime, so it is
        // put back here for whichever test runs next.
        Physics::SetGravity({0, -9.81f, 0});
        EngineTest::TearDown();
    }
    // With a mass of 1 kg, a force in newtons times the step in seconds is directly the velocity
    // gained: 10 N over 0.02 s gives 0.2 m/s.
    static RigidBody& Ball(const char* name, Vec3 at) {
        Object& ball = NewObject(name);
        ball.SetPosition(at);
        ball.Add<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.1f); });
        return ball.Add<RigidBody>([](RigidBody& b) { b.SetMass(1); });
    }
};

}  // namespace

// The match is exact, including case and underscore; any other name gives -1, which is no tyre
// index.
TEST_F(PropsTest, ASpikeStripKnowsTheFourWheelsByNameAndNothingElse) {
    struct Case {
        const char* name;
        int tyre;
    };
    for (Case c : {Case{"Wheel_FL", 0}, Case{"Wheel_FR", 1}, Case{"Wheel_RL", 2}, Case{"Wheel_RR", 3},
                   Case{"Wheel_R", -1}, Case{"wheel_rr", -1}, Case{"Wheel RR", -1}, Case{"", -1}})
        EXPECT_EQ(spikeStrip::TyreOf(c.name), c.tyre) << c.name;
}

TEST_F(PropsTest, AWheelCrossingTheStripIsCaughtEvenWhenOneStepJumpsRightOverIt) {
    struct Case {
        Vec3 from, to;
        bool caught;
        const char* what;
    };
    // A strip 8 m wide and 0.6 m deep; wheel mounts up to 0.9 m above it.
    for (Case c : {Case{{0, 0.6f, -1}, {0, 0.6f, -0.2f}, true, "rolls onto it"},
                   Case{{0, 0.6f, -2}, {0, 0.6f, 2}, true, "jumps over it in one step at speed"},
                   Case{{0, 0.6f, -2}, {0, 0.6f, -0.5f}, false, "stops short"},
                   Case{{5, 0.6f, -2}, {5, 0.6f, 2}, false, "passes beside it"},
                   Case{{0, 2.5f, -2}, {0, 2.5f, 2}, false, "flies over it"},
                   Case{{0, 0.6f, 2}, {0, 0.6f, -2}, true, "backs over it"},
                   Case{{-3.9f, 0.5f, 0.1f}, {-3.9f, 0.5f, 0.1f}, true, "stands on its end"}})
        EXPECT_EQ(spikeStrip::Crossed(c.from, c.to, 8, 0.6f, 0.9f), c.caught) << c.what;
}

TEST_F(PropsTest, ATimedPropSwitchesOffAfterItsFirstTimeAndThenAfterItsLongerOne) {
    Object& light = NewObject("warning light");
    light.Add<deactiveTime>([](deactiveTime& d) {
        d.time = 2;
        d.max = 5;
    });
    Frames(95, kStep);  // 1.9 s
    EXPECT_TRUE(light.ActiveSelf());
    Frames(10, kStep);
    EXPECT_FALSE(light.ActiveSelf());
    // Switching it on again starts a new count, this time against max: still lit at 4.8 s, off by
    // 5.1 s.
    light.SetActive(true);
    Frames(240, kStep);  // 4.8 s
    EXPECT_TRUE(light.ActiveSelf());
    Frames(15, kStep);
    EXPECT_FALSE(light.ActiveSelf());
}

TEST_F(PropsTest, DebrisDestroysItselfOnceItsTimeRunsOut) {
    // The Ref turns false once its object is destroyed, which lets the test look at the debris
    // after its end; a plain reference would dangle.
    Ref<Object> debris = &NewObject("debris");
    debris->Add<timedestroy>([](timedestroy& t) { t.time = 0.5f; });
    Frames(20, kStep);
    EXPECT_TRUE(debris);
    Frames(10, kStep);
    EXPECT_FALSE(debris);
}

TEST_F(PropsTest, TheSpringForceIsZeroInItsSlackAndMeasuredFromItsLimitPastIt) {
    EXPECT_FLOAT_EQ(SpringStretchForce(1, 10, 0, INFINITY), 10);
    // The arguments are length, stiffness, slack and limit. Below the slack there is no force;
    // above it only the excess counts: (3 - 1) * 10 = 20.
    EXPECT_FLOAT_EQ(SpringStretchForce(0.5f, 10, 1, INFINITY), 0);
    EXPECT_FLOAT_EQ(SpringStretchForce(3, 10, 1, INFINITY), 20);
    // Past the limit the stretch is counted from the limit, not from the slack: (3 - 2.5) * 10 =
    // 5.
    EXPECT_FLOAT_EQ(SpringStretchForce(3, 10, 1, 2.5f), 5);
}

TEST_F(PropsTest, ASpringAtRestPullsNothingAndStretchedPullsBothBodiesTogether) {
    RigidBody& a = Ball("a", {0, 0, 0});
    RigidBody& b = Ball("b", {0, 0.5f, 0});
    CustomSpringJoint& spring = a.Owner().Add<CustomSpringJoint>([&](CustomSpringJoint& s) {
        s.connectedBody = b;
        // Without damping the velocity change comes from the stretch alone and can be worked out
        // by hand.
        s.damper = 0;
    });
    Frames(5, kStep);
    EXPECT_EQ(a.Velocity(), Vec3(0));
    EXPECT_EQ(b.Velocity(), Vec3(0));
    // One metre apart: 10 N each way, a change of 10 N x 0.02 s / 1 kg in one step.
    b.Owner().SetPosition({0, 1.5f, 0});
    Frames(1, kStep);
    EXPECT_NEAR(a.Velocity().y, 10 * kStep, 0.02f);
    EXPECT_NEAR(b.Velocity().y, -10 * kStep, 0.02f);
    // Nothing set a break force here, and the 10 N pull must leave the joint in place.
    EXPECT_TRUE(Ref<CustomSpringJoint>(&spring));
}

TEST_F(PropsTest, ASpringPulledPastItsBreakForceBreaks) {
    RigidBody& a = Ball("a", {0, 0, 0});
    RigidBody& b = Ball("b", {0, 0.5f, 0});
    Ref<CustomSpringJoint> spring = &a.Owner().Add<CustomSpringJoint>([&](CustomSpringJoint& s) {
        s.connectedBody = b;
        // Half of the 10 N that the later move to 1.5 m produces, yet above the zero force at
        // rest, so the joint survives the first frames and breaks only after the move.
        s.breakForce = 5;
    });
    Frames(2, kStep);
    EXPECT_TRUE(spring);
    b.Owner().SetPosition({0, 1.5f, 0});
    Frames(2, kStep);
    EXPECT_FALSE(spring);
}

TEST_F(PropsTest, ALaunchPushesTheBodyOnceAlongItsObjectsForwardAxis) {
    RigidBody& body = Ball("barrel", {0, 0, 0});
    body.Owner().SetEulerAngles({0, 90, 0});
    startforce& push = body.Owner().Add<startforce>([](startforce& s) { s.force = 50; });
    Frames(3, kStep);
    EXPECT_EQ(body.Velocity(), Vec3(0)) << "nothing moves before the event";
    push.launch();
    Frames(2, kStep);
    // Built from the object's own forward axis, so it holds whichever way a yaw of 90 degrees
    // turns it. The speed is 1 m/s; a force still acting in the second step would give 2.
    Vec3 expected = body.Owner().Forward() * (50 * kStep);  // 50 N for one step on 1 kg, then it coasts
    EXPECT_NEAR(glm::length(body.Velocity() - expected), 0, 0.01f);
}

TEST_F(PropsTest, AnEventSwitchesItsObjectOff) {
    Object& sign = NewObject("sign");
    disableObject& off = sign.Add<disableObject>();
    Frames(1, kStep);
    EXPECT_TRUE(sign.ActiveSelf());
    off.disableObj();
    // Read without a frame in between, so the switch has to act within the call.
    EXPECT_FALSE(sign.ActiveSelf());
}

TEST_F(PropsTest, AWelcomeShowsOnTheFirstVisitOfARunAndHidesOnEveryLaterOne) {
    Object& first = NewObject("welcome");
    first.Add<disbl>();
    // Checked straight after Add: the component decides while it is being added, with no frame
    // run.
    EXPECT_TRUE(first.ActiveSelf());
    for (int visit = 2; visit <= 3; ++visit) {
        // A new object each time, while the first still exists, so the memory of earlier visits
        // can't live in one component. The first Add above must therefore also be the first of the
        // run.
        Object& later = NewObject("welcome");
        later.Add<disbl>();
        EXPECT_FALSE(later.ActiveSelf()) << "visit " << visit;
    }
    EXPECT_TRUE(first.ActiveSelf());
}

TEST_F(PropsTest, TheGnomeSpeaksOnlyInHisHoleAndWaitsAfreshAfterEachStayOutside) {
    constexpr float kWait = 1;  // one fixed wait, so each draw is known
    gnomeController& gnome = NewObject("gnome").Add<gnomeController>([](gnomeController& g) {
        g.timeToGnomeVoiceMin = kWait;
        g.timeToGnomeVoiceMax = kWait;
    });
    Frames(30, kStep);  // 0.6 s outside
    // Outside the hole the wait doesn't run down, however long he stays there.
    EXPECT_FLOAT_EQ(gnome.timeToGnomeVoice, kWait);
    reverbZone::OnGnomeHole.Raise(true);
    EXPECT_TRUE(gnome.insideGnomeHole);
    Frames(30, kStep);
    // Inside, it falls by the frame time: 1 - 0.6 leaves 0.4.
    EXPECT_NEAR(gnome.timeToGnomeVoice, kWait - 30 * kStep, 1e-3f);
    reverbZone::OnGnomeHole.Raise(false);
    Frames(5, kStep);
    EXPECT_FLOAT_EQ(gnome.timeToGnomeVoice, kWait) << "a stay outside draws a new wait";
    reverbZone::OnGnomeHole.Raise(true);
    Frames(55, kStep);  // 1.1 s: he has spoken once and begun the next wait
    // The wait reaches zero after 1 s and is drawn again; the remaining 0.1 s brings it to 0.9,
    // give or take a frame.
    EXPECT_NEAR(gnome.timeToGnomeVoice, kWait - 5 * kStep, 0.03f);
    // The event isn't owned by this gnome, so the last thing raised on it is that the hole has
    // been left.
    reverbZone::OnGnomeHole.Raise(false);
}
