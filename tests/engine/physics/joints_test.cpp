#include <gtest/gtest.h>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

float brokenWith = -1;

class BreakListener : public Component {
    void OnJointBreak(float force) override { brokenWith = force; }
};

class JointsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        brokenWith = -1;
    }
    /// A 1 × 2 × 0.1 m door hinged to the world along its left edge, about the vertical axis.
    static HingeJoint& Door() {
        RigidBody& leaf = DynamicBox({0.5f, 1, 0}, {1, 2, 0.1f}, 20);
        leaf.Owner().Add<BreakListener>();
        return leaf.Owner().Add<HingeJoint>([](HingeJoint& hinge) {
            hinge.SetAnchor({-0.5f, 0, 0});
            hinge.SetAxis({0, 1, 0});
        });
    }
};

TEST_F(JointsTest, AHingeSwingsWithinLimitsThatChangeWhileItRuns) {
    Physics::SetGravity({0, 0, 0});
    HingeJoint& hinge = Door();
    hinge.SetUseLimits(true);
    hinge.SetLimits({-10, 60});
    RigidBody& leaf = *hinge.Owner().Get<RigidBody>();
    Steps(1);
    leaf.SetAngularVelocity({0, 12, 0});  // about its centre: on the hinge that leaves 3 rad/s
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        widest = std::max(widest, std::fabs(hinge.Angle()));
    }
    EXPECT_NEAR(widest, 60, 3);  // stopped at one limit (the sign follows the swing)
    float side = hinge.Angle() > 0 ? 1.0f : -1.0f;
    hinge.SetLimits({side < 0 ? -20.0f : 0.0f, side > 0 ? 20.0f : 0.0f});  // narrower on the side it rests against
    Steps(40);
    EXPECT_LE(std::fabs(hinge.Angle()), 22);
    Vec3 hingePoint = leaf.Owner().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::length(hingePoint - Vec3(0, 1, 0)), 0, 0.01f);  // it stayed on its hinge
}

TEST_F(JointsTest, AHingeSpringPullsTowardsItsTargetAndAMotorTurnsIt) {
    Physics::SetGravity({0, 0, 0});
    HingeJoint& hinge = Door();
    hinge.SetUseSpring(true);
    hinge.SetSpring({.spring = 400, .damper = 60, .targetPosition = 30});
    Steps(150);
    EXPECT_NEAR(hinge.Angle(), 30, 2);
    hinge.SetUseSpring(false);
    hinge.SetUseMotor(true);
    hinge.SetMotor({.targetVelocity = 90, .force = 1000});
    Steps(25);
    RigidBody& leaf = *hinge.Owner().Get<RigidBody>();
    EXPECT_NEAR(std::fabs(leaf.AngularVelocity().y), 90 * 3.14159f / 180, 0.05f);
}

TEST_F(JointsTest, AHingePushedPastItsBreakForceIsRemovedAndCallsBack) {
    HingeJoint& hinge = Door();
    hinge.SetBreakForce(500);
    RigidBody& leaf = *hinge.Owner().Get<RigidBody>();
    Steps(5);
    EXPECT_LT(brokenWith, 0);  // holding its own weight (196 N) is fine
    leaf.AddForce({0, 0, 200}, ForceMode::Impulse);
    Steps(2);
    EXPECT_GE(brokenWith, 500);
    EXPECT_EQ(leaf.Owner().Get<HingeJoint>(), nullptr);
    Steps(25);
    EXPECT_LT(leaf.Velocity().y, -3);  // free: it falls
}

TEST_F(JointsTest, StiffSpringNetsStayStableAndHoldTheirShape) {
    // A hanging chain of light nodes on springs of stiffness 100000 without damping, as a bumper's net has.
    Object& anchor = NewObject("anchor");
    anchor.SetPosition({0, 2, 0});
    RigidBody* previous = &anchor.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    std::vector<RigidBody*> nodes;
    constexpr int kNodeLayer = 14;
    for (int i = 1; i <= 12; ++i) {
        RigidBody& node = DynamicSphere({0.2f * i, 2, 0}, 0.1f, 0.2f);
        node.SetConstraints(FreezeRotation);  // the stiffness along the links is what is tested
        node.Owner().SetLayer(kNodeLayer);
        node.Owner().Add<SpringJoint>([&](SpringJoint& spring) {
            spring.SetConnectedBody(previous);
            spring.spring = 100000;
            spring.damper = 0;
            spring.tolerance = 0;
        });
        nodes.push_back(&node);
        previous = &node;
    }
    Physics::SetLayersCollide(kNodeLayer, kNodeLayer, false);
    Steps(250);
    for (size_t i = 0; i < nodes.size(); ++i) {
        Vec3 p = nodes[i]->Owner().Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
        EXPECT_LT(glm::length(nodes[i]->Velocity()), 20) << i;
    }
    // Stiff links barely stretch: the chain swings, but every link stays 0.2 m long.
    Vec3 previousPosition(0, 2, 0);
    for (RigidBody* node : nodes) {
        EXPECT_NEAR(glm::length(node->Owner().Position() - previousPosition), 0.2f, 0.01f);
        previousPosition = node->Owner().Position();
    }
}

