/*
 * Checks the small collision probes by placing bodies by hand, stepping the physics and reading
 * what each probe recorded. The fixture's helpers make kinematic boxes, solid for a car's piece
 * and trigger for a zone, so these move only when a test sets their position. A test moves
 * something and then calls Steps before reading again, since the probes update during the steps.
 * Probes are wired to their colliders in the callback given to Add.
 */
#include "game/softbody/probes/collision_probes.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"
#include "game/layers/game_layers.h"
#include "game/softbody/octree/octree_holder.h"

using namespace engine;
using namespace physics_test;

namespace {

class CollisionProbes : public PhysicsTest {
protected:
    /// A kinematic box on the car parts' layer, as a car's piece.
    static Object& CarPiece(Vec3 at) {
        Object& piece = NewObject("car piece");
        piece.SetLayer(gameLayers::kCarParts);
        piece.SetPosition(at);
        piece.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1, 1, 1}); });
        // Being kinematic, the piece neither falls nor gets pushed, yet its body still takes part
        // in trigger contacts.
        piece.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        return piece;
    }
    static Object& Trigger(Vec3 at, Vec3 size) {
        Object& zone = NewObject("zone");
        zone.SetPosition(at);
        zone.Add<BoxCollider>([&](BoxCollider& box) {
            box.SetSize(size);
            box.SetTrigger(true);
        });
        zone.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        return zone;
    }
};

}  // namespace

TEST_F(CollisionProbes, ABallFallsOnceWhenACarReachesItsTriggerAndTheRepairHangsItBack) {
    Object& ball = NewObject("ball");
    ball.SetPosition({0, 5, 0});
    ball.Add<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.3f); });
    RigidBody& body = ball.Add<RigidBody>();
    sphereRigidTest& held = ball.Add<sphereRigidTest>();
    // Nothing here made the body kinematic, so adding sphereRigidTest did: the ball hangs until it
    // is released.
    EXPECT_TRUE(body.IsKinematic());
    Trigger({10, 0.5f, 0}, {2, 1, 2}).Add<pullSphereTest>([&](pullSphereTest& p) { p.sphereTest = &held; });
    // The piece spans x from 19.5 to 20.5 and the trigger from 9 to 11, so they start well apart.
    Object& car = CarPiece({20, 0.5f, 0});
    Steps(5);
    EXPECT_EQ(ball.Position().y, 5) << "nothing reached the trigger";
    car.SetPosition({10, 0.5f, 0});
    Steps(20);
    EXPECT_LT(ball.Position().y, 4.5f) << "it fell";
    held.repair();
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(ball.Position(), Vec3(0, 5, 0));
    // The car has not left the trigger since the first pull. Only a new entry may release the
    // ball, or a repair would be undone at once.
    Steps(10);
    EXPECT_EQ(ball.Position().y, 5) << "the car still inside does not pull it again";
}

TEST_F(CollisionProbes, TheMeshListerKeepsTheSolidCollidersInsideButNotThePlayers) {
    Object& zone = Trigger({0, 0, 0}, {4, 4, 4});
    softMeshChecker& lister = zone.Add<softMeshChecker>();
    Object& rock = StaticBox({1, 0, 0}, {0.5f, 0.5f, 0.5f}, "rock");
    // Both boxes lie wholly within the zone's 2 m half extent, so the player's absence from the
    // list is not a matter of distance.
    Object& player = CarPiece({-1, 0, 0});
    player.tag = "Player";
    Steps(3);
    ASSERT_EQ(lister.meshes.size(), 1u);
    EXPECT_EQ(lister.meshes[0].Get(), rock.Get<BoxCollider>());
    // Moving the rock out must also drop it from the list, not just stop it being added again.
    rock.SetPosition({20, 0, 0});
    Steps(3);
    EXPECT_TRUE(lister.meshes.empty());
}

