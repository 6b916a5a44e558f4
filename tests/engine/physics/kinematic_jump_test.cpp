// A kinematic body that moves with velocity pushes at the speed of its moves; a jump marked as one pushes at none.

#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace {

using engine::Vec3;

class KinematicJumpTest : public physics_test::PhysicsTest {};

TEST_F(KinematicJumpTest, AMarkedJumpGivesTheBodyNoVelocityAndTheNextDriveDoes) {
    for (bool marked : {false, true}) {
        engine::Loop::Reset();
        PhysicsTest::SetUp();
        StaticBox({0, -0.5f, 0}, {100, 1, 100}, "ground");
        engine::Object& mover = engine::NewObject("mover");
        mover.SetPosition({0, 0.5f, -5000});
        mover.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({2, 1, 2}); });
        engine::RigidBody& body = mover.Add<engine::RigidBody>([](engine::RigidBody& b) {
            b.SetKinematic(true);
            b.SetMovesWithVelocity(true);
        });
        engine::RigidBody& crate = DynamicBox({0, 0.5f, 1.6f}, {1, 1, 1}, 10);
        Steps(5);
        mover.SetPosition({0, 0.5f, 0});  // 5 km in one step, touching the crate
        if (marked) body.SkipNextMoveVelocity();
        Steps(1);
        EXPECT_EQ(glm::length(body.Velocity()) < 1, marked) << "marked " << marked;
        if (marked) {
            EXPECT_LT(glm::length(crate.Velocity()), 3) << "the crate beside the landing is not thrown";
            mover.SetPosition({0, 0.5f, 0.2f});
            Steps(1);
            EXPECT_NEAR(body.Velocity().z, 0.2f / physics_test::kStep, 0.5f) << "the next move is a drive again";
        }
    }
}

}  // namespace