TEST_F(JointsTest, AStretchedSpringBetweenHeldBodiesPullsOnlyOnceOneIsLetGoAndBreaksAtALoweredLimit) {
    // As a frozen bumper net: both ends kinematic, the spring stretched to twice its rest length.
    Object& anchor = NewObject("anchor");
    anchor.SetPosition({0, 2, 0});
    RigidBody& held = anchor.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    RigidBody& node = DynamicSphere({0.4f, 2, 0}, 0.1f, 0.2f);
    node.SetKinematic(true);
    node.SetUseGravity(false);
    SpringJoint& spring = node.Owner().Add<SpringJoint>([&](SpringJoint& made) {
        made.SetConnectedBody(&held);
        made.SetConnectedAnchor(Vec3(0));  // the held body's own origin, 0.4 m away
        made.spring = 1000;
        made.damper = 0;
        made.tolerance = 0;
        made.minDistance = made.maxDistance = 0.2f;
    });
    Steps(10);
    EXPECT_EQ(node.Owner().Position().x, 0.4f) << "held, it stays";
    EXPECT_EQ(glm::length(spring.CurrentForce()), 0);

    node.SetKinematic(false);
    Steps(10);
    EXPECT_LT(node.Owner().Position().x, 0.39f) << "let go, the spring draws it in";
    const float pulling = glm::length(spring.CurrentForce());
    EXPECT_GT(pulling, 0);

    node.SetKinematic(true);  // held again, with the force of its last pull
    Steps(2);
    ASSERT_NE(node.Owner().Get<SpringJoint>(), nullptr);
    spring.SetBreakForce(pulling / 4);
    Steps(2);
    EXPECT_EQ(node.Owner().Get<SpringJoint>(), nullptr) << "a limit lowered below that force breaks it";
}

TEST_F(JointsTest, AConfigurableJointLocksAndFreesAxes) {
    struct Case {
        JointMotion y;
        bool falls;
    };
    for (Case c : {Case{JointMotion::Locked, false}, Case{JointMotion::Free, true}}) {
        RigidBody& body = DynamicBox({0, 3, 0}, {0.5f, 0.5f, 0.5f});
        body.Owner().Add<ConfigurableJoint>([&](ConfigurableJoint& joint) {
            joint.xMotion = joint.zMotion = JointMotion::Locked;
            joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = JointMotion::Locked;
            joint.yMotion = c.y;
        });
        body.AddForce({2, 0, 1}, ForceMode::VelocityChange);
        Steps(25);
        EXPECT_NEAR(body.Owner().Position().x, 0, 0.01f);
        EXPECT_EQ(body.Owner().Position().y < 2.5f, c.falls);
        Destroy(body.Owner());
        Steps(1);
    }
}

}  // namespace

namespace {

TEST_F(JointsTest, ADentedHullFollowsItsMeshWithoutDisturbingTheJointsOfItsBody) {
    Physics::SetGravity({0, 0, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-0.5f, -1, -0.05f}, {0.5f, -1, -0.05f}, {-0.5f, 1, -0.05f}, {0.5f, 1, -0.05f},
                       {-0.5f, -1, 0.05f},  {0.5f, -1, 0.05f},  {-0.5f, 1, 0.05f},  {0.5f, 1, 0.05f}};
    mesh->subMeshes = {{0, 1, 2}};
    HingeJoint& hinge = Door();
    Object& leaf = hinge.Owner();
    Destroy(*leaf.Get<BoxCollider>());
    MeshCollider& hull = leaf.Add<MeshCollider>([&](MeshCollider& c) {
        c.SetConvex(true);
        c.SetMesh(mesh);
    });
    Steps(1);
    leaf.Get<RigidBody>()->SetAngularVelocity({0, 6, 0});
    Steps(10);
    float angle = hinge.Angle();
    ASSERT_GT(std::fabs(angle), 5);
    for (Vec3& p : mesh->positions) p.z *= 4;  // dented outwards
    hull.SetConvex(false);                     // the way game code asks for a rebuild from the current vertices
    hull.SetConvex(true);
    Vec3 low, high;
    hull.WorldBounds(low, high);
    EXPECT_NEAR(std::fabs(hinge.Angle() - angle), 0, 1e-3f);  // the hinge was not rebuilt at the new pose
    EXPECT_GT(glm::length(high - low), 2.3f);
    RaycastHit hit;
    Vec3 front = leaf.TransformPoint({0, 0, 0.19f});
    EXPECT_TRUE(hull.Raycast(front + leaf.Forward() * 2.0f, -leaf.Forward(), hit, 5));
    EXPECT_NEAR(glm::length(hit.point - leaf.TransformPoint({0, 0, 0.2f})), 0, 0.02f);
}

}  // namespace