TEST_F(CollisionProbes, TheDepthProbeGivesTheSurfacePointAndTheNormalOutOfTheCollider) {
    Object& floor = StaticBox({0, -0.5f, 0}, {4, 1, 4}, "floor");
    Object& probe = NewObject("probe");
    // The floor's top is at y = 0. A 0.2 m sphere centred at 0.1 m reaches 0.1 m below it, while
    // at 0.3 m, further down, it clears the top by 0.1 m.
    probe.SetPosition({0.5f, 0.1f, 0});
    SphereCollider& sphere = probe.Add<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.2f); });
    checkClosestTest& check = probe.Add<checkClosestTest>([&](checkClosestTest& c) {
        c.sphere = &sphere;
        c.col = floor.Get<BoxCollider>();
    });
    Steps(1);
    EXPECT_TRUE(check.inside);
    EXPECT_NEAR(glm::distance(check.pos, Vec3(0.5f, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(check.normal, Vec3(0, 1, 0)), 0, 1e-5f);
    probe.SetPosition({0.5f, 0.3f, 0});
    Steps(1);
    EXPECT_FALSE(check.inside);
}

TEST_F(CollisionProbes, AFastBodyFreezesWhereItFirstTouchesAndIgnoresEveryLaterTouch) {
    Object& floor = NewObject("floor");
    MeshCollider& ground = floor.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(TiledFloor(4, 1)); });
    Object& ball = NewObject("fast ball");
    ball.SetPosition({0.3f, 3, 0.2f});
    RigidBody& body = ball.Add<RigidBody>();
    Object& probe = NewObject("probe");
    fastColTest& test = ball.Add<fastColTest>([&](fastColTest& t) {
        t.col = &ground;
        t.sphereTransform = &probe;
        t.rad = 0.25f;
    });
    body.SetVelocity({0, -20, 0});
    Steps(20);
    ASSERT_TRUE(test.catchedCol);
    EXPECT_TRUE(body.IsKinematic());
    float caught = ball.Position().y;
    EXPECT_GT(caught, 0) << "caught before it went through";
    // At 20 m/s one check of 0.002 s covers 0.04 m, so the ball may stop up to that far past its
    // 0.25 m radius, plus a millimetre of tolerance.
    EXPECT_LT(caught, 0.25f + 20 * 0.002f + 1e-3f) << "within one check of the first touch";
    // The ball is put back in touch with the floor by hand. The exact comparison below holds only
    // if the probe leaves the position alone after its first catch.
    ball.SetPosition({0.3f, 0.1f, 0.2f});
    Steps(5);
    EXPECT_EQ(ball.Position().y, 0.1f) << "a later touch changes nothing";
    // Only the position along the segment counts: a point 5 m off the line still lies between the
    // ends, one beyond the far end does not.
    EXPECT_TRUE(fastColTest::IsPointBetween({1, 5, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(fastColTest::IsPointBetween({3, 0, 0}, {0, 0, 0}, {2, 0, 0}));
}

TEST_F(CollisionProbes, TheOctreeProbeFindsTheTriangleUnderIt) {
    Object& floor = NewObject("floor");
    floor.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(TiledFloor(8, 1)); });
    floor.Add<octree>([](octree& tree) { tree.maxDepth = 3; });
    // The bake happens within Add, so the new name and the missing octree component can be checked
    // before any step.
    octreeHolderNative& tree = floor.Add<octreeHolderNative>();
    EXPECT_EQ(floor.name, "floor [octree]");
    EXPECT_EQ(floor.Get<octree>(), nullptr) << "the bake's own component goes once the tree is flat";
    Object& probe = NewObject("probe");
    probe.SetPosition({1.3f, 0.15f, -2.2f});
    manualCollisionTest& test = probe.Add<manualCollisionTest>([&](manualCollisionTest& t) {
        t.octotreeTestCopy = &tree;
        t.s = &probe;
    });
    Steps(1);
    EXPECT_TRUE(test.collided);
    EXPECT_NEAR(glm::distance(test.p, Vec3(1.3f, 0, -2.2f)), 0, 1e-5f);
    // At 0.15 m above the floor the probe found the triangle, at 0.5 m it is out of reach.
    probe.SetPosition({1.3f, 0.5f, -2.2f});
    Steps(1);
    EXPECT_FALSE(test.collided);
}
