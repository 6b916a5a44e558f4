/*
 * Checks NodeClearance, which works out ahead for a batch of spheres which of them are clear of a
 * mesh. Find takes the nodes, their radii and the colliders; Clear is then asked by collider
 * index, node index and the position the node has now. A true answer has to agree with a depth
 * query made for that node alone. A false answer promises less: it also covers a box, a moved or
 * destroyed node, an unknown collider and a forgotten result, so the caller must still test the
 * node itself.
 */
#include "game/softbody/collision/node_clearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kNodeRadius = 0.2f;  ///< metres, a soft part node's
constexpr int kNodesPerSide = 12;
constexpr float kNodeSpacing = 0.13f;  ///< metres; the grid of nodes spans about one and a half metres

class NodeClearanceTest : public PhysicsTest {
protected:
    /// A tiled floor turned 20 degrees and raised into waves, so that spheres meet faces, edges and corners.
    static Collider& WavyGround() {
        auto mesh = TiledFloor(6, 0.5f);
        for (Vec3& corner : mesh->positions) corner.y = 0.15f * std::sin(corner.x * 2.1f) * std::cos(corner.z * 1.7f);
        // The corners were moved in place, so the mesh has to be told, and before the collider
        // takes it.
        mesh->MarkChanged();
        Object& ground = NewObject("ground");
        ground.SetEulerAngles({0, 20, 0});
        return ground.Add<MeshCollider>([&](MeshCollider& c) { c.SetMesh(mesh); });
    }
    /// Nodes on a tilted grid from well under the ground to well over it.
    static std::vector<Ref<Transform>> Nodes() {
        std::vector<Ref<Transform>> nodes;
        for (int i = 0; i < kNodesPerSide; ++i)
            for (int j = 0; j < kNodesPerSide; ++j) {
                Object& node = NewObject("node");
                float x = (i - kNodesPerSide / 2) * kNodeSpacing, z = (j - kNodesPerSide / 2) * kNodeSpacing;
                // Heights run from -0.3 m at the first node to 0.69 m at the last, while the waves
                // stay within 0.15 m of zero. Nodes of 0.2 m radius thus lie under, across and
                // clear of the surface.
                node.SetPosition({x, -0.3f + 0.05f * i + 0.04f * j, z});
                nodes.emplace_back(&node);
            }
        return nodes;
    }
};

}  // namespace

TEST_F(NodeClearanceTest, ANodeIsClearOfAMeshExactlyWhenItsOwnDepthQueryFindsNothing) {
    Collider& ground = WavyGround();
    Collider& wall = *StaticBox({0, -0.5f, 0}, {4, 1, 4}).Get<BoxCollider>();
    Steps(1);
    std::vector<Ref<Transform>> nodes = Nodes();
    std::vector<float> radii(nodes.size(), kNodeRadius);
    // The order sets the index that Clear takes: 0 is the mesh, 1 the box.
    std::vector<Ref<Collider>> colliders{&ground, &wall};
    NodeClearance clearance;
    clearance.Find(nodes, radii, colliders);
    int clear = 0, touching = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Vec3 at = nodes[i]->Position();
        SpherePenetration depth;
        bool touches = Physics::Penetration(ground, at, kNodeRadius, depth);
        EXPECT_EQ(clearance.Clear(0, i, at), !touches) << "node " << i;
        EXPECT_FALSE(clearance.Clear(1, i, at)) << "a box answers in closed form and is never asked ahead";
        (touches ? touching : clear) += 1;
    }
    // Both answers must turn up often among the 144 nodes; otherwise a Clear that gave one fixed
    // answer could pass.
    EXPECT_GT(clear, 20);
    EXPECT_GT(touching, 20);
}

TEST_F(NodeClearanceTest, WhatIsKnownHoldsOnlyForANodeStillWhereItWasAndUntilForgotten) {
    Collider& ground = WavyGround();
    Steps(1);
    std::vector<Ref<Transform>> nodes = Nodes();
    std::vector<Ref<Collider>> colliders{&ground};
    NodeClearance clearance;
    const size_t high = nodes.size() - 1;  // the grid's highest corner, far over the ground
    // The destroyed node and the one at infinity stay in the list, so Find has to step over them
    // without shifting the indices of the others.
    Destroy(static_cast<Object&>(*nodes[0]));
    nodes[1]->SetPosition(Vec3(INFINITY, 0, 0));
    Frames(1, kStep);
    clearance.Find(nodes, std::vector<float>(nodes.size(), kNodeRadius), colliders);
    Vec3 at = nodes[high]->Position();
    EXPECT_TRUE(clearance.Clear(0, high, at));
    // A millimetre further up the node is still clear in truth, but the answer belongs to the
    // exact position that Find saw.
    EXPECT_FALSE(clearance.Clear(0, high, at + Vec3(0, 1e-3f, 0))) << "moved since";
    // The destroyed node has no position left to read, so any point serves for the question.
    EXPECT_FALSE(clearance.Clear(0, 0, Vec3(0))) << "a destroyed node is not asked";
    EXPECT_FALSE(clearance.Clear(0, 1, nodes[1]->Position())) << "nor one flung to no place";
    EXPECT_FALSE(clearance.Clear(1, high, at)) << "no such collider";
    clearance.Forget();
    EXPECT_FALSE(clearance.Clear(0, high, at));
}