namespace {

TEST_F(JointsTest, AHingeKeepsItsRestAngleWhenItsBodyIsRebuilt) {
    Physics::SetGravity({0, 0, 0});
    HingeJoint& hinge = Door();
    hinge.SetUseLimits(true);
    hinge.SetLimits({-80, 80});
    Steps(1);
    hinge.Owner().Get<RigidBody>()->SetAngularVelocity({0, 6, 0});
    Steps(10);
    float angle = hinge.Angle();
    ASSERT_GT(std::fabs(angle), 5);
    BoxCollider& box = *hinge.Owner().Get<BoxCollider>();
    box.SetTrigger(true);  // the hood's collider does this after an impact: its body is rebuilt
    box.SetTrigger(false);
    EXPECT_NEAR(hinge.Angle(), angle, 0.01f);
}

}  // namespace

namespace {

/// Two balls of 0.1 m radius overlapping by 0.08 m, joined by a spring that pulls on nothing (as two nodes of a loose
/// net at rest), and a loose third ball overlapping the second: how far apart the joined pair stands after a while.
struct JoinedPair {
    RigidBody& near;
    RigidBody& far;
    SpringJoint& spring;
    float Apart() const { return glm::distance(near.Owner().Position(), far.Owner().Position()); }
};

JoinedPair JoinOverlappingBalls(RigidBody& near, RigidBody& far) {
    SpringJoint& spring = near.Owner().Add<SpringJoint>([&](SpringJoint& made) {
        made.SetConnectedBody(&far);
        made.spring = 0;
        made.damper = 0;
    });
    return {near, far, spring};
}

constexpr float kBallRadius = 0.1f, kBallsApart = 0.12f;
constexpr float kPushedOff = kBallsApart + 0.03f;  ///< metres: two balls that meet are at least this far apart soon

TEST_F(JointsTest, TheBodiesASpringJoinsCollideOnlyWhenItSaysSoAndAgainOnceItIsGone) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        bool collide;
        bool joinedAfterTouching;  ///< the pair met and was pushing apart before the spring came
        bool pushedApart;
    };
    for (Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, true}}) {
        RigidBody& a = DynamicSphere({0, 1, 0}, kBallRadius);
        RigidBody& b = DynamicSphere({kBallsApart, 1, 0}, kBallRadius);
        RigidBody& loose = DynamicSphere({kBallsApart, 1, kBallsApart}, kBallRadius);
        if (c.joinedAfterTouching) {
            Steps(1);
            a.SetVelocity(Vec3(0));
            b.SetVelocity(Vec3(0));
            a.Owner().SetPosition({0, 1, 0});
            b.Owner().SetPosition({kBallsApart, 1, 0});
        }
        JoinedPair pair = JoinOverlappingBalls(a, b);
        pair.spring.SetEnableCollision(c.collide);
        Steps(10);
        EXPECT_GT(glm::distance(loose.Owner().Position(), b.Owner().Position()), kPushedOff)
            << "the ball the spring does not join is pushed off";
        // Only along x: the loose ball pushes b off towards -z, which leaves their distance along x as it was.
        float apartAlongX = b.Owner().Position().x - a.Owner().Position().x;
        EXPECT_EQ(apartAlongX > kPushedOff, c.pushedApart)
            << "collide " << c.collide << ", joined after touching " << c.joinedAfterTouching << ": " << apartAlongX;
        for (RigidBody* body : {&a, &b, &loose}) Destroy(body->Owner());
        Steps(1);
    }
}

TEST_F(JointsTest, TwoBodiesMeetAgainWhenTheSpringThatJoinedThemGoesEvenIfNeitherMoves) {
    Physics::SetGravity({0, 0, 0});
    JoinedPair pair =
        JoinOverlappingBalls(DynamicSphere({0, 1, 0}, kBallRadius), DynamicSphere({kBallsApart, 1, 0}, kBallRadius));
    Steps(10);
    EXPECT_FLOAT_EQ(pair.Apart(), kBallsApart) << "joined, they let each other be";
    Destroy(pair.spring);
    Steps(10);
    EXPECT_GT(pair.Apart(), kPushedOff) << "the spring gone, they push each other off";
}

TEST_F(JointsTest, ABodyRebuiltUnderASpringStillLetsTheBodyItIsJoinedToBe) {
    Physics::SetGravity({0, 0, 0});
    JoinedPair pair =
        JoinOverlappingBalls(DynamicSphere({0, 1, 0}, kBallRadius), DynamicSphere({kBallsApart, 1, 0}, kBallRadius));
    Steps(2);
    // A collider switched off and on rebuilds the body, as a frozen net's spheres leaving and coming back do; the
    // body made anew must not inherit a stale note of the old one.
    for (int i = 0; i < 3; ++i) {
        SphereCollider& sphere = *pair.far.Owner().Get<SphereCollider>();
        sphere.SetEnabled(false);
        Steps(1);
        sphere.SetEnabled(true);
        Steps(1);
    }
    Steps(8);
    EXPECT_FLOAT_EQ(pair.Apart(), kBallsApart);
    RigidBody& other = DynamicSphere({0, 1, kBallsApart}, kBallRadius);
    Steps(10);
    EXPECT_GT(glm::distance(other.Owner().Position(), pair.near.Owner().Position()), kPushedOff)
        << "a new body meets the joined one";
}

}  // namespace
