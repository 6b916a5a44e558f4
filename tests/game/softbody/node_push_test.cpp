// The arithmetic of one node's push: which nodes stand near enough a collider to be tested, how hard a contact
// pushes the car back, and which damage mark a wheel's contact raises.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/softbody/collision/node_push.h"

using engine::Vec3;

// The bounds are grown by the margin on each axis: x = 1.1 lies within 1 + 0.105, x = 1.2 does
// not. The case out on all three axes still counts as near, though it is 0.17 m from the corner in
// a straight line, because no distance is measured.
TEST(NodePush, OnlyNodesWithinTheMarginOfAColliderBoundsAreTested) {
    struct Case {
        Vec3 position;
        bool near;
    };
    const Vec3 low(-1, 0, -2), high(1, 2, 2);
    for (Case c : {Case{{0, 1, 0}, true}, Case{{1.1f, 1, 0}, true}, Case{{1.2f, 1, 0}, false},
                   Case{{0, -0.1f, 0}, true}, Case{{0, -0.2f, 0}, false}, Case{{0, 1, 2.1f}, true},
                   Case{{1.1f, 2.1f, -2.1f}, true}, Case{{0, 1, -2.3f}, false}})
        EXPECT_EQ(NearBounds(c.position, low, high, 0.105f), c.near)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
}

// The push points into the floor and the force comes back along the normal. At 10 m/s a 5 cm push
// gives 0.05 * 50000 * 10 = 25000 N. At 3 m/s, which still counts as slow, the depth drops out and
// the force is 150000 N, while at 3.5 m/s it is 8750 N: the force falls as the speed passes the
// limit.
TEST(NodePush, AContactPushesTheCarBackByThePushAtSpeedAndAlongTheNormalWhenSlowOrAtAWheel) {
    const Vec3 up(0, 1, 0), push(0, -0.05f, 0);  // 5 cm into a floor
    struct Case {
        const char* what;
        float speed, collisionForce, stepDivisor;
        bool wheel, sideOn;
        float expectedY;  // newtons
    };
    // 50 000 N s per metre of push at speed; 50 000 N s along the normal when slow or at a wheel, a third more for
    // a wheel struck from the side; both divided by the collision force and the step's divisor.
    for (Case c :
         {Case{"at speed", 10, 1, 1, false, false, 0.05f * 50000 * 10},
          Case{"just above the slow limit", 3.5f, 1, 1, false, false, 0.05f * 50000 * 3.5f},
          Case{"slow", 2, 1, 1, false, false, 50000 * 2}, Case{"at the slow limit", 3, 1, 1, false, false, 50000 * 3},
          Case{"a wheel", 10, 1, 1, true, false, 50000 * 10},
          Case{"a wheel from the side", 10, 1, 1, true, true, 50000 * 10 / 0.75f},
          Case{"halved and a coarse step", 10, 2, 10, false, false, 0.05f * 50000 * 10 / 20},
          Case{"a standing car", 0, 1, 1, false, false, 0}}) {
        Vec3 force = NodeReaction({.normal = up,
                                   .push = push,
                                   .speed = c.speed,
                                   .collisionForce = c.collisionForce,
                                   .stepDivisor = c.stepDivisor,
                                   .wheel = c.wheel,
                                   .sideOn = c.sideOn});
        // The tolerance is a thousandth of the expected force. The floor of one newton keeps it
        // above zero for the standing car, whose expected force is 0.
        EXPECT_NEAR(force.y, c.expectedY, 1e-3f * std::max(1.0f, c.expectedY)) << c.what;
        EXPECT_EQ(force.x, 0) << c.what;
        EXPECT_EQ(force.z, 0) << c.what;
    }
}

TEST(NodePush, AWheelsContactMarksItsOwnWheelOnTheIndicator) {
    struct Case {
        size_t wheel, wheels;
        int mark;
    };
    // Four wheels take marks 8 to 11 in order. With six, the last four share two marks: wheels 2
    // and 4 raise 11, wheels 3 and 5 raise 10, so wheel 2 does not mean the same mark on both
    // cars. Wheels 6 and 7 of eight give -1.
    for (Case c : {Case{0, 4, 8}, Case{1, 4, 9}, Case{2, 4, 10}, Case{3, 4, 11}, Case{0, 6, 8}, Case{1, 6, 9},
                   Case{2, 6, 11}, Case{3, 6, 10}, Case{4, 6, 11}, Case{5, 6, 10}, Case{6, 8, -1}, Case{7, 8, -1}})
        EXPECT_EQ(static_cast<int>(WheelMark(c.wheel, c.wheels)), c.mark) << "wheel " << c.wheel << " of " << c.wheels;
}

TEST(NodePush, TheCabinsSidesStiffenASideContactButNotAWheelsOrOneAlongTheCar) {
    const Vec3 across(1, 0, 0), push(-0.05f, 0, 0);  // 5 cm into the car's side
    struct Case {
        const char* what;
        float speed;
        bool wheel, sideOn;
        float expectedX;  // newtons
    };
    // The stiffness of 4 multiplies both forms of the side contact: 25000 N becomes 100000 N at
    // speed and 100000 N becomes 400000 N when slow. The wheel keeps its own side factor of 1 /
    // 0.75 and takes none of the 4.
    for (Case c : {Case{"a side contact at speed", 10, false, true, 0.05f * 50000 * 10 * 4},
                   Case{"a slow side contact", 2, false, true, 50000 * 2 * 4},
                   Case{"a contact along the car", 10, false, false, 0.05f * 50000 * 10},
                   Case{"a wheel from the side", 10, true, true, 50000 * 10 / 0.75f}}) {
        // The collision force and the step's divisor are left to their defaults, which must leave
        // the force undivided for these numbers to hold.
        Vec3 force = NodeReaction({.normal = across,
                                   .push = push,
                                   .speed = c.speed,
                                   .wheel = c.wheel,
                                   .sideOn = c.sideOn,
                                   .sideStiffness = 4});
        EXPECT_NEAR(force.x, c.expectedX, 1e-3f * c.expectedX) << c.what;
    }
}

// The depth grows with the difference of the squared speeds: from 6 to 2 m/s it is 0.003 * (36 -
// 4) = 0.096 m. From 9 m/s to rest it would be 0.243 m and is held to 0.15. An approach at exactly
// 3 m/s leaves no dent, and neither does one at 1 m/s thrown back at 5, though its speed changed
// by 6.
TEST(NodePush, ABlowTheHullTakesAloneDentsByTheSpeedItTookOffAboveAFloorAndUpToALimit) {
    struct Case {
        const char* what;
        float before, after;  // m/s into the contact
        float depth;          // metres
    };
    const float crush = 0.003f, least = 3, deepest = 0.15f;
    for (Case c : {Case{"a slow pole brought to a stop", 6, 0, 0.003f * 36},
                   Case{"slowed by part of its speed", 6, 2, 0.003f * 32}, Case{"a bump at the floor", 3, 0, 0},
                   Case{"a light touch", 2.5f, 0, 0}, Case{"a fast stop, held to the limit", 9, 0, 0.15f},
                   Case{"moving away", -4, -6, 0}, Case{"pushed off harder than it came", 1, -5, 0},
                   Case{"steady against it", 0, 0, 0}})
        EXPECT_NEAR(HullBlowDepth(c.before, c.after, crush, least, deepest), c.depth, 1e-6f) << c.what;
}
