// A bot's door carried shut on the car until a hit comes near it: latched it has no body or hinge in the world and
// rides with the car; a near hit gives both back at the car's own motion there, a hard close one tears it off too,
// and the car's repair latches it again, as does a moment shut and still after a hit.

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/car/latched_panel.h"
#include "game/health/joint_controller.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/skin/fast_node.h"
#include "support/engine_test.h"
#include "support/small_bot.h"

using engine::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;

/// A bot gliding along x without gravity, its left door hinged at the front edge, with nodes down the door.
class LatchedPanelTest : public testing_support::EngineTest {
protected:
    // Builds the door from the parts up: body, hinge, follower and joint controller are in place
    // before the latch that has to work with them. The car is set moving after one frame, once the
    // components have started.
    void SetUp() override {
        EngineTest::SetUp();
        // The bot's own node sits at the car's centre; the door gets three more below, at 0.8 m
        // spacing.
        bot = testing_support::MakeSmallBot({{0, 0, 0}}, {0, 5, 0});
        carBody = &bot.root->Add<engine::RigidBody>([](engine::RigidBody& b) {
            b.SetMass(1000);
            b.SetUseGravity(false);
        });
        door = &engine::NewObject("door_FL", bot.root);
        door->SetLocalPosition(doorAt);
        for (float z : {-0.8f, 0.0f, 0.8f}) engine::NewObject("controlPoint", door).SetLocalPosition({0, 0, z});
        doorBody = &door->Add<engine::RigidBody>([](engine::RigidBody& b) {
            b.SetMass(20);
            b.SetUseGravity(false);
        });
        hinge = &door->Add<engine::HingeJoint>([&](engine::HingeJoint& h) {
            h.SetConnectedBody(carBody);
            h.SetAnchor({0, 0, 0.9f});
            h.SetAxis({0, 1, 0});
            h.SetUseLimits(true);
            // Shut is 0 degrees, at the upper limit, so the door can swing one way, down to -60.
            h.SetLimits({.min = -60, .max = 0});
        });
        fastNode& follower = door->Add<fastNode>([](fastNode& f) { f.mob = true; });
        joint = &door->Add<JointController>([&](JointController& j) {
            j._softDeformation = bot.dents;
            j._hingeJoint = hinge;
            j._fastNode = follower;
        });
        latch = &door->Add<LatchedPanel>();
        Frames(1, kFrame);
        carBody->SetVelocity(carSpeed);
        // The slow turn makes the speed at the door differ from the car's own: 0.5 rad/s at 1.05 m
        // from the centre adds about 0.53 m/s.
        carBody->SetAngularVelocity({0, 0.5f, 0});
    }
    // A hit placed relative to the door's front node, at z 0.8. The point is worked out from the
    // door's present pose, so it is right for a car that has moved since the start.
    DamageData Hit(Vec3 offsetFromDoorNode, float speed) const {
        const Vec3 at = door->TransformPoint({0, 0, 0.8f}) + offsetFromDoorNode;
        return DamageData{.DamagePoint = at, .DamageForce = {speed, 0, 0}, .Normal = {1, 0, 0}};
    }

    const Vec3 doorAt{-1.05f, 0, 0};
    const Vec3 carSpeed{6, 0, 0};
    testing_support::SmallBot bot;
    engine::RigidBody* carBody = nullptr;
    engine::Object* door = nullptr;
    engine::RigidBody* doorBody = nullptr;
    engine::HingeJoint* hinge = nullptr;
    JointController* joint = nullptr;
    LatchedPanel* latch = nullptr;
};

}  // namespace

TEST_F(LatchedPanelTest, LatchedThePanelHasNoBodyOrHingeAndRidesWithTheCar) {
    EXPECT_TRUE(latch->Latched());
    EXPECT_FALSE(doorBody->Enabled());
    EXPECT_FALSE(hinge->Enabled());
    // 1000 kg of car and 20 kg of door.
    EXPECT_FLOAT_EQ(carBody->Mass(), 1020) << "the shut door weighs on the car";
    Frames(30, kFrame);
    // Half a second at 6 m/s is about 3 m.
    EXPECT_GT(bot.root->Position().x, 2.5f) << "the car has moved";
    EXPECT_LT(glm::distance(door->Position(), bot.root->TransformPoint(doorAt)), 1e-4f) << "and the door with it";
}

