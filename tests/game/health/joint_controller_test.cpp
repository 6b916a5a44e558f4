// A bot's door: a hard hit close to it tears it off its hinge; the car's repair hangs it back on a fresh hinge that
// holds whatever comes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/health/joint_controller.h"
#include "game/softbody/skin/fast_node.h"
#include "support/engine_test.h"
#include "support/small_bot.h"

using engine::Vec3;

namespace {

/// A closed box of `size` about its centre.
std::shared_ptr<engine::Mesh> BoxMesh(Vec3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    // The three low bits of i pick the sign on x, y and z, so the eight rounds give the eight
    // corners. Corner 5 is binary 101: +x, -y, +z. The triangle list below relies on this
    // numbering.
    for (int i = 0; i < 8; ++i)
        mesh->positions.emplace_back((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                                     (i & 4 ? 0.5f : -0.5f) * size.z);
    mesh->subMeshes = {
        {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3}};
    mesh->MarkChanged();
    return mesh;
}

/// A kinematic bot with a door on its left side, hinged at its front edge, and nodes along the door.
class JointControllerTest : public testing_support::EngineTest {
protected:
    // The parts go in by dependency: the hinge needs carBody, and the JointController needs the
    // bot's dents, the hinge and the follower, so it is added last.
    void SetUp() override {
        EngineTest::SetUp();
        bot = testing_support::MakeSmallBot({{0, 0, 0}}, {5, 1, 0});
        // A kinematic body is not moved by forces, so the falling door cannot drag the root along
        // and doorAt stays a fixed place to compare with.
        carBody = &bot.root->Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetKinematic(true); });
        door = &engine::NewObject("door_FL", bot.root);
        door->SetLocalPosition(doorAt);
        for (float z : {-0.8f, 0.0f, 0.8f}) engine::NewObject("controlPoint", door).SetLocalPosition({0, 0, z});
        doorBody = &door->Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetMass(30); });
        // Starts disabled, so finding it enabled later proves that the tear switched it on. Its
        // 0.1 by 1 by 1.8 panel is the size the box collider is measured against further down.
        collider = &door->Add<engine::MeshCollider>([](engine::MeshCollider& c) {
            c.SetConvex(true);
            c.SetMesh(BoxMesh({0.1f, 1, 1.8f}));
            c.SetEnabled(false);
        });
        // The anchor at z 0.9 is half the 1.8 length, the door's front edge. The finite break
        // force and the spring left unset let the repair test tell its fresh hinge from this one.
        hinge = &door->Add<engine::HingeJoint>([&](engine::HingeJoint& h) {
            h.SetConnectedBody(carBody);
            h.SetAnchor({0, 0, 0.9f});
            h.SetAxis({0, 1, 0});
            h.SetUseLimits(true);
            h.SetLimits({.min = -60, .max = 0});
            h.SetBreakForce(5000);
        });
        follower = &door->Add<fastNode>([](fastNode& f) { f.mob = true; });
        joint = &door->Add<JointController>([&](JointController& j) {
            j._softDeformation = bot.dents;
            j._hingeJoint = hinge;
            j._fastNode = follower;
        });
        Frames(1, 1.0 / 60);
    }
    // Builds an impact measured from the front control point at z 0.8. The offset is added after
    // the transform, so it runs along world axes, and the point follows the door if it has moved.
    // The force vector has length `speed`, the number held against the limit of ten.
    DamageData Hit(Vec3 offsetFromDoorNode, float speed) const {
        const Vec3 at = door->TransformPoint({0, 0, 0.8f}) + offsetFromDoorNode;
        return DamageData{.DamagePoint = at, .DamageForce = {speed, 0, 0}, .Normal = {1, 0, 0}};
    }

    const Vec3 doorAt{-1.05f, 0, 0};
    testing_support::SmallBot bot;
    engine::RigidBody* carBody = nullptr;
    engine::Object* door = nullptr;
    engine::RigidBody* doorBody = nullptr;
    engine::MeshCollider* collider = nullptr;
    engine::HingeJoint* hinge = nullptr;
    fastNode* follower = nullptr;
    JointController* joint = nullptr;
};

}  // namespace

TEST_F(JointControllerTest, OnlyAnImpactFasterThanTenCloserThanHalfAMetreTearsThePartOff) {
    struct Case {
        const char* what;
        Vec3 offset;
        float speed;
        bool breaks;
    };
    // Both limits are exclusive: exactly 10 and exactly 0.5 leave the part on, 10.01 with 0.49
    // takes it off. The breaking case has to stay last, because the same joint serves all three
    // and nothing repairs it in between.
    const Case cases[] = {
        {"exactly 10 m/s, close", {0, 0.1f, 0}, 10, false},
        {"fast, but 0.5 m away", {0, 0.5f, 0}, 30, false},
        {"10.01 m/s, close", {0, 0.49f, 0}, 10.01f, true},
    };
    for (const Case& c : cases) {
        bot.dents->SetDamage(Hit(c.offset, c.speed));
        EXPECT_EQ(joint->Broken(), c.breaks) << c.what;
    }
    EXPECT_TRUE(collider->Enabled()) << "the loose part collides on its own";
    EXPECT_EQ(door->Parent(), nullptr);
    // The door has left the car's hierarchy already, but the hinge is looked for after the physics
    // has run. Free fall over these two frames, 1/30 s, is about 5 mm, hence the bound of 1 mm
    // below.
    Frames(2, 1.0 / 60);
    EXPECT_EQ(door->Get<engine::HingeJoint>(), nullptr) << "the hinge gave at the next step";
    EXPECT_GT(glm::distance(door->Position(), bot.root->TransformPoint(doorAt)), 0.001f) << "and the door falls";
}

