/*
 * Drives a deformable body whose control points pull its mesh along, and which is pushed by boxes,
 * spheres and a mesh obstacle. The fixture builds a body, a drawn mesh, a centre and control
 * points, and hands them to the component. Tests then move control points or obstacles and either
 * run frames or call one collision step directly. Those direct calls come after at least one
 * frame, which lets the component set itself up. The link net exists only where a test builds it,
 * with buildVars() before buildNodes(), or fills it in by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/deform/deform.h"
#include "support/engine_test.h"

using engine::Vec3;

namespace {

class DeformTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register("deformers", [](engine::Scene&) {});
        engine::Scenes::Start("deformers");
    }
    static void Run(int frames) { Frames(frames, 1.0 / 60); }

    /// A body at `at` drawing a row of vertices along x, with control points at `controls` (its own frame).
    static Deform& Deformer(Vec3 at, const std::vector<Vec3>& controls, const std::vector<Vec3>& vertices) {
        engine::Object& holder = engine::NewObject("deformer");
        holder.SetPosition(at);
        // Gravity is off so that the body does not fall and spoil the expected positions during
        // the frames.
        auto& body = holder.Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetUseGravity(false); });
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = vertices;
        // A submesh without triangles is enough, because these tests read vertex positions only.
        mesh->subMeshes.emplace_back();
        holder.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) { r.mesh = mesh; });
        engine::Object& centre = engine::NewObject("com", &holder);
        std::vector<engine::Ref<engine::Transform>> points;
        for (Vec3 p : controls) {
            engine::Object& point = engine::NewObject("point", &holder);
            point.SetLocalPosition(p);
            points.emplace_back(&point);
        }
        // The references are filled in by the callback given to Add(), so the component has them
        // when its first frame comes.
        return holder.Add<Deform>([&](Deform& d) {
            d.rigid = &body;
            d.com = &centre;
            d.controlPoints = points;
        });
    }
    static Vec3 Local(Deform& d, size_t j) { return d.controlPoints[j]->LocalPosition(); }
};

// Three edges of length 1 meet at the origin and the other three are sqrt(2) long.
const std::vector<Vec3> kTetrahedron{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

TEST_F(DeformTest, TheMeshFollowsAMovedControlPointAfterTheFrame) {
    // The body stands 5 m off the origin, so mixing up world and local positions would show in the
    // numbers.
    Deform& d = Deformer({5, 0, 0}, {{0, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    Run(1);
    // The first frame renames the control points by index; all were created as "point".
    EXPECT_EQ(static_cast<engine::Object&>(*d.controlPoints[0]).name, "p0");
    EXPECT_EQ(d.mesh->positions[1], Vec3(1, 0, 0));
    d.controlPoints[0]->SetLocalPosition({0, 0.4f, 0});
    Run(1);
    EXPECT_NEAR(d.mesh->positions[0].y, 0.4f, 1e-4f);
    // The middle vertex is equally far from both points, so it takes half of the 0.4 m.
    EXPECT_NEAR(d.mesh->positions[1].y, 0.2f, 1e-4f);
    d.repair();
    Run(1);
    // repair() puts the control points back, and the following frame brings the mesh back with
    // them.
    EXPECT_NEAR(d.LargestShift(), 0, 1e-6f);
}

TEST_F(DeformTest, ChangingTheExponentWeighsTheVerticesAgainOnce) {
    Deform& d = Deformer({0, 0, 0}, {{0, 0, 0}, {2, 0, 0}}, {{0.5f, 0, 0}});
    Run(1);
    float sharp = d.vertexControlWeights[0];
    // A changed exponent makes the stored weights stale; the next frame notices by comparing it
    // with `lastWeight`.
    d.weight = 1;
    Run(1);
    EXPECT_FLOAT_EQ(d.lastWeight, 1);
    EXPECT_LT(d.vertexControlWeights[0], sharp);
    // The distances are 0.5 and 1.5, each with 0.001 added against division by zero. With exponent
    // 1 the near point weighs (1 / 0.501) / (1 / 0.501 + 1 / 1.501) = 1.501 / 2.002, about 0.75.
    EXPECT_NEAR(d.vertexControlWeights[0], 1.501f / 2.002f, 1e-4f);
}

TEST_F(DeformTest, TheNetLinksEveryEdgeOfATetrahedronOneWay) {
    Deform& d = Deformer({10, 2, -3}, kTetrahedron, {{0, 0, 0}});
    // Longer than the longest edge, sqrt(2), so that no link is dropped for its length.
    d.axisMinDist = 2;
    d.buildVars();
    d.buildNodes();
    ASSERT_EQ(d.triangles.size(), 4u);
    std::set<std::pair<int, int>> edges;
    size_t links = 0;
    for (int i = 0; i < 4; ++i)
        for (int m : d.connections[static_cast<size_t>(i)].pointsConnectId) {
            // The smaller index goes first, so a link and its reverse count as one edge here,
            // while `links` counts both.
            edges.insert({std::min(i, m), std::max(i, m)});
            ++links;
        }
    EXPECT_EQ(edges.size(), 6u);
    // Four faces have 12 sides in all. Eight links over six edges means four repeats were dropped
    // and two edges are linked from both ends, so code that walks the links must not expect every
    // edge exactly once.
    EXPECT_EQ(links, 8u) << "a face's edges run one way round it, and a link already listed is not listed again";
    // Point 3's first link goes to point 1 or 2, not to the origin, which would be 1 away.
    EXPECT_FLOAT_EQ(d.connections[3].distPointInitial[0], std::sqrt(2.0f));
}

TEST_F(DeformTest, LinksLongerThanTheLimitAreDroppedAndFacesNameTheirPoints) {
    std::vector<Vec3> controls = kTetrahedron;
    // Its nearest neighbour, (0, 0, 1), is about 5.02 m away, well over the limit of 2.
    controls.push_back({0.3f, 0.3f, 6});  // far off along z
    Deform& d = Deformer({10, 2, -3}, controls, {{0, 0, 0}});
    d.axisMinDist = 2;
    d.buildVars();
    d.buildNodes();
    ASSERT_EQ(d.connections.size(), 5u);
    // A point without links keeps its empty entry, so that connections and control points share
    // their indices.
    EXPECT_TRUE(d.connections[4].pointsConnectId.empty());
    for (size_t i = 0; i < 5; ++i)
        for (size_t k = 0; k < d.connections[i].pointsConnectId.size(); ++k) {
            EXPECT_NE(d.connections[i].pointsConnectId[k], 4) << "the far point is beyond the limit";
            EXPECT_LT(d.connections[i].distPointInitial[k], 2);
        }

    // The faces name the control points they were built from, wherever the body stands.
    d.calculateTrianglesControlPoints();
    ASSERT_EQ(d.triangleIds.size(), d.triangles.size());
    // The length limit applies to links only: the far point still belongs to the triangulation and
    // must turn up in some face.
    bool farFace = false;
    for (const TriangleIds& face : d.triangleIds) {
        EXPECT_FALSE(face.p0 == face.p1 || face.p1 == face.p2 || face.p0 == face.p2);
        farFace = farFace || face.p0 == 4 || face.p1 == 4 || face.p2 == 4;
    }
    EXPECT_TRUE(farFace);
}

TEST_F(DeformTest, CrowdedNeighboursLiftAControlPointAlongItsForwardAxis) {
    Deform& d = Deformer({0, 0, 0}, kTetrahedron, {{0, 0, 0}});
    d.axisMinDist = 2;
    d.buildVars();
    d.buildNodes();
    Run(1);
    // With every neighbour at its rest distance nothing is crowded, so there is no lift yet.
    EXPECT_EQ(Local(d, 0), Vec3(0, 0, 0));
    ASSERT_FALSE(d.connections[0].pointsConnectId.empty());
    // Whichever neighbour the net listed first is used, as the order of links is not fixed by the
    // test; all of them rest 1 m from point 0.
    auto m = static_cast<size_t>(d.connections[0].pointsConnectId[0]);
    Vec3 rest = kTetrahedron[m];
    d.controlPoints[m]->SetLocalPosition(rest * 0.5f);  // half way in: closeness 0.5, lift target 0.1
    Run(1);
    EXPECT_NEAR(Local(d, 0).z, 0.1f, 1e-5f);
    d.controlPoints[m]->SetLocalPosition(rest);
    Run(2);
    EXPECT_GE(Local(d, 0).z, 0.1f - 1e-5f) << "the neighbour has gone back, but a lift never sinks";
}

TEST_F(DeformTest, ALinkTooCloseToABoxIsPushedOutOnlyWhenTheBodyIsFast) {
    engine::Object& block = engine::NewObject("box");
    // The top of the box is at -0.53 + 0.5 = -0.03, that is 0.03 m under the link.
    block.SetPosition({0, -0.53f, 0});
    auto& box = block.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({40, 1, 40}); });
    Deform& d = Deformer({0, 0, 0}, {{-0.5f, 0, 0}, {0.5f, 0, 0}}, {{0, 0, 0}});
    // The net is written by hand: one link from point 0 to point 1, and an empty entry for point 1
    // to match the control point count.
    d.connections.resize(2);
    d.connections[0].pointsConnectId = {1};
    d.connections[0].distPointInitial = {1};
    d.connections[0].pointsOriginalLocal = {{0.5f, 0, 0}};
    d.boxCol = {&box};
    d.velControl = 1;
    Run(2);
    EXPECT_FLOAT_EQ(d.elastic, 0);
    EXPECT_NEAR(Local(d, 0).y, 0, 1e-6f) << "a slow body's links take no push";
    // The normal is recorded even though no push happens, so it is ready for the moment the body
    // gets fast.
    EXPECT_NEAR(d.boxLatestNormal[0][0].y, 1, 1e-5f);

    // Twice `velControl`, so the elasticity is capped at 1. The motion runs along the wide box and
    // leaves the height alone.
    d.rigid->SetVelocity({0, 0, 2});
    Run(1);
    EXPECT_FLOAT_EQ(d.elastic, 1);
    // The radius is 0.05 m and the gap 0.03 m, so both ends rise by the missing 0.02 m.
    EXPECT_NEAR(Local(d, 0).y, 0.02f, 1e-4f) << "pushed to the capsule's radius off the box";
    EXPECT_NEAR(Local(d, 1).y, 0.02f, 1e-4f);
    Run(3);
    EXPECT_NEAR(Local(d, 0).y, 0.02f, 1e-4f) << "exactly the radius off: no further push";
}

TEST_F(DeformTest, ASpherePushesTheControlPointsItReachesAndIsPushedBack) {
    Deform& d = Deformer({0, 0, 0}, {{0, 0, 0}, {2, 0, 0}}, {{0, 0, 0}});
    engine::Object& ball = engine::NewObject("ball");
    ball.SetPosition({0.2f, 0, 0});
    ball.SetLocalScale(Vec3(0.5f));  // 0.25 m across its half x scale
    auto& ballBody = ball.Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetUseGravity(false); });
    d.sphereCol = {&ball};
    d.sphereCollidersRigid = {&ballBody};
    Run(1);
    // Called directly, so the position can be read before another physics step moves anything.
    d.checkCollisionSphere();
    // Reach 0.25 + 0.05 / 2 = 0.275 m; the point 0.2 m from the centre goes out by the 0.075 m it lacks.
    EXPECT_NEAR(Local(d, 0).x, -0.075f, 1e-5f);
    EXPECT_NEAR(Local(d, 0).y, 0, 1e-6f);
    EXPECT_EQ(Local(d, 1), Vec3(2, 0, 0)) << "out of the ball's reach";
    Run(1);
    // The point went towards -x, so the ball must leave towards +x.
    EXPECT_GT(ballBody.Velocity().x, 0) << "the ball takes the push back";
}

TEST_F(DeformTest, ABoxPushesAControlPointOutAndOneInsideLiftsTheBodyTheDeformerHangsFrom) {
    engine::Object& block = engine::NewObject("box");
    block.SetPosition({0, -0.5f, 0});  // its top at y = 0
    auto& box = block.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({4, 1, 4}); });
    engine::Object& car = engine::NewObject("car");
    car.SetPosition({0, 0.03f, 0});
    // A kinematic body ignores forces and gravity, so any change of the car's height comes from
    // the deformer.
    auto& body = car.Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetKinematic(true); });
    // The deformer sits on a child of the body's object, so lifting the wrong one of the two would
    // show.
    engine::Object& shell = engine::NewObject("shell", &car);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}};
    mesh->subMeshes.emplace_back();
    shell.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) { r.mesh = mesh; });
    engine::Object& point = engine::NewObject("point", &shell);
    engine::Object& centre = engine::NewObject("com", &shell);
    Deform& d = shell.Add<Deform>([&](Deform& deform) {
        deform.rigid = &body;
        deform.com = &centre;
        deform.controlPoints = {&point};
    });
    Run(1);
    // The box is listed only after the set-up frame, so the single call below does the whole push.
    d.boxCol = {&box};
    d.checkCollisionBox();
    EXPECT_NEAR(point.Position().y, 0.05f, 1e-5f) << "0.03 m off the box, pushed out to the 0.05 m radius";
    EXPECT_NEAR(d.boxLatestNormal[0][0].y, 1, 1e-5f);

    // Put well inside the box. The normal stored by the call above is needed here, as a point
    // inside gives none of its own.
    point.SetPosition({0, -0.2f, 0});
    d.checkCollisionBox();
    // Inside, the last normal seen outside carries the body's object and the point up by the radius.
    EXPECT_NEAR(car.Position().y, 0.08f, 1e-5f);
    EXPECT_EQ(shell.LocalPosition(), Vec3(0)) << "the deformer stays where it hangs on the body";
    // The point gains the radius twice: -0.2 + 0.05 carried by the car + 0.05 of its own = -0.1.
    EXPECT_NEAR(point.Position().y, -0.1f, 1e-5f);
}

TEST_F(DeformTest, ADeformerWithoutItsBodyStaysAsItIsAndSaysSo) {
    engine::Object& holder = engine::NewObject("no body");
    auto& d = holder.Add<Deform>();
    Run(1);
    // The component switches itself off instead of using a null body in every later frame.
    EXPECT_FALSE(d.Enabled());
    ASSERT_FALSE(testing_support::WarningLines().empty());
}

TEST_F(DeformTest, AMeshSunkInAnObstacleDrawsTheControlPointsInItsBoundsOutAlongTheOverlap) {
    engine::Object& block = engine::NewObject("turned block");
    block.SetPose({0, -0.4f, 0}, engine::FromEuler({0, 45, 0}));  // its top at y = 0.1
    // Turned by 45 degrees, the block reaches sqrt(2), about 1.41, along x and z in its bounds,
    // while its sides are only 1 m from the centre. Points can thus be in the bounds and yet
    // outside the block.
    auto& box = block.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({2, 1, 2}); });

    // A flat panel at y = 0, a tenth under the block's top, on a body that no force moves.
    engine::Object& holder = engine::NewObject("panel");
    auto& body = holder.Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetKinematic(true); });
    auto panel = std::make_shared<engine::Mesh>();
    panel->positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    panel->subMeshes = {{0, 3, 2, 0, 2, 1}};
    panel->MarkChanged();
    holder.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) { r.mesh = panel; });
    auto& own = holder.Add<engine::MeshCollider>([&](engine::MeshCollider& c) { c.SetMesh(panel); });
    engine::Object& centre = engine::NewObject("com", &holder);
    std::vector<engine::Ref<engine::Transform>> points;
    // One point inside the block, one in its bounds but past its turned side (1.70 m out along the
    // diagonal), and one beyond the bounds.
    for (Vec3 at : {Vec3(0, 0, 0), Vec3(1.2f, 0, 1.2f), Vec3(0, 0, 3)}) {
        engine::Object& point = engine::NewObject("point", &holder);
        point.SetLocalPosition(at);
        points.emplace_back(&point);
    }
    Deform& d = holder.Add<Deform>([&](Deform& deform) {
        deform.rigid = &body;
        deform.com = &centre;
        deform.controlPoints = points;
        deform.mColliderSet = &own;
        deform.meshCollider = &box;
    });
    Run(1);
    // Set by hand, as the body is at rest; it is the part of the way each point is drawn, here
    // half.
    d.elastic = 0.5f;
    d.calculateMeshCollisions();
    ASSERT_TRUE(d.overlapMeshCollider);
    EXPECT_NEAR(d.distOverlapMeshCollider, 0.1f, 1e-3f) << "the panel's depth, not a control point's";
    EXPECT_NEAR(glm::distance(d.normalMeshCollider, Vec3(0, 1, 0)), 0, 1e-3f);
    // Inside the block a point's closest point is itself: it goes half of 2 m up. The one in the block's bounds
    // but off its turned side goes half way to 2 m over the side's nearest point.
    EXPECT_NEAR(glm::distance(Local(d, 0), Vec3(0, 1, 0)), 0, 1e-3f);
    const float side = std::sqrt(2.0f) / 2;
    // The side's nearest point is 0.707 along x and z, so half way from 1.2 is 0.6 + 0.354, and y
    // goes half way to 2.
    EXPECT_NEAR(glm::distance(Local(d, 1), Vec3(0.6f + side / 2, 1, 0.6f + side / 2)), 0, 1e-3f);
    EXPECT_EQ(Local(d, 2), Vec3(0, 0, 3)) << "beyond the block's bounds";

    // The top is now at -0.9, under the panel at 0. The overlap values must be cleared, or the old
    // depth would go on pulling points.
    block.SetPosition({0, -1.4f, 0});  // now clear of the panel
    d.calculateMeshCollisions();
    EXPECT_FALSE(d.overlapMeshCollider);
    EXPECT_EQ(d.distOverlapMeshCollider, 0);
    EXPECT_NEAR(Local(d, 0).y, 1, 1e-3f) << "nothing more moves";
}