TEST_F(LatchedPanelTest, OnlyAHitWithinReachOfItsNodesFreesItAtTheCarsMotionThere) {
    // Straight above the front node, 1.6 m is also the shortest distance to the door's nodes: the
    // middle one is at the root of 1.6² + 0.8², about 1.79 m.
    bot.dents->SetDamage(Hit({0, 1.6f, 0}, 5));
    EXPECT_TRUE(latch->Latched()) << "1.6 m away";
    bot.dents->SetDamage(Hit({0, 1.4f, 0}, 5));
    EXPECT_FALSE(latch->Latched()) << "1.4 m away";
    EXPECT_FALSE(joint->Broken()) << "a slow hit only frees it";
    EXPECT_TRUE(doorBody->Enabled());
    EXPECT_FLOAT_EQ(carBody->Mass(), 1000) << "freed, the door weighs on its own body";
    EXPECT_TRUE(hinge->Enabled());
    // No frame has run since the hit, so the speeds can be compared exactly.
    EXPECT_EQ(doorBody->Velocity(), carBody->PointVelocity(door->Position()));
    EXPECT_EQ(doorBody->AngularVelocity(), carBody->AngularVelocity());
    Frames(30, kFrame);
    // Looser than the 0.1 mm of the latched door, since a hinge between two simulated bodies may
    // give a little.
    EXPECT_LT(glm::distance(door->Position(), bot.root->TransformPoint(doorAt)), 0.05f) << "its hinge holds it on";
}

TEST_F(LatchedPanelTest, AFreedPanelBackShutAndStillIsLatchedAgainAndOneSwingingOpenIsNot) {
    bot.dents->SetDamage(Hit({0, 1.4f, 0}, 5));
    ASSERT_FALSE(latch->Latched());
    Frames(18, kFrame);
    EXPECT_FALSE(latch->Latched()) << "0.3 s shut is not yet long enough";
    // 18 and 30 frames make 48, or 0.8 s since the hit.
    Frames(30, kFrame);
    EXPECT_TRUE(latch->Latched()) << "shut and still for more than half a second";
    EXPECT_FALSE(doorBody->Enabled());
    EXPECT_FALSE(hinge->Enabled());
    EXPECT_FLOAT_EQ(carBody->Mass(), 1020) << "its weight is back on the car";
    Frames(30, kFrame);
    EXPECT_LT(glm::distance(door->Position(), bot.root->TransformPoint(doorAt)), 0.05f) << "it rides on, shut";

    bot.dents->SetDamage(Hit({0, 1.4f, 0}, 5));
    ASSERT_FALSE(latch->Latched()) << "the next hit frees it again";
    // The spin is added to the car's own, because what opens the door is its turning relative to
    // the car; the negative sign leads towards the -60 degree limit.
    doorBody->SetAngularVelocity(carBody->AngularVelocity() + Vec3(0, -3, 0));  // swung open, with no spring to shut it
    // 1.5 s, well past the time after which a shut door was latched above, so time alone does not
    // latch it.
    Frames(90, kFrame);
    EXPECT_LT(hinge->Angle(), -10) << "it hangs open";
    EXPECT_FALSE(latch->Latched()) << "and stays on its hinge";
}

TEST_F(LatchedPanelTest, AHardCloseHitFreesItAndTearsItOffAndTheRepairLatchesItAgain) {
    // Right on the front node at speed 20, against 5 for the hits that merely free the door.
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    EXPECT_FALSE(latch->Latched());
    EXPECT_TRUE(joint->Broken());
    Frames(30, kFrame);
    EXPECT_EQ(door->Get<engine::HingeJoint>(), nullptr) << "the hinge gave";
    EXPECT_EQ(door->Parent(), nullptr) << "and it is loose";
    // The torn door is carried neither by the latch nor by the hinge, so the car is back to its
    // own 1000 kg.
    EXPECT_FLOAT_EQ(carBody->Mass(), 1000);

    // The repair is asked of the dents, not of the door, and has to reach both the joint
    // controller and the latch.
    bot.dents->Repair(false);
    EXPECT_TRUE(latch->Latched());
    EXPECT_FALSE(doorBody->Enabled());
    // Fetched anew, because the old hinge is gone from the door and the fixture's pointer to it
    // must not be used.
    engine::HingeJoint* fresh = door->Get<engine::HingeJoint>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->Enabled());
    EXPECT_EQ(door->Parent(), bot.root);
    EXPECT_EQ(door->LocalPosition(), doorAt);
    // Counting the door twice would give 1040.
    EXPECT_FLOAT_EQ(carBody->Mass(), 1020) << "its weight is back on the car, once";
}
