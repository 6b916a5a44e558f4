/*
 * Checks two geometric queries of the physics world, Penetration and ClosestPoint, on boxes,
 * spheres, capsules, convex hulls and triangle meshes. The fixture's helpers each build an object
 * with one collider at a given place, and the tests compare the answers with depths and points
 * worked out by hand from the sizes. Penetration answers with a depth and the direction in which
 * its first collider must move to come clear of the second, so swapping the two flips the
 * direction and keeps the depth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kDepthTolerance = 1e-3f;  ///< metres: the library's depth between convex shapes is this close

class ColliderPenetrationTest : public PhysicsTest {
protected:
    static Collider& Box(Vec3 at, Vec3 size, float turnY = 0) {
        Object& object = NewObject("box");
        object.SetPose(at, FromEuler({0, turnY, 0}));
        return object.Add<BoxCollider>([&](BoxCollider& box) { box.SetSize(size); });
    }
    static Collider& Ball(Vec3 at, float radius) {
        Object& object = NewObject("ball");
        object.SetPosition(at);
        return object.Add<SphereCollider>([&](SphereCollider& sphere) { sphere.SetRadius(radius); });
    }
    // Inside the fixture this method's name hides the engine's type of the same name, which is why
    // the type is written engine::Mesh here.
    static Collider& Mesh(Vec3 at, std::shared_ptr<engine::Mesh> mesh, bool convex) {
        Object& object = NewObject("mesh");
        object.SetPosition(at);
        return object.Add<MeshCollider>([&](MeshCollider& collider) {
            collider.SetConvex(convex);
            collider.SetMesh(std::move(mesh));
        });
    }
    /// The corner at the origin of the unit cube and the three corners next to it.
    static std::shared_ptr<engine::Mesh> Tetrahedron() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // Four triangles, one per face, each wound so that the cross product of its edges points
        // out of the solid. The last one, 1 2 3, is the slanted face x + y + z = 1.
        mesh->subMeshes = {{0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}};
        mesh->MarkChanged();
        return mesh;
    }
    static void ExpectDepth(const Collider& first, const Collider& second, Vec3 direction, float depth,
                            const char* what) {
        ColliderPenetration found;
        // A failed ASSERT leaves only this helper, not the test that called it, so the later cases
        // still run; `what` tells which one failed.
        ASSERT_TRUE(Physics::Penetration(first, second, found)) << what;
        EXPECT_NEAR(found.depth, depth, kDepthTolerance) << what;
        EXPECT_NEAR(glm::distance(found.direction, direction), 0, kDepthTolerance) << what;
    }
};

}  // namespace

TEST_F(ColliderPenetrationTest, TwoBoxesOverlapByWhatTheirFacesAndCornersShare) {
    // The box reaches 1 m from its centre along each axis. A box of the same size at x = 1.5
    // starts at 0.5 and so overlaps by 0.5. Turned by 45 degrees, it reaches sqrt 2 = 1.414 along
    // x: at 2.2 its corner lies at 0.786, which is 0.214 deep.
    Collider& still = Box({0, 0, 0}, Vec3(2));
    struct Case {
        const char* what;
        Vec3 at;
        float turnY;
        Vec3 direction;
        float depth;
    } cases[] = {
        {"beside, half a metre in", {1.5f, 0, 0}, 0, {1, 0, 0}, 0.5f},
        {"on top, a tenth in", {0.3f, 1.9f, 0.2f}, 0, {0, 1, 0}, 0.1f},
        {"turned, a corner in", {2.2f, 0, 0}, 45, {1, 0, 0}, 1 - (2.2f - std::sqrt(2.0f))},
    };
    for (const Case& c : cases) {
        Collider& moving = Box(c.at, Vec3(2), c.turnY);
        ExpectDepth(moving, still, c.direction, c.depth, c.what);
        ExpectDepth(still, moving, -c.direction, c.depth, c.what);
        // Each tried box is switched off, which takes it out of the world before the next one is
        // placed.
        moving.Owner().SetActive(false);
    }
    ColliderPenetration found;
    EXPECT_FALSE(Physics::Penetration(Box({2.1f, 0, 0}, Vec3(2)), still, found)) << "a gap between them";
    // A miss leaves a depth of zero, not an old value: the boxes here are 0.1 m apart, with faces
    // at 1 and 1.1.
    EXPECT_EQ(found.depth, 0);
}

TEST_F(ColliderPenetrationTest, ASphereOrACapsuleInABoxLeavesByTheNearestFace) {
    Collider& box = Box({0, 0, 0}, Vec3(2));
    // The bottom of this ball is at 1.3 - 0.5 = 0.8, which is 0.2 under the top face at 1.
    Collider& sunk = Ball({0, 1.3f, 0}, 0.5f);
    // This centre is inside the box, 0.2 from the back face but 0.9 or more from the others. To
    // get out, the ball must cover those 0.2 and then its whole radius, 0.7 in all.
    Collider& deep = Ball({0.1f, 0, -0.8f}, 0.5f);
    ColliderPenetration found;
    ASSERT_TRUE(Physics::Penetration(sunk, box, found));
    EXPECT_FLOAT_EQ(found.depth, 0.2f);
    EXPECT_EQ(found.direction, Vec3(0, 1, 0));
    ASSERT_TRUE(Physics::Penetration(box, sunk, found));
    EXPECT_EQ(found.direction, Vec3(0, -1, 0)) << "the box moves the other way";
    ASSERT_TRUE(Physics::Penetration(deep, box, found));
    EXPECT_FLOAT_EQ(found.depth, 0.5f + 0.2f) << "its centre 0.2 m inside the back face";
    EXPECT_EQ(found.direction, Vec3(0, 0, -1));

    Object& lying = NewObject("capsule");
    lying.SetPose({0.3f, 1.3f, 0}, FromEuler({0, 30, 0}));  // its underside 0.1 m under the top
    Collider& capsule = lying.Add<CapsuleCollider>([](CapsuleCollider& c) {
        c.SetRadius(0.4f);
        c.SetHeight(1.5f);
        c.SetDirection(CapsuleCollider::Axis::X);
    });
    ExpectDepth(capsule, box, {0, 1, 0}, 0.1f, "a capsule lying on the box");
}

TEST_F(ColliderPenetrationTest, AHullOrABoxSunkInAMeshFloorRisesByItsDepth) {
    Collider& floor = Mesh({0, 0, 0}, TiledFloor(6, 0.5f), false);
    // The hull's lowest point is its corner at the object's origin, so the object's height of
    // -0.15 is the depth itself.
    Collider& hull = Mesh({0.2f, -0.15f, 0.1f}, Tetrahedron(), true);
    ExpectDepth(hull, floor, {0, 1, 0}, 0.15f, "a corner of the hull through the floor");
    // Half of the 1 m crate reaches below its centre at 0.4, which puts its underside at -0.1.
    Collider& crate = Box({-0.4f, 0.4f, 0.3f}, Vec3(1));
    ExpectDepth(crate, floor, {0, 1, 0}, 0.1f, "a box resting a tenth deep");
    ExpectDepth(floor, crate, {0, -1, 0}, 0.1f, "the floor moves down out of it");
    ColliderPenetration found;
    EXPECT_FALSE(Physics::Penetration(Mesh({0, 0.05f, 0}, TiledFloor(2, 0.5f), false), floor, found))
        << "two triangle meshes enclose nothing";
}

TEST_F(ColliderPenetrationTest, TheClosestPointOfEachShapeIsOnItsSurfaceOrThePointInside) {
    Collider& box = Box({0, 0, 0}, Vec3(2));
    Collider& turned = Box({10, 0, 0}, Vec3(2), 45);
    Collider& ball = Ball({0, 10, 0}, 1);
    // The height counts the round ends: 2 m along z reaches 1 m each way, of which 0.6 is straight
    // side and 0.4 is cap. The point at z = 0.3 is therefore answered on the side, and the one at
    // z = 3 on the tip.
    Collider& capsule = NewObject("capsule").Add<CapsuleCollider>([](CapsuleCollider& c) {
        c.SetRadius(0.4f);
        c.SetHeight(2);
        c.SetDirection(CapsuleCollider::Axis::Z);
    });
    capsule.Owner().SetPosition({0, -10, 0});
    // Seen from the hull's own origin, the point (1, 1, 1) lies off the slanted face x + y + z =
    // 1. Its sum of 3 must fall to 1, so each coordinate gives up 2/3 and lands on 1/3.
    Collider& hull = Mesh({20, 0, 0}, Tetrahedron(), true);
    // The floor reaches 1.5 m from its middle, so a point far outside is answered on its rim.
    Collider& floor = Mesh({0, 0, 20}, TiledFloor(6, 0.5f), false);
    struct Case {
        const char* what;
        const Collider* collider;
        Vec3 point, closest;
    } cases[] = {
        {"box, off a face", &box, {3, 0.5f, 0}, {1, 0.5f, 0}},
        {"box, off a corner", &box, {3, 3, -2}, {1, 1, -1}},
        {"box, inside", &box, {0.2f, 0.3f, -0.1f}, {0.2f, 0.3f, -0.1f}},
        {"turned box, off an edge", &turned, {13, 0, 0}, {10 + std::sqrt(2.0f), 0, 0}},
        {"sphere", &ball, {0, 13, 0}, {0, 11, 0}},
        {"capsule, off its end", &capsule, {0, -10, 3}, {0, -10, 1}},
        {"capsule, off its side", &capsule, {1, -10, 0.3f}, {0.4f, -10, 0.3f}},
        {"hull, off its slanted face", &hull, {21, 1, 1}, {20 + 1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
        {"hull, off its corner", &hull, {19, -2, -3}, {20, 0, 0}},
        {"hull, off an edge", &hull, {20.5f, 0.5f, -1}, {20.5f, 0.5f, 0}},
        {"hull, inside", &hull, {20.1f, 0.1f, 0.1f}, {20.1f, 0.1f, 0.1f}},
        {"mesh, above", &floor, {0.3f, 2, 20.2f}, {0.3f, 0, 20.2f}},
        {"mesh, below", &floor, {0.3f, -0.4f, 20.2f}, {0.3f, 0, 20.2f}},
        {"mesh, far beyond its edge", &floor, {12, 5, 20}, {1.5f, 0, 20}},
    };
    for (const Case& c : cases) {
        Vec3 closest;
        ASSERT_TRUE(Physics::ClosestPoint(*c.collider, c.point, closest)) << c.what;
        EXPECT_NEAR(glm::distance(closest, c.closest), 0, 1e-5f) << c.what;
    }
    box.Owner().SetActive(false);
    Vec3 closest;
    EXPECT_FALSE(Physics::ClosestPoint(box, {3, 0, 0}, closest)) << "out of the world";
    // When the query fails, the result is the point that was asked about.
    EXPECT_EQ(closest, Vec3(3, 0, 0));
}
