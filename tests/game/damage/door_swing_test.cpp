#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "game/damage/parts/door_joint.h"
#include "game/level/config.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

/// Degrees a hinge's stop gives as the door strikes it: the physics holds a limit firmly, not exactly.
constexpr float kLimitSlack = 2;
/// Degrees a door held shut by its hinge may stand from shut.
constexpr float kHeldShut = 0.05f;

class DoorSwingTest : public testing_support::CarSceneTest {
protected:
    doorJoint& Left() { return *Part("door_FL").Get<doorJoint>(); }
    doorJoint& Right() { return *Part("door_FR").Get<doorJoint>(); }
    /// Degrees per second the door turns on its hinge, against the car.
    float SwingRate(doorJoint& door) {
        Vec3 turn = door.Owner().Get<RigidBody>()->AngularVelocity() - car->Get<RigidBody>()->AngularVelocity();
        return glm::degrees(glm::length(turn));
    }
    /// Frees both front doors' latches and jolts the parked car sideways to the right at 3 m/s, as a hit in its left
    /// flank would.
    void UnlatchAndJolt() {
        Run(0.5);
        Left().enableJoint();
        Right().enableJoint();
        Run(0.1);
        Vec3 towardRight = glm::normalize(Right().Owner().Position() - Left().Owner().Position());
        car->Get<RigidBody>()->SetVelocity(towardRight * 3.0f);
    }
    /// The jolt at the fine physics step or the performance mode's coarse one; returns how far each door swung open,
    /// after checking the swing at every frame.
    std::pair<float, float> SideJolt(bool performanceMode) {
        config::EPM = performanceMode;
        SetUp();
        UnlatchAndJolt();
        float physicsStep = Time::PhysicsStep();
        doorJoint& left = Left();
        doorJoint& right = Right();
        float widestLeft = 0, widestRight = 0;
        for (int frame = 0; frame < 180; ++frame) {
            Run(1.0 / 60);
            for (doorJoint* door : {&left, &right}) {
                EXPECT_TRUE(std::isfinite(door->HingeAngle())) << physicsStep;
                EXPECT_GE(door->HingeAngle(), door->minLimit - kLimitSlack) << physicsStep;
                EXPECT_LE(door->HingeAngle(), door->maxLimit + kLimitSlack) << physicsStep;
            }
            widestLeft = std::max(widestLeft, left.HingeAngle());
            widestRight = std::max(widestRight, -right.HingeAngle());
        }
        float rate = SwingRate(left);
        std::printf("physics step %.3f s: left door swung to %.1f, right to %.1f degrees; at rest %.1f at %.2f deg/s\n",
                    physicsStep, widestLeft, widestRight, left.HingeAngle(), rate);
        EXPECT_LT(std::fabs(rate), 5) << "the swing dies down";
        return {widestLeft, widestRight};
    }
};

}  // namespace

TEST_F(DoorSwingTest, UnlatchedDoorsSwingAlikeAtFineAndCoarsePhysicsSteps) {
    // The jolt throws the near door open; as the tyres then stop the slide the far door swings out, to its stop.
    auto [fineLeft, fineRight] = SideJolt(false);
    auto [coarseLeft, coarseRight] = SideJolt(true);
    EXPECT_GT(fineLeft, 10);
    EXPECT_GT(fineRight, 40);
    EXPECT_NEAR(coarseLeft, fineLeft, fineLeft * 0.2f);
    EXPECT_NEAR(coarseRight, fineRight, fineRight * 0.2f);
}

TEST_F(DoorSwingTest, ALatchedDoorStaysShutAndRepairShutsAnOpenOne) {
    Run(0.5);
    doorJoint& door = *Part("door_FL").Get<doorJoint>();
    Quat shut = door.Owner().LocalRotation();
    RigidBody& body = *car->Get<RigidBody>();
    Vec3 towardRight = glm::normalize(Part("door_FR").Position() - door.Owner().Position());
    body.SetVelocity(towardRight * 3.0f);
    Run(0.5);
    EXPECT_NEAR(door.HingeAngle(), 0, kHeldShut) << "no impact freed its latch";
    door.enableJoint();
    Run(0.1);
    body.SetVelocity(towardRight * 3.0f);
    Run(0.3);
    ASSERT_GT(door.HingeAngle(), 5);
    door.repair();
    Run(0.2);
    EXPECT_NEAR(door.HingeAngle(), 0, kHeldShut);
    EXPECT_FALSE(door.isJointWork);
    EXPECT_LT(glm::length(Vec4(door.Owner().LocalRotation().x - shut.x, door.Owner().LocalRotation().y - shut.y,
                               door.Owner().LocalRotation().z - shut.z, door.Owner().LocalRotation().w - shut.w)),
              1e-5f);
}

TEST_F(DoorSwingTest, AnUnlatchedDoorSwungOpenFallsBackShutOnALevelCar) {
    // The hinges lean in at the top, so a door rises as it opens and its own weight brings it home once the jolt
    // that threw it open is spent, as a real door does that a blow has unlatched.
    UnlatchAndJolt();
    doorJoint& left = Left();
    doorJoint& right = Right();
    float widestLeft = 0, widestRight = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Run(1.0 / 60);
        widestLeft = std::max(widestLeft, left.HingeAngle());
        widestRight = std::max(widestRight, -right.HingeAngle());
    }
    ASSERT_GT(widestLeft, 10) << "the jolt threw the near door open";
    ASSERT_GT(widestRight, 10) << "and the far one as the slide stopped";
    Run(3);
    EXPECT_LT(left.HingeAngle(), 0.5f);
    EXPECT_GT(right.HingeAngle(), -0.5f);
}
