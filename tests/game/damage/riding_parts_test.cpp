// A car set moving at once, as a launch or a scenario start does it, takes the freed parts on its hinges along; left
// standing, they would have to be flung up to speed by their hinges in one step, and the hinges tear.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/riding_parts.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class RidingPartsTest : public testing_support::CarSceneTest {};

}  // namespace

TEST_F(RidingPartsTest, ACarSetMovingAtOnceTakesItsHingedPartsAlongOnlyWhenTheyAreCarried) {
    constexpr float kSpeed = 44;  ///< m/s, 160 km/h
    for (bool carried : {true, false}) {
        SetUp();
        Run(0.5);
        // Doors freed on their hinges by an earlier knock; the hood stays locked and rides on the car.
        std::vector<doorJoint*> parts = car->GetAllInChildren<doorJoint>();  // a torn one leaves the car's tree
        for (doorJoint* part : parts)
            if (part->kind != PartKind::hood) part->enableJoint();
        Run(0.05);
        RigidBody& body = *car->Get<RigidBody>();
        body.SetVelocity(car->Forward() * kSpeed);
        if (carried) CarryRidingParts(body);
        doorJoint& door = *Part("door_FL").Get<doorJoint>();
        if (carried) {
            EXPECT_NEAR(glm::length(door.rigid->Velocity()), kSpeed, 0.5f);
        }
        Run(0.1);
        int torn = 0;
        for (doorJoint* part : parts) torn += part->breaked ? 1 : 0;
        EXPECT_EQ(torn > 0, !carried) << (carried ? "carried" : "left standing");
    }
}