TEST_F(JointControllerTest, TheRepairHangsThePartBackOnAFreshHingeThatDoesNotBreak) {
    const engine::Quat restTurn = door->LocalRotation();
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    // Half a second loose lets the door fall and pick up speed, so the pose and velocity checks
    // below have something to undo.
    Frames(30, 1.0 / 60);
    ASSERT_EQ(door->Get<engine::HingeJoint>(), nullptr);

    // No frame runs before the checks, so the whole repair has to be done by the time the call
    // returns.
    bot.dents->Repair(false);
    EXPECT_FALSE(joint->Broken());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(door->Parent(), bot.root);
    EXPECT_EQ(door->LocalPosition(), doorAt);
    EXPECT_EQ(door->LocalRotation(), restTurn);
    EXPECT_EQ(doorBody->Velocity(), Vec3(0));
    engine::HingeJoint* fresh = door->Get<engine::HingeJoint>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ConnectedBody(), carBody);
    EXPECT_TRUE(std::isinf(fresh->BreakForce()));
    EXPECT_TRUE(std::isinf(fresh->BreakTorque()));
    EXPECT_EQ(fresh->Limits().min, -60);
    EXPECT_EQ(fresh->Limits().max, 0);
    EXPECT_TRUE(fresh->UsesLimits());
    EXPECT_TRUE(fresh->UsesSpring());
    EXPECT_EQ(fresh->Spring().spring, 50);
    EXPECT_EQ(fresh->Spring().damper, 50);
    EXPECT_EQ(fresh->Axis(), Vec3(0, 1, 0));
    EXPECT_FALSE(fresh->EnableCollision());

    Frames(30, 1.0 / 60);
    EXPECT_EQ(door->Get<engine::HingeJoint>(), fresh) << "it holds";
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    EXPECT_TRUE(joint->Broken()) << "and the next hard hit tears it off again";
}

TEST_F(JointControllerTest, ASecondInitKeepsThePoseTakenFirst) {
    // SetUp has already left the controller with a pose, taken at doorAt. The door is moved before
    // the second Init, so a pose taken again would bring it back to x -3 instead of -1.05.
    door->SetLocalPosition({-3, 0, 0});
    joint->Init();
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    bot.dents->Repair(false);
    EXPECT_EQ(door->LocalPosition(), doorAt);
}

TEST_F(JointControllerTest, APartLyingOffTheCarForASecondTakesTheBoxRoundItsPanelAndARepairGivesItsShapeBack) {
    auto liesOnItsBox = [&] {
        const engine::BoxCollider* box = door->Get<engine::BoxCollider>();
        return box && box->Enabled() && !collider->Enabled();
    };
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    ASSERT_TRUE(joint->Broken());
    Frames(30, 1.0 / 60);
    EXPECT_FALSE(liesOnItsBox()) << "half a second off, it still meets things with its whole shape";
    EXPECT_TRUE(collider->Enabled());
    // 30 and 36 frames make 66, or 1.1 s, just past the one-second wait.
    Frames(36, 1.0 / 60);
    ASSERT_TRUE(liesOnItsBox()) << "a second off, it lies on the box round its panel";
    // This reference is read again after the repair, which works because the repair disables the
    // box and leaves the component in place.
    const engine::BoxCollider& box = *door->Get<engine::BoxCollider>();
    EXPECT_EQ(box.Size(), Vec3(0.1f, 1, 1.8f));
    EXPECT_EQ(box.Centre(), Vec3(0));
    bot.dents->Repair(false);
    EXPECT_FALSE(box.Enabled()) << "hung back, the box goes";
    EXPECT_FALSE(collider->Enabled()) << "and the latched part meets nothing of its own";

    // Hung back before its wait was out and torn off again: its second second off starts from the second tear.
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    Frames(30, 1.0 / 60);
    bot.dents->Repair(false);
    bot.dents->SetDamage(Hit({0, 0, 0}, 20));
    ASSERT_TRUE(joint->Broken());
    Frames(36, 1.0 / 60);
    EXPECT_FALSE(liesOnItsBox()) << "0.6 s after the second tear, though 1.1 s after the first";
    Frames(30, 1.0 / 60);
    EXPECT_TRUE(liesOnItsBox());
    EXPECT_EQ(door->GetAll<engine::BoxCollider>().size(), 1u) << "the box made at the first tear is used again";
}
