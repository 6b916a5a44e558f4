/*
 * Checks how a drawn mesh follows its nodes through NodeVertexUpdater and fastNodeOld, the
 * alternatives to fastNode. Each test builds a small part, runs a frame so its follower can weigh
 * the vertices against the nodes' rest places, moves node 0 and reads the mesh's positions after
 * further frames. Moving a node before that first frame would change the rest shape, so the order
 * matters. One test also covers the handover, where a fastNode switches itself off and leaves its
 * nodes to an updater.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/skin/fast_node_old.h"
#include "game/softbody/skin/node_vertex_updater.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

/// A part of three vertices (on node 0, 0.2 m beside it, 5 m away) and two nodes 2 m apart.
class AlternativeFollowers : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register("followers", [](Scene&) {});
        Scenes::Start("followers");
    }
    static Object& Part(const char* name) {
        Object& part = NewObject(name);
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{0, 0, 0}, {0.2f, 0, 0}, {5, 0, 0}};
        mesh->subMeshes = {{0, 1, 2}};
        mesh->MarkChanged();
        part.Add<MeshRenderer>([&](MeshRenderer& r) { r.mesh = mesh; });
        NewObject("controlPoint0", &part);
        NewObject("controlPoint1", &part).SetLocalPosition({0, 0, 2});
        return part;
    }
    static NodeVertexUpdater& Updater(Object& part) {
        // Relies on Part() having made the two nodes as the first two children.
        return part.Add<NodeVertexUpdater>([&](NodeVertexUpdater& u) { u.nodes = {&part.Child(0), &part.Child(1)}; });
    }
    static const std::vector<Vec3>& Drawn(Object& part) { return part.Get<MeshRenderer>()->mesh->positions; }
};

}  // namespace

TEST_F(AlternativeFollowers, AVertexNearOneNodeMovesWithItAndOneOutOfReachNeverMoves) {
    Object& part = Part("door");
    NodeVertexUpdater& updater = Updater(part);
    Frames(1, kFrame);
    ASSERT_TRUE(updater.Ready());
    // Stored vertex by vertex, two weights each. Vertex 1 is 0.2 m from node 0 and about 2 m from
    // node 1, so it is {1, 0}. Vertex 2 has no node within reach and keeps {0, 0}.
    const std::vector<float> weights = {1, 0, 1, 0, 0, 0};  // normalised: the only node within reach weighs all
    EXPECT_EQ(updater.Weights(), weights);
    part.Child(0).SetLocalPosition({0, 0.1f, 0});
    Frames(1, kFrame);
    EXPECT_EQ(Drawn(part)[0], Vec3(0, 0.1f, 0));
    EXPECT_EQ(Drawn(part)[1], Vec3(0.2f, 0.1f, 0));
    EXPECT_EQ(Drawn(part)[2], Vec3(5, 0, 0)) << "farther than the radius from every node";
}

TEST_F(AlternativeFollowers, AFenderFollowsOnlyWhileTheCarTouchesSomethingUnlessForced) {
    Object& part = Part("fender_FL");
    NodeVertexUpdater& updater = Updater(part);
    Frames(1, kFrame);
    EXPECT_FALSE(updater.alwaysUpdate);
    part.Child(0).SetLocalPosition({0, 0.1f, 0});
    Frames(1, kFrame);
    EXPECT_EQ(Drawn(part)[0], Vec3(0)) << "no car touches anything here";
    updater.forceUpdate = true;
    Frames(1, kFrame);
    EXPECT_EQ(Drawn(part)[0], Vec3(0, 0.1f, 0));
}

TEST_F(AlternativeFollowers, AMeshFollowerAskedToHandOverSwitchesOffAndTheUpdaterTakesItsNodes) {
    Object& part = Part("hood");
    fastNode& follower = part.Add<fastNode>([](fastNode& f) { f.useNodeVertexUpdater = true; });
    // The updater is added by the follower while frames run, so it is looked up only afterwards.
    Frames(2, kFrame);
    NodeVertexUpdater* updater = part.Get<NodeVertexUpdater>();
    ASSERT_NE(updater, nullptr);
    EXPECT_FALSE(follower.Enabled());
    EXPECT_EQ(updater->nodes.size(), 2u);
    part.Child(0).SetLocalPosition({0, -0.1f, 0});
    Frames(1, kFrame);
    EXPECT_EQ(Drawn(part)[0], Vec3(0, -0.1f, 0)) << "the updater, not the switched-off follower, moved it";
}

TEST_F(AlternativeFollowers, TheEarlierFollowerWeighsEveryNodeAndMovesNothingWithoutALevelDriver) {
    Object& part = Part("panel");
    fastNodeOld& old = part.Add<fastNodeOld>();
    Frames(1, kFrame);
    ASSERT_EQ(old.Weights().size(), 6u);
    for (size_t v = 0; v < 3; ++v) {
        // Even the vertex 5 m away gets a share of node 1, where the updater above gives it none.
        EXPECT_GT(old.Weights()[v * 2 + 1], 0) << "no cut-off";
        EXPECT_NEAR(old.Weights()[v * 2] + old.Weights()[v * 2 + 1], 1, 1e-6f);
    }
    part.Child(0).SetLocalPosition({0, 0.5f, 0});
    Frames(3, kFrame);
    EXPECT_EQ(Drawn(part)[0], Vec3(0));
}
