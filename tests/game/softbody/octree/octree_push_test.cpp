/*
 * Checks the octree from its making to the jobs that use it. WavyGround builds a mesh and its
 * flattened tree, OctreeNearest searches that tree, and NearestOfAll gives the reference answer by
 * trying each triangle. Further tests split the tree finer, reuse the last leaf as a starting hint
 * and run the single jobs on small hand-made inputs. The last test presses a car's net into a map
 * and compares the octree job with CollisionManager::CheckSphereExtra.
 */
#include "game/softbody/octree/octree_push.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/content.h"
#include "engine/math/triangle.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/layers/game_layers.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/octree/octree_bake.h"
#include "game/softbody/octree/octree_holder.h"
#include "support/engine_test.h"
#include "support/octree_map.h"

using namespace engine;

namespace {

constexpr float kReach = 0.2f;  ///< metres: a node's radius

/// Every point of the triangles of a wavy tiled ground, brute force: the nearest within `reach`.
bool NearestOfAll(const FlatOctree& flat, Vec3 q, float reach, Vec3& point) {
    // Distances are compared squared, which spares a root per triangle. As the comparison is
    // strict, a point exactly at the reach does not count, and `point` keeps its old value when
    // nothing is found.
    float best = reach * reach;
    bool found = false;
    // Adding to t, instead of taking 2 from the unsigned size, keeps an empty list from wrapping
    // round to a huge bound.
    for (size_t t = 0; t + 2 < flat.triangles.size(); t += 3) {
        Vec3 closest = ClosestOnTriangle(q, flat.worldVertices[static_cast<size_t>(flat.triangles[t])],
                                         flat.worldVertices[static_cast<size_t>(flat.triangles[t + 1])],
                                         flat.worldVertices[static_cast<size_t>(flat.triangles[t + 2])]);
        float d = glm::dot(q - closest, q - closest);
        if (d < best) {
            best = d;
            point = closest;
            found = true;
        }
    }
    return found;
}

// Builds a square of tiles centred on the origin. With 40 tiles of 0.5 m it runs from -10 to 10 m
// and has 41 * 41 = 1681 corners and 3200 triangles; the height stays within 0.3 m.
FlatOctree WavyGround(int tiles, float tile, int maxDepth) {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= tiles; ++z)
        for (int x = 0; x <= tiles; ++x) {
            float px = x * tile - tiles * tile / 2, pz = z * tile - tiles * tile / 2;
            vertices.push_back({px, 0.3f * std::sin(px * 1.7f) * std::cos(pz * 1.3f), pz});
        }
    // Each row holds tiles + 1 corners, one more than it has tiles.
    auto at = [&](int x, int z) { return z * (tiles + 1) + x; };
    // Both triangles of a tile share the diagonal from (x, z) to (x + 1, z + 1) and list their
    // corners in the order whose cross product points up.
    for (int z = 0; z < tiles; ++z)
        for (int x = 0; x < tiles; ++x)
            triangles.insert(triangles.end(),
                             {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    // The build is given the reach, because a point close to a cube's face may have its nearest
    // triangle on the other side of it.
    octreeNode root = BuildOctree(vertices, triangles, maxDepth, kReach);
    return FlattenOctree(root, vertices, triangles);
}

// The face list is left out here, which gives the plain search; the test that compares the two
// forms fills it in.
OctreeArrays Arrays(const FlatOctree& flat) {
    return {flat.nodes, flat.worldVertices, flat.triangles, flat.trianglesIds};
}

}  // namespace

TEST(OctreeBake, ATriangleTouchesACubeThroughACornerAFaceOrWithinTheMargin) {
    struct Case {
        const char* what;
        Vec3 a, b, c;
        float margin;
        bool touches;
    };
    // The cube reaches from -1 to 1 on each axis. The triangle in the plane x = 1.4 is 0.4
    // outside, so it misses without a margin and touches with one of 0.5. The big triangle has all
    // its corners outside, so a test of corners alone would lose it.
    const Case cases[] = {
        {"a corner inside", {0.2f, 0.2f, 0.2f}, {5, 5, 5}, {5, 6, 5}, 0, true},
        {"far away", {3, 3, 3}, {4, 3, 3}, {3, 4, 3}, 0, false},
        {"a big triangle through the middle, no corner inside", {-10, 0, -10}, {10, 0, -10}, {0, 0, 10}, 0, true},
        {"an edge crossing a corner region only", {1.4f, 0, -5}, {1.4f, 0, 5}, {1.4f, 3, 0}, 0, false},
        {"the same within the margin", {1.4f, 0, -5}, {1.4f, 0, 5}, {1.4f, 3, 0}, 0.5f, true},
        {"past the cube along one axis", {1.2f, 1.2f, -5}, {1.2f, 1.2f, 5}, {3, 3, 0}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TriangleTouchesCube(c.a, c.b, c.c, Vec3(0), 1, c.margin), c.touches) << c.what;
}

// Compares the search with brute force at 4000 points, once plainly and once with the triangles'
// faces worked out beforehand. The faces may save work but must not change the answer.
TEST(OctreeBake, TheFlatTreeFindsTheNearestPointOfTheWholeMeshEverywhere) {
    FlatOctree flat = WavyGround(40, 0.5f, 6);
    ASSERT_GT(flat.nodes.size(), 1u + 8 + 64) << "the tree split several times";
    ASSERT_EQ(flat.nodes[0].firstChildIndex, 1);
    for (const octreeNodeNative& cube : flat.nodes)
        for (int j = 0; j < cube.numChildNodes; ++j) {
            const octreeNodeNative& child = flat.nodes[static_cast<size_t>(cube.firstChildIndex + j)];
            EXPECT_EQ(child.size, cube.size / 2);
            EXPECT_LE(glm::distance(child.pos, cube.pos), cube.size) << "children lie in their parent";
        }
    const std::vector<OctreeFace> faces = OctreeFaces(flat.worldVertices, flat.triangles);
    int checked = 0, touching = 0;
    for (int i = 0; i < 4000; ++i) {
        // A spread of points over and under the ground, some exactly on the cubes' faces.
        Vec3 q{std::fmod(i * 0.731f, 20.0f) - 10, 0.45f * std::sin(i * 0.37f), std::fmod(i * 1.173f, 20.0f) - 10};
        if (i % 97 == 0) q.x = 0;
        Vec3 expected{0}, point{0}, normal{0}, planePoint{0}, planeNormal{0};
        bool near = NearestOfAll(flat, q, kReach, expected);
        ASSERT_EQ(OctreeNearest(Arrays(flat), q, kReach, point, normal), near) << q.x << " " << q.y << " " << q.z;
        OctreeArrays withFaces = Arrays(flat);
        withFaces.faces = faces;
        ASSERT_EQ(OctreeNearest(withFaces, q, kReach, planePoint, planeNormal), near) << "skipping far faces";
        ++checked;
        // With nothing in reach there is no point or normal to compare; the agreement on that was
        // asserted above.
        if (!near) continue;
        ++touching;
        EXPECT_LT(glm::distance(point, expected), 1e-6f);
        // Where two triangles are equally near (at a shared edge) either may answer, to the last bit.
        EXPECT_LT(glm::distance(planePoint, point), 1e-6f);
        EXPECT_LT(glm::distance(planeNormal, normal), 1e-5f);
        EXPECT_NEAR(glm::length(normal), 1, 1e-5f);
    }
    EXPECT_GT(touching, 500);
    EXPECT_EQ(checked, 4000);
}

TEST(OctreeBake, TheTreeSplitFinerAtRunTimeFindsTheSameNearestPointsStartingFromAnyLeaf) {
    FlatOctree flat = WavyGround(40, 0.5f, 3);
    // Refining starts from the coarse tree's own nodes and lists and returns new ones; the coarse
    // tree is still needed below.
    FineOctree fine = RefineOctree(flat.nodes, flat.trianglesIds, flat.worldVertices, flat.triangles, kReach, 0.25f, 2);
    ASSERT_GT(fine.nodes.size(), flat.nodes.size() * 4) << "the coarse leaves were split";
    // The finer tree brings its own nodes and triangle lists but still indexes the vertices and
    // triangles of the coarse one.
    const OctreeArrays tree{fine.nodes, flat.worldVertices, flat.triangles, fine.trianglesIds};
    int emptyLeaves = 0, touching = 0;
    for (const octreeNodeNative& cube : fine.nodes) {
        // A cube may be split only if its halves are at least 0.25, so a leaf may be larger than
        // that but no child is smaller.
        EXPECT_TRUE(cube.numChildNodes == 0 || cube.size / 2 >= 0.25f) << "no cube smaller than the least size";
        if (cube.numChildNodes == 0 && cube.trianglesIdsLength == 0) ++emptyLeaves;
    }
    EXPECT_GT(emptyLeaves, 0) << "cubes clear of the ground list nothing";
    // Each point starts from the leaf the point before it ended in, as a node does from its last push: a leaf that
    // no longer holds it, the right one, or one of another tree.
    int leaf = -1;
    for (int i = 0; i < 4000; ++i) {
        Vec3 q{std::fmod(i * 0.731f, 20.0f) - 10, 0.45f * std::sin(i * 0.37f), std::fmod(i * 1.173f, 20.0f) - 10};
        if (i % 97 == 0) q.x = 0;
        // Every fifth point gets the coarse tree's last index as its hint. It is a valid index in
        // the larger fine tree but has nothing to do with the point, so the search must notice
        // that and find its own way.
        if (i % 5 == 1) leaf = static_cast<int>(flat.nodes.size()) - 1;
        Vec3 expected{0}, point{0}, normal{0};
        bool near = NearestOfAll(flat, q, kReach, expected);
        ASSERT_EQ(OctreeNearest(tree, q, kReach, point, normal, &leaf), near) << q.x << " " << q.y << " " << q.z;
        ASSERT_EQ(leaf, OctreeLeaf(tree, q)) << "the leaf left for the next search is the point's own";
        // The second search works on a copy of the hint, so the chain from point to point stays
        // undisturbed. Its point is a tenth of a millimetre away, which mostly leaves it in the
        // same leaf: the case the hint is for.
        int again = leaf;
        Vec3 pointAgain{0}, normalAgain{0};
        ASSERT_EQ(OctreeNearest(tree, q + Vec3(1e-4f, 0, 0), kReach, pointAgain, normalAgain, &again),
                  NearestOfAll(flat, q + Vec3(1e-4f, 0, 0), kReach, expected));
        if (!near) continue;
        ++touching;
        // The brute force call for the shifted point wrote its own answer into `expected`, so the
        // one for q has to be worked out again before the comparison.
        NearestOfAll(flat, q, kReach, expected);
        EXPECT_LT(glm::distance(point, expected), 1e-6f);
    }
    EXPECT_GT(touching, 500);
}

TEST(OctreeBake, AMeshOfFewTrianglesStaysOneLeafAndAnEmptyOneFindsNothing) {
    // Two by two tiles make eight triangles, and the tree keeps them in its root although four
    // levels were allowed.
    FlatOctree few = WavyGround(2, 1, 4);
    ASSERT_EQ(few.nodes.size(), 1u);
    EXPECT_EQ(few.nodes[0].trianglesIdsLength, 8);
    Vec3 point, normal;
    EXPECT_TRUE(OctreeNearest(Arrays(few), {0.3f, 0.1f, 0.2f}, kReach, point, normal));
    // With no vertices there are no bounds to take, yet the build must still give a tree that can
    // be searched.
    FlatOctree none = FlattenOctree(BuildOctree({}, {}, 4, kReach), {}, {});
    EXPECT_FALSE(OctreeNearest(Arrays(none), Vec3(0), kReach, point, normal));
}

TEST(OctreeJobs, TheSingleNodeJobTakesNoContactWhoseNormalPointsUpOrAcrossTheCar) {
    // The corners lie 4 m apart, so the ground under the control point is almost level and its
    // normal almost straight up. Which contacts are taken then depends on the car's axes alone.
    FlatOctree flat = WavyGround(2, 4, 1);
    struct Case {
        const char* what;
        Vec3 up, velocity;
        bool taken;
    };
    const Case cases[] = {
        {"the ground's normal is the car's up", {0, 1, 0}, {0, 0, 0}, false},
        {"a car on its side: the ground is across it", {1, 0, 0}, {0, 0, 0}, true},
        {"upside down", {0, -1, 0}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        testOcTreeCollisionSingle job{.controlPoint = {0.1f, 0.1f, 0.1f},
                                      .tree = Arrays(flat),
                                      .rigidUp = c.up,
                                      .rigidRight = {0, 0, 1},
                                      .rigidVelNorm = c.velocity};
        job.Execute();
        // A contact that is not taken leaves the result equal to the control point, so any
        // difference means a push.
        EXPECT_EQ(job.resultControlPoint != job.controlPoint, c.taken) << c.what;
    }
}

TEST(OctreeJobs, ThePreBoxJobMarksNodesInsideAnyOfTheThinBoxes) {
    const Quat rotations[] = {Quat(1, 0, 0, 0), AngleAxis(90, kUp)};
    const Vec3 positions[] = {{0, 0, 0}, {30, 0, 0}};
    // The first box is thin along z: 0.4 is inside, 0.6 outside. The second is turned a quarter
    // about the up axis and so is thin along x, round 30, and takes 30.4 but not 30.6, even at z =
    // 10. The last node lies between the two, beyond the end of the first.
    const Vec3 nodes[] = {{3, 4, 0.4f}, {3, 4, 0.6f}, {30.4f, 2, 10}, {30.6f, 2, 10}, {13, 0, 0}};
    int inside[5] = {};
    testOABBJob job{
        .preBoxRot = rotations, .preBoxPos = positions, .controlPointsPos = nodes, .resultPointsInPrebox = inside};
    for (int i = 0; i < 5; ++i) job.Execute(i);
    EXPECT_EQ(std::vector<int>(inside, inside + 5), (std::vector<int>{1, 0, 1, 0, 0}));
}

TEST(OctreeJobs, TheWholeNetSweepPullsEachBeamTowardsItsRestLength) {
    // Three nodes in a row, both beams stretched to 1.5 m against a rest length of 1.
    const Vec3 positions[] = {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}};
    // The beams of all nodes lie in one array, and each node has a start and a count in it. Node 0
    // owns the beam to 1 and node 1 the beam to 2. Node 2 owns none, so its start may point just
    // past the end.
    const int beams[] = {1, 2}, sizes[] = {1, 1, 0}, starts[] = {0, 1, 2}, order[] = {0, 1, 2};
    const float rest[] = {1, 1};
    Vec3 result[3];
    collisionJobAll job{.positionsJ = positions,
                        .beamsJ = beams,
                        .sizeBeamsJ = sizes,
                        .startIndexBeamsJ = starts,
                        .initDistJ = rest,
                        .vertIndicesSortedJ = order,
                        .TOLERANCEJ = 0.01f,
                        .f1J = 0.5f,
                        .resultPositionsJ = result};
    // The first beam is 0.5 m too long, and half of that comes off each end: 0 and 1.5 become 0.25
    // and 1.25. The second then measures 3 - 1.25 = 1.75 m, so 0.375 m comes off each end, giving
    // 1.625 and 2.625.
    job.Execute();
    // The first beam takes a quarter metre off each end; the second then starts from the moved middle node.
    EXPECT_EQ(result[0], Vec3(0.25f, 0, 0));
    EXPECT_EQ(result[1], Vec3(1.625f, 0, 0));
    EXPECT_EQ(result[2], Vec3(2.625f, 0, 0));
    job.TOLERANCEJ = 1;
    // The stretch of 0.5 m is now within the tolerance. The middle node is back at 1.5, which
    // shows that a run starts from the given positions and not from the last result.
    job.Execute();
    EXPECT_EQ(result[1], positions[1]) << "within the tolerance nothing moves";
}

namespace {

/// Car 24 standing on a map, its node net pressed into the ground under it.
class OctreeOnAMap : public testing_support::EngineTest {};

}  // namespace

TEST_F(OctreeOnAMap, TheOctreeJobPushesACarsNodesOutOfAMapMeshAsTheUsualPushDoes) {
    content::RegisterAll();
    ASSERT_TRUE(Scenes::Start("one utah"));
    Frames(30, 1.0 / 60);
    testing_support::PressedNet net = testing_support::PressNetIntoGround();
    ASSERT_NE(net.ground, nullptr);
    ASSERT_GT(net.nodes.size(), 200u);

    octreeHolderNative& holder = testing_support::BakeOctree(*net.ground);
    // The job writes its results by node index, so the arrays have the nodes' length before it
    // runs.
    std::vector<Vec3> result(net.nodes.size()), forces(net.nodes.size()), points(net.nodes.size()),
        normals(net.nodes.size());
    testOcTreeCollision job{.controlPoints = net.nodes,
                            .tree = holder.Arrays(),
                            .rigidVelMagnitude = 10,
                            .resultControlPoints = result,
                            .forceDirs = forces,
                            .forceP = points,
                            .n = normals};
    job.Run();
    int touching = 0;
    float worst = 0;
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        Vec3 normal, point;
        Vec3 q = net.nodes[i];
        Vec3 expected{0};
        // The reference push is zero unless the sphere test finds a point nearer than the reach;
        // otherwise it is the missing distance along the normal, 5 cm for a point 15 cm away.
        if (CollisionManager::CheckSphereExtra(*net.ground, q, kReach, normal, point)) {
            float d = glm::distance(q, point);
            if (d < kReach) expected = -normal * (d - kReach);
        }
        Vec3 pushed = result[i] - q;
        worst = std::max(worst, glm::distance(pushed, expected));
        // Both sides are compared with zero exactly, so the two ways must agree on which nodes
        // touch at all and not just on pushes of about the same size.
        EXPECT_EQ(pushed == Vec3(0), expected == Vec3(0)) << "node " << i;
        if (expected != Vec3(0)) ++touching;
    }
    std::printf("%d of %zu nodes touch; largest difference of a push %.2g m\n", touching, net.nodes.size(), worst);
    // Zero pushes agree trivially, so the small worst difference counts only if enough nodes were
    // really pushed.
    EXPECT_GT(touching, 30);
    EXPECT_LT(worst, testing_support::kPushTolerance);
}
