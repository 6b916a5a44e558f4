// Links and struts that follow another part: how far each turns, moves or stretches as what it follows travels.

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/object.h"
#include "game/level/driver/ik_followers.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
// This one tolerance covers lengths in metres, bare scale factors and the strut's angle in
// degrees.
constexpr float kNear = 1e-3f;
class IkFollowersTest : public testing_support::EngineTest {};
}  // namespace

// Each case hangs a fresh link on the car, lets it take the wheel's resting place as its zero,
// then moves the wheel and runs one frame. The link's pose should then reflect the share of the
// set travel that the wheel has covered: 0.1 m of 0.2 m is one half.
TEST_F(IkFollowersTest, ALinkTurnsMovesAndSquashesWithItsTargetsTravel) {
    Object& car = NewObject("car");
    Object& wheel = NewObject("wheel", &car);
    wheel.SetLocalPosition({0.8f, 0.3f, 1.2f});
    struct Case {
        const char* what;
        // Runs after the shared 0.2 m travel is set, so a case can override it, as the last one
        // does with zero.
        std::function<void(ikAngle&)> setup;
        Vec3 wheelMove;
        // Set outright, while wheelMove is added to the wheel's resting place.
        Vec3 wheelEuler;
        Vec3 position, euler;
        float scaleY;
    };
    // Every link is set for 0.2 m of the wheel's travel.
    auto swing = [](ikAngle& a) {
        // Axes are numbered from x = 0: the link turns about z (2) as the wheel travels along y
        // (1).
        a.axisAngle = 2;
        a.axisTarget = 1;
        a.maxAngleAxis = 30;
    };
    auto rides = [](ikAngle& a) {
        a.usePos = true;
        // The link's own travel at full wheel travel: half of 0.1 m gives the 0.05 m rise expected
        // below.
        a.maxPosAxisSelf = 0.1f;
    };
    const Vec3 rest{0.4f, 0.2f, 1.2f};
    const Case cases[] = {
        // Half the travel up turns it half its angle about z.
        {"swing", swing, {0, 0.1f, 0}, {0, 0, 0}, rest, {0, 0, 15}, 1},
        {"squash",
         [&](ikAngle& a) {
             swing(a);
             a.useScale = true;
             // Squash at full travel: at half of it the height is 1 - 0.5 * 0.5 = 0.75.
             a.maxScale = 0.5f;
         },
         {0, 0.1f, 0},
         {0, 0, 0},
         rest,
         {0, 0, 15},
         0.75f},
        {"rides", rides, {0, 0.1f, 0}, {0, 0, 0}, rest + Vec3(0, 0.05f, 0), {0, 0, 0}, 1},
        {"slides with the roll",
         [&](ikAngle& a) {
             rides(a);
             a.doublePos = true;
             // A second shift, driven by the wheel's roll instead of its height: 10 of 20 degrees
             // gives half of 0.04 m, 0.02 m along z. The height is at full travel here, hence the
             // whole 0.1 m up.
             a.maxDoublePos = 0.04f;
             a.maxDoubleAngle = 20;
         },
         {0, 0.2f, 0},
         {0, 0, 10},
         rest + Vec3(0, 0.1f, 0.02f),
         {0, 0, 0},
         1},
        {"no travel set keeps still",
         [&](ikAngle& a) {
             swing(a);
             // With zero travel there is no share to work out, so the link must hold its resting
             // pose.
             a.maxPosAxis = 0;
         },
         {0, 0.1f, 0},
         {0, 0, 0},
         rest,
         {0, 0, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wheel goes back to rest before the link is made, because the follower measures from
        // where its target stood at that time. Left where the last case put it, it would shift the
        // zero.
        wheel.SetLocalPosition({0.8f, 0.3f, 1.2f});
        wheel.SetLocalEulerAngles({0, 0, 0});
        Object& link = NewObject("link", &car);
        link.SetLocalPosition(rest);
        ikAngle& follower = link.Add<ikAngle>([&](ikAngle& made) {
            made.maxPosAxis = 0.2f;
            c.setup(made);
            made.target = wheel;
        });
        // Moved only after the follower exists. The initPos check below relies on this order: it
        // expects the place before the move.
        wheel.SetLocalPosition(wheel.LocalPosition() + c.wheelMove);
        wheel.SetLocalEulerAngles(c.wheelEuler);
        Frames(1, kFrame);
        EXPECT_NEAR(glm::length(link.LocalPosition() - c.position), 0, kNear);
        EXPECT_LT(Angle(link.LocalRotation(), FromEuler(c.euler)), 0.01f);
        EXPECT_NEAR(link.LocalScale().y, c.scaleY, kNear);
        EXPECT_EQ(follower.initPos, Vec3(0.8f, 0.3f, 1.2f));
        Destroy(link);
        Frames(1, kFrame);
    }
    // Copying only puts it where the target is.
    Object& marker = NewObject("marker");
    marker.Add<ikAngle>([&](ikAngle& made) {
        made.target = wheel;
        made.copyPos = true;
    });
    Frames(1, kFrame);
    EXPECT_NEAR(glm::length(marker.Position() - wheel.Position()), 0, kNear);
}

// One strut goes through three frames, and settings carry over from one to the next, so invert is
// still on when useX is tried.
TEST_F(IkFollowersTest, AStrutLooksAtItsEndAndStretchesAsItsTargetTurnsAndRises) {
    Object& car = NewObject("car");
    Object& knuckle = NewObject("knuckle", &car);
    Object& end = NewObject("end", &car);
    end.SetLocalPosition({0, 0, 2});
    Object& strut = NewObject("strut", &car);
    ikScaleAngle& follower = strut.Add<ikScaleAngle>([&](ikScaleAngle& made) {
        made.target = knuckle;
        made.target2 = end;
        // Two stretches add up: 15 of 30 degrees gives half of 0.2, and 0.05 of 0.1 m gives half
        // of 0.1. The size of the turn counts and not its sign, since -15 degrees still lengthens
        // the strut.
        made.scaleMax = 0.2f;
        made.maxAngle = 30;
        made.scalemax2 = 0.1f;
        made.maxYpos = 0.1f;
    });
    // Steered 15 degrees to the left (yaw 345 reads as -15) and 5 cm up: 1 + 0.1 + 0.05.
    knuckle.SetLocalEulerAngles({0, 345, 0});
    knuckle.SetLocalPosition({0, 0.05f, 0});
    Frames(1, kFrame);
    EXPECT_NEAR(follower.angle, -15, kNear);
    EXPECT_NEAR(strut.LocalScale().x, 1.15f, kNear);
    // Looking straight ahead along z, a quarter turn added to its yaw.
    EXPECT_LT(Angle(strut.LocalRotation(), FromEuler({0, 90, 0})), 0.01f);
    // Inverting swaps the side of the added quarter turn, from +90 to -90 degrees of yaw.
    follower.invert = true;
    Frames(1, kFrame);
    EXPECT_LT(Angle(strut.LocalRotation(), FromEuler({0, -90, 0})), 0.01f);
    // Keeping the pitch only: the end raised ahead tips it up.
    end.SetLocalPosition({0, 2, 2});
    // The end is now 2 m up and 2 m ahead, a 45 degree climb, and tipping up is a negative pitch.
    // The quarter turn of yaw must be gone although invert is still set.
    follower.useX = true;
    Frames(1, kFrame);
    EXPECT_LT(Angle(strut.LocalRotation(), FromEuler({-45, 0, 0})), 0.01f);
}
