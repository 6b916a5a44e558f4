/*
 * Builds small worlds of boxes, spheres and hulls, acts on their bodies, advances time with Steps
 * and checks what the bodies then report: position, velocity, sleep, and where rays meet their
 * colliders. A step lasts 0.02 s, so 25 steps are half a second and 150 are three. Writes made
 * between two Steps calls are what the next step works from, so the order of writes, steps and
 * reads is part of what is tested. Gravity is set through Physics for the whole world rather than
 * per body, and tests in which only pushes should change a velocity set it to zero first.
 * Tolerances are centimetres for bodies settling on contacts and far tighter where the result
 * follows from arithmetic.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Adds nothing to PhysicsTest except a suite name of its own, and the unnamed namespace keeps that
// name local to this source.
class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, ABoxFallsOntoTheGroundAndRestsThere) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20});
    RigidBody& crate = DynamicBox({0, 3, 0}, {1, 1, 1});
    Steps(25);  // 0.5 s: free fall covers 1.2 m
    // The tolerance leaves room for stepping: an integrator that updates velocity before position
    // would fall 9.81 * 0.02² * (25 * 26 / 2) = 1.275 m, against 1.226 m from the formula.
    EXPECT_NEAR(crate.Owner().Position().y, 3 - 0.5f * 9.81f * 0.25f, 0.1f);
    Steps(150);
    // The ground's top is at -0.5 + 0.5 = 0, so a 1 m crate rests with its centre at 0.5.
    EXPECT_NEAR(crate.Owner().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(crate.Velocity()), 0.05f);
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float mass;
        Vec3 value;
        Vec3 expectedAfterOneStep;  ///< m/s
    };
    // The same value of 10 on a mass of 2 tells the modes apart: Force gives 0.1 m/s, Acceleration
    // 0.2, Impulse 5 and VelocityChange 10. Mass divides only the first and third, and the step
    // length scales only the first two.
    const Case cases[] = {
        {ForceMode::Force, 2, {10, 0, 0}, {10 / 2.0f * kStep, 0, 0}},
        {ForceMode::Acceleration, 2, {10, 0, 0}, {10 * kStep, 0, 0}},
        {ForceMode::Impulse, 2, {10, 0, 0}, {5, 0, 0}},
        {ForceMode::VelocityChange, 2, {10, 0, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f, c.mass);
        body.AddForce(c.value, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expectedAfterOneStep.x, 1e-3f) << static_cast<int>(c.mode);
        Steps(1);  // forces were cleared after the step: the velocity holds
        EXPECT_NEAR(body.Velocity().x, c.expectedAfterOneStep.x, 1e-3f) << static_cast<int>(c.mode);
        // The next case puts its sphere at this same point, so the old one has to be gone before
        // then or the two would overlap and push each other apart.
        Destroy(body.Owner());
        Steps(1);
    }
}

TEST_F(RigidBodyTest, VelocityChangesActAtOnceAndForcesAddUpUntilTheStep) {
    Physics::SetGravity({0, 0, 0});
    RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f, 1);
    body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.Velocity().z, 3, 1e-5f);
    // No mode is given, and the result is that of a force: two of 50 N on 1 kg over 0.02 s make 2
    // m/s. The zero read before the step shows they are held until then, unlike the velocity
    // change above.
    body.AddForce({0, 50, 0});
    body.AddForce({0, 50, 0});
    EXPECT_NEAR(body.Velocity().y, 0, 1e-6f);
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, 100 * kStep, 1e-4f);
}

TEST_F(RigidBodyTest, AForceOffTheCentreTurnsTheBodyAndPointVelocityShowsIt) {
    Physics::SetGravity({0, 0, 0});
    // For a solid box the inertia about x is m(h² + d²)/12, here 6 * (4 + 4) / 12 = 4, and a cube
    // has the same about each axis.
    RigidBody& body = DynamicBox({0, 0, 0}, {2, 2, 2}, 6);  // inertia of a 2 m cube of 6 kg: 4 kg·m²
    EXPECT_NEAR(body.Inertia().x, 4, 1e-3f);
    body.AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    // Impulse 10 along z at 1 m along x: spin (0, -10/4... about y) and linear 10/6.
    EXPECT_NEAR(body.Velocity().z, 10 / 6.0f, 1e-4f);
    // The torque impulse is the cross product of arm and impulse, (1, 0, 0) x (0, 0, 10) = (0,
    // -10, 0), so the spin is -2.5 rad/s about y. Only its size is compared here.
    EXPECT_NEAR(std::fabs(body.AngularVelocity().y), 10 / 4.0f, 1e-3f);
    Vec3 edge = body.PointVelocity({1, 0, 0});
    // The spin adds (0, -2.5, 0) x (1, 0, 0) = (0, 0, 2.5) to the linear 1.67, so the struck point
    // moves at about 4.17 m/s along z.
    Vec3 expected = body.Velocity() + glm::cross(body.AngularVelocity(), Vec3(1, 0, 0));
    EXPECT_NEAR(glm::length(edge - expected), 0, 1e-4f);
}

TEST_F(RigidBodyTest, NonFiniteValuesAreRefusedAndHarmNothing) {
    Physics::SetGravity({0, 0, 0});
    RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f, 1);
    RigidBody& other = DynamicSphere({5, 0, 0}, 0.5f, 1);
    body.SetVelocity({1, 0, 0});
    // One error for each of the six non-finite writes below: five on the body and one on its
    // object's position. Adding or removing such a write means changing this count.
    testing_support::ExpectErrors(6);
    body.AddForce({NAN, 0, 0});
    body.AddForceAtPosition({1, 0, 0}, {0, INFINITY, 0});
    body.SetVelocity({0, NAN, 0});
    body.SetMass(NAN);
    body.SetAngularVelocity({INFINITY, 0, 0});
    Steps(2);
    body.Owner().SetPosition({NAN, 0, 0});
    Steps(3);
    // The velocity set before the bad writes must survive them all, and with no gravity nothing
    // else alters it.
    EXPECT_NEAR(body.Velocity().x, 1, 1e-5f);
    EXPECT_EQ(body.Mass(), 1);
    EXPECT_TRUE(std::isfinite(body.Owner().Position().x));
    // Compared exactly, because a neighbour that nothing touches should not move even by rounding.
    EXPECT_EQ(other.Owner().Position(), Vec3(5, 0, 0));
}

TEST_F(RigidBodyTest, AStateThatAStepLeavesNonFiniteIsPutBackAtRestAndToldOnce) {
    // A force that is finite but absurd (an astronomical penetration's push) takes a light body's velocity past the
    // largest float, and its pose with it.
    StaticBox({0, -0.5f, 0}, {20, 1, 20});
    RigidBody& crate = DynamicBox({0, 0.5f, 0}, {1, 1, 1}, 0.01f);
    RigidBody& other = DynamicSphere({3, 0.5f, 0}, 0.5f, 1);
    Steps(5);
    const Vec3 before = crate.Owner().Position();
    for (int step = 0; step < 20; ++step) {
        // Each component is below the largest float, about 3.4e38, so the force itself is finite.
        // Over one step on 0.01 kg it becomes 3e38 * 0.02 / 0.01 = 6e38, which overflows to
        // infinity. Repeating it for 20 steps gives a warning at every step the chance to show up
        // in the count below.
        crate.AddForce({3e38f, 3e38f, 0});
        Steps(1);
    }
    EXPECT_NEAR(glm::length(crate.Owner().Position() - before), 0, 1e-3f) << "put back where it last was";
    EXPECT_EQ(crate.Velocity(), Vec3(0)) << "at rest";
    for (RigidBody* body : {&crate, &other}) {
        // Adding the components tests all three at once, since an infinity or NaN in one of them
        // leaves the sum non-finite.
        EXPECT_TRUE(std::isfinite(body->Owner().Position().x + body->Owner().Position().y + body->Owner().Position().z))
            << body->Owner().name;
        EXPECT_TRUE(std::isfinite(body->Velocity().x + body->Velocity().y + body->Velocity().z)) << body->Owner().name;
        EXPECT_TRUE(std::isfinite(body->AngularVelocity().x + body->AngularVelocity().y + body->AngularVelocity().z));
    }
    const std::vector<std::string>& warnings = testing_support::WarningLines();
    int told = 0;
    for (const std::string& line : warnings) told += line.find("went non-finite") != std::string::npos;
    EXPECT_GE(told, 1);
    EXPECT_LE(told, 2) << "once for each body, not at every step";
}

TEST_F(RigidBodyTest, WritingATransformMovesItsBodyAndMovingARootCarriesNestedBodies) {
    Physics::SetGravity({0, 0, 0});
    Object& car = NewObject("car");
    car.Add<BoxCollider>();
    RigidBody& carBody = car.Add<RigidBody>();
    Object& door = NewObject("door", &car);
    door.SetLocalPosition({1, 0, 0});
    door.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({0.1f, 1, 1}); });
    RigidBody& doorBody = door.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Steps(1);
    // Only the car is written. The door's local offset of 1 must carry its own body to x = 11,
    // although that body is kinematic and separate from the car's.
    car.SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(carBody.WorldCentreOfMass().x, 10, 1e-4f);
    EXPECT_NEAR(doorBody.WorldCentreOfMass().x, 11, 1e-4f);
    RaycastHit hit;
    // The door's box is 0.1 wide and spans x from 10.95 to 11.05, so this ray finds it only if the
    // collider moved along with the body.
    ASSERT_TRUE(Physics::Raycast({11, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), door.Get<BoxCollider>());
}

TEST_F(RigidBodyTest, AKinematicBodyMadeFarFromTheOriginReadsNoVelocity) {
    Object& beam = StaticBox({50, 3, 40}, {10, 0.4f, 0.4f}, "beam");
    RigidBody& body = beam.Add<RigidBody>([](RigidBody& made) { made.SetKinematic(true); });
    for (int step = 0; step < 3; ++step) {
        Steps(1);
        // If the speed were taken from a pose that began at the origin, the first step would read
        // 50 / 0.02 = 2500 m/s along x. Zero is therefore demanded exactly and from the first step
        // on.
        EXPECT_EQ(body.Velocity(), Vec3(0)) << step;
    }
}

TEST_F(RigidBodyTest, AStillKinematicBodySleepsWithinStepsAndAMovedOneIsMetWhereItNowIs) {
    Object& deck = StaticBox({0, -0.5f, 0}, {20, 1, 20}, "deck");
    RigidBody& body = deck.Add<RigidBody>([](RigidBody& made) { made.SetKinematic(true); });
    Steps(5);
    EXPECT_TRUE(body.IsSleeping()) << "a still one waits no two seconds";
    // Raises the deck's top from 0 to 0.1 while it sleeps. The ray and the crate below must both
    // meet the new height, so the crate rests at 0.1 + 0.5 = 0.6.
    deck.SetPosition({0, -0.4f, 0});
    Steps(5);
    EXPECT_TRUE(body.IsSleeping());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
    RigidBody& crate = DynamicBox({0, 2, 0}, {1, 1, 1});
    Steps(150);
    EXPECT_NEAR(crate.Owner().Position().y, 0.6f, 0.02f);
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

TEST_F(RigidBodyTest, ACrateBesideABodyThatKeepsMovingSleepsUntilItIsStruck) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground");
    RigidBody& crate = DynamicBox({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    // Turned a quarter, its corner past the crate's in both x and z, so that their boxes overlap; its nearest edge
    // stands 0.17 m clear of the crate's corner.
    RigidBody& other = DynamicBox({0.55f, 0.25f, 0.55f}, {0.5f, 0.5f, 0.5f});
    // Half the diagonal of a 0.5 m square is 0.354, so the turned box's bounds begin at 0.55 -
    // 0.354 = 0.196 in x and z, inside the crate's edge at 0.25. The pair has overlapping bounds
    // but no contact.
    other.Owner().SetEulerAngles({0, 45, 0});
    for (int step = 0; step < 150; ++step) {
        other.WakeUp();  // kept awake, as a car idling beside a panel that fell off it
        Steps(1);
    }
    EXPECT_TRUE(crate.IsSleeping()) << "what only stands near a moving body sleeps";
    EXPECT_FALSE(other.IsSleeping());
    const Vec3 resting = crate.Owner().Position();
    // This is about 2.8 m/s straight at the crate's corner, enough to close the 0.17 m gap in a
    // few of the 15 steps.
    other.SetVelocity({-2, 0, -2});
    Steps(15);
    EXPECT_FALSE(crate.IsSleeping());
    EXPECT_GT(glm::length(crate.Owner().Position() - resting), 0.05f) << "struck, it wakes and is shoved";
}

TEST_F(RigidBodyTest, AmongSleepingKinematicBodiesTheWokenOnesAreMetWhereTheyAreAndSleepAgain) {
    StaticBox({0, -0.5f, 0}, {40, 1, 40}, "ground");
    std::vector<RigidBody*> posts;
    for (int i = 0; i < 12; ++i) {
        // The posts stand 2 m apart at x = -11, -9 and so on up to 11, each with its foot on the
        // ground.
        Object& post = StaticBox({i * 2.0f - 11, 1, 5}, {0.3f, 2, 0.3f}, "post");
        posts.push_back(&post.Add<RigidBody>([](RigidBody& made) { made.SetKinematic(true); }));
    }
    Steps(5);
    for (RigidBody* post : posts) ASSERT_TRUE(post->IsSleeping());

    // A sleeping post moved step after step shoves a crate ahead of it, and sleeps again once left alone.
    float crateStart = posts[6]->Owner().Position().x + 0.66f;
    RigidBody& crate = DynamicBox({crateStart, 0.5f, 5}, {1, 1, 1});
    constexpr float kPush = 2;  // m/s: a metre in the 25 steps
    for (int step = 0; step < 25; ++step) {
        Object& pusher = posts[6]->Owner();
        // Moves the post 2 * 0.02 = 0.04 m before each step, so that every step finds it changed
        // and it must not fall asleep in between.
        pusher.SetPosition(pusher.Position() + Vec3(kPush * kStep, 0, 0));
        Steps(1);
        EXPECT_FALSE(posts[6]->IsSleeping()) << step;
    }
    EXPECT_GT(crate.Owner().Position().x - crateStart, 0.7f);
    Steps(3);
    EXPECT_TRUE(posts[6]->IsSleeping()) << "left where it is, it sleeps again";

    // Posts going, sleeping or just woken, leave the others as they were; one let go falls; one moved once is met
    // where it now is and sleeps again.
    posts[2]->Owner().SetPosition(posts[2]->Owner().Position() + Vec3(0, 0, 0.1f));
    // The vector keeps its pointers to the two destroyed bodies, so entries 2 and 3 must not be
    // read from here on.
    Destroy(posts[2]->Owner());
    Destroy(posts[3]->Owner());
    posts[9]->Owner().SetPosition(posts[9]->Owner().Position() + Vec3(0, 2, 0));
    // Lifted to y = 3 and then made dynamic, the post has 2 m to fall, about 0.64 s, well within
    // the 64 steps that remain.
    posts[9]->SetKinematic(false);
    Steps(3);
    Object& nudged = posts[4]->Owner();
    nudged.SetPosition(nudged.Position() + Vec3(0, 0, 0.5f));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(nudged.Position() + Vec3(0, 0, -2), {0, 0, 1}, hit));
    // The nudged post's centre is at z = 5.5 and it is 0.3 deep, so a ray along +z meets its near
    // face at 5.35.
    EXPECT_NEAR(hit.point.z, 5.5f - 0.15f, 1e-4f);
    Steps(60);
    EXPECT_TRUE(posts[4]->IsSleeping());
    EXPECT_LT(posts[9]->Owner().Position().y, 1.3f) << "the post let go fell back to the ground";
    // Its neighbour, post 9, was lifted and let go. This one was never touched and must not have
    // dropped with it.
    EXPECT_NEAR(posts[10]->Owner().Position().y, 1, 1e-6f);
}

TEST_F(RigidBodyTest, AKinematicBodyWithNothingSolidFollowsItsObjectAndStartsFromThereWhenLetGoOrGivenAShape) {
    StaticBox({0, -0.5f, 0}, {40, 1, 40}, "ground");
    // Makes a kinematic body whose object has no collider, so its pose can come only from the
    // object.
    auto bare = [](const char* name) -> RigidBody& {
        Object& object = NewObject(name);
        return object.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    };
    RigidBody& cap = bare("cap");
    RigidBody& later = bare("later");
    for (int step = 1; step <= 20; ++step) {
        cap.Owner().SetPosition({step * 0.5f, 3, 0});
        later.Owner().SetPosition({-step * 0.5f, 0.5f, 4});
        Steps(1);
    }
    // The last write left cap at x = 10, having moved 0.5 m a step, or 25 m/s. Had it kept that
    // speed when let go, three steps would take it 1.5 m further, so the check on x also shows
    // that it starts without it.
    cap.SetKinematic(false);
    // The last write left this one at (-10, 0.5, 4). A 1 m box there stands on the ground with its
    // top at y = 1, which is what the ray has to meet.
    later.Owner().Add<BoxCollider>([](BoxCollider& box) { box.SetSize(Vec3(1)); });
    Steps(3);
    EXPECT_NEAR(cap.Owner().Position().x, 10, 1e-4f) << "let go where it was last put";
    EXPECT_LT(cap.Owner().Position().y, 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 5, 4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Owner().name, "later") << "given a shape, met where it now stands";
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
}

TEST_F(RigidBodyTest, ABodyMadeLaterAndAKinematicBodyLetGoBothFallAndRest) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20});
    Object& crate = StaticBox({0, 3, 0}, {1, 1, 1}, "crate");
    RigidBody& held = crate.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Steps(5);
    // Made after the world has already run, while the other crate is still held, so one body joins
    // late and the other changes kind. Both then have 2.5 m to fall.
    RigidBody& late = DynamicBox({4, 3, 0}, {1, 1, 1});
    Steps(5);
    held.SetKinematic(false);
    Steps(150);
    for (RigidBody* body : {&held, &late}) {
        EXPECT_NEAR(body->Owner().Position().y, 0.5f, 0.02f) << body->Owner().name;
        EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    }
}

TEST_F(RigidBodyTest, ConstraintsFreezeAxes) {
    RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f, 1);
    // Gravity stays on, so the frozen y axis has to hold against the body's weight as well as the
    // upward push.
    body.SetConstraints(FreezePositionY | FreezeRotation);
    body.AddForce({1, 1, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(body.Owner().Position().y, 0, 1e-5f);
    // The free axis must be unhindered: 1 m/s for 10 steps of 0.02 s covers 0.2 m.
    EXPECT_GT(body.Owner().Position().x, 0.15f);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0, 1e-5f);
}

TEST_F(RigidBodyTest, MaximumAngularSpeedClampsSpin) {
    Physics::SetGravity({0, 0, 0});
    RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f, 1);
    body.SetMaxAngularSpeed(7);
    // Asks for 100 rad/s at once, far above the limit of 7, so the speed read after the step has
    // to be the limit itself.
    body.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 7, 1e-3f);
}

}  // namespace

namespace {

constexpr float kBallRadius = 0.5f;  ///< m

/// A ball of many points, whose simplified hull keeps only its corners.
std::shared_ptr<Mesh> BallOfPoints() {
    auto ball = std::make_shared<Mesh>();
    constexpr int kRings = 24, kSegments = 32;
    // Rings include both ends so that the poles, and with them the lowest point at y = -0.5, are
    // present. Segments stop short of a full turn, which would repeat the first angle. At a pole
    // the 32 points of the ring practically coincide, so the hull builder also has to cope with
    // duplicates.
    for (int ring = 0; ring <= kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            float up = glm::pi<float>() * ring / kRings, around = glm::two_pi<float>() * segment / kSegments;
            ball->positions.push_back(
                kBallRadius * Vec3(std::sin(up) * std::cos(around), std::cos(up), std::sin(up) * std::sin(around)));
        }
    return ball;
}

}  // namespace

TEST_F(RigidBodyTest, ASimplifiedHullRestsWhereItsFullMeshWould) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground");
    // The simplified hull must still sit on the ball's lowest point.
    const std::shared_ptr<Mesh> ball = BallOfPoints();
    constexpr float kRadius = kBallRadius;
    std::vector<RigidBody*> bodies;
    for (bool simplified : {false, true}) {
        Object& object = NewObject(simplified ? "simplified" : "full");
        // The two balls fall 4 m apart, so neither can disturb the other's rest.
        object.SetPosition({simplified ? 2.0f : -2.0f, 2, 0});
        object.Add<MeshCollider>([&](MeshCollider& collider) {
            collider.SetConvex(true);
            collider.SetSimplifiedHull(simplified);
            collider.SetMesh(ball);
        });
        bodies.push_back(&object.Add<RigidBody>([](RigidBody& body) { body.SetMass(1); }));
    }
    Steps(150);
    for (RigidBody* body : bodies) {
        EXPECT_NEAR(body->Owner().Position().y, kRadius, 0.03f) << body->Owner().name;
        EXPECT_LT(glm::length(body->Velocity()), 0.05f) << body->Owner().name;
    }
}

TEST_F(RigidBodyTest, AHullSimplifiedInTheWorldIsTheHullOfOneMadeSimplified) {
    Physics::SetGravity({0, 0, 0});
    const std::shared_ptr<Mesh> ball = BallOfPoints();
    // Three still balls side by side: whole, simplified from the start, and whole until simplified after a step.
    std::vector<MeshCollider*> colliders;
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        Object& object = NewObject("ball");
        object.SetPosition({x, 0, 0});
        colliders.push_back(&object.Add<MeshCollider>([&](MeshCollider& collider) {
            collider.SetConvex(true);
            // Comparing floats exactly is sound here because x is one of the literals in the
            // loop's list.
            collider.SetSimplifiedHull(x == 0);
            collider.SetMesh(ball);
        }));
        object.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    }
    Steps(1);
    // The switch comes after a step, so the hull already in the world has to be replaced. The step
    // that follows lets the change take effect before any ray is cast.
    colliders[2]->SetSimplifiedHull(true);
    Steps(1);
    // Rays from above at each ball from the same spots around its top: a hull's faces lie where its points allow.
    auto depthBelowTop = [](float x, Vec2 offset) {
        RaycastHit hit;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // lambda that returns a float.
        EXPECT_TRUE(Physics::Raycast({x + offset.x, 2, offset.y}, {0, -1, 0}, hit));
        return hit.distance;
    };
    int differFromWhole = 0;
    for (int i = 0; i < 24; ++i) {
        // Directions go round in 15 degree turns while the reach cycles through 0.05, 0.17, 0.28
        // and 0.4 m, all inside the 0.5 m radius, so the rays sample slopes as well as the top.
        float angle = glm::two_pi<float>() * i / 24, reach = 0.05f + 0.35f * (i % 4) / 3;
        Vec2 offset{reach * std::cos(angle), reach * std::sin(angle)};
        float whole = depthBelowTop(-3, offset), simplified = depthBelowTop(0, offset),
              simplifiedLater = depthBelowTop(3, offset);
        EXPECT_NEAR(simplifiedLater, simplified, 1e-4f) << "ray " << i;  // the same faces, met 3 m apart
        // Counts the rays on which the two hulls differ by more than a millimetre. Without the
        // check on this count, the comparison above would also pass if simplifying did nothing at
        // all.
        differFromWhole += std::abs(whole - simplified) > 1e-3f;
    }
    EXPECT_GT(differFromWhole, 6) << "the simplified hull should be coarser than the whole one";
}
