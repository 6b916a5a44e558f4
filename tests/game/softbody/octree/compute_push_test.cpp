/*
 * Runs the compute kernel behind collisionCheckOne and compares its pushes with those worked out
 * from CollisionManager::CheckSphereExtra. The octree's arrays are copied into the component,
 * init() prepares the kernel, and Tick() reads node positions from sPos and writes the pushed
 * positions back into it, with contact points and forces beside them. A node that touches nothing
 * comes back as the zero vector. The second test covers an empty net and a kernel that cannot be
 * built.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/compute.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/octree/collision_check_one.h"
#include "game/softbody/octree/octree_holder.h"
#include "support/car_crush.h"
#include "support/engine_test.h"
#include "support/octree_map.h"

using namespace engine;

namespace {

constexpr float kReach = 0.2f;  ///< metres: a node's radius

/// The software driver's context, with nothing drawn.
class ComputePush : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        ASSERT_TRUE(Renderer::StartHeadless(&error)) << error;
        Renderer::SetDrawEveryFrame(false);
        ASSERT_TRUE(ComputeKernel::Available());
    }
    // The base class takes its world down while the renderer still runs, so whatever the scene's
    // objects hold of it can still be given back; the renderer stops last.
    void TearDown() override {
        EngineTest::TearDown();
        Renderer::Stop();
    }
};

}  // namespace

TEST_F(ComputePush, TheKernelPushesACarsNodesOutOfAMapMeshAsTheUsualPushDoes) {
    content::RegisterAll();
    ASSERT_TRUE(Scenes::Start("one utah"));
    Frames(30, 1.0 / 60);
    testing_support::PressedNet net = testing_support::PressNetIntoGround();
    ASSERT_NE(net.ground, nullptr);
    octreeHolderNative& holder = testing_support::BakeOctree(*net.ground);

    collisionCheckOne& gpu = NewObject("checker").Add<collisionCheckOne>();
    OctreeArrays arrays = holder.Arrays();
    // sPos gets its full length before init() and keeps it afterwards: the real positions replace
    // the zeros without changing the count.
    gpu.sPos.assign(net.nodes.size(), Vec3(0));
    gpu.worldVertices.assign(arrays.worldVertices.begin(), arrays.worldVertices.end());
    gpu.triangles.assign(arrays.triangles.begin(), arrays.triangles.end());
    gpu.trianglesIds.assign(arrays.trianglesIds.begin(), arrays.trianglesIds.end());
    gpu.nodes.assign(arrays.nodes.begin(), arrays.nodes.end());
    ASSERT_TRUE(gpu.init());
    // Tick() overwrites sPos, so net.nodes stays behind as the unpushed positions to compare with.
    gpu.sPos = net.nodes;
    gpu.rigidVelMagnitude = 10;
    gpu.Tick();

    int touching = 0;
    float worst = 0;
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        Vec3 q = net.nodes[i], normal, point, expected{0};
        if (CollisionManager::CheckSphereExtra(*net.ground, q, kReach, normal, point)) {
            float d = glm::distance(q, point);
            // d - kReach is negative inside the reach, so the push goes along the normal: at d =
            // 0.15 m it is 5 cm.
            if (d < kReach) expected = -normal * (d - kReach);
        }
        // Zero here is the kernel's sign for no contact, not a position, so such a node must not
        // reach the subtraction below.
        bool untouched = gpu.sPos[i] == Vec3(0);
        ASSERT_EQ(untouched, expected == Vec3(0)) << "node " << i;
        if (untouched) continue;
        ++touching;
        worst = std::max(worst, glm::distance(gpu.sPos[i] - q, expected));
        EXPECT_LT(glm::distance(gpu.forceP[i], point), testing_support::kPushTolerance);
        // At 10 m/s the force grows with the depth: 50000 N s/m² times the push and the speed.
        EXPECT_LT(glm::distance(gpu.forceDirs[i], expected * 50000.0f * 10.0f), 50000.0f * 10 * 1e-4f);
    }
    std::printf("%d of %zu nodes touch; largest difference of a push %.2g m\n", touching, net.nodes.size(), worst);
    // Without enough contacts the loop would mostly compare untouched nodes and prove little.
    EXPECT_GT(touching, 30);
    EXPECT_LT(worst, testing_support::kPushTolerance);
}

TEST_F(ComputePush, ANetOfNoNodesAndAKernelThatCannotBuildLeaveEverythingAsItWas) {
    collisionCheckOne& gpu = NewObject("checker").Add<collisionCheckOne>();
    gpu.worldVertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    gpu.triangles = {0, 1, 2};
    gpu.trianglesIds = {0};
    gpu.nodes = {{.pos = {0.5f, 0, 0.5f}, .size = 2, .trianglesIdsLength = 1}};
    // A valid mesh with no nodes must still start up; Tick() then has nothing to push.
    ASSERT_TRUE(gpu.init());
    gpu.Tick();
    EXPECT_TRUE(gpu.sPos.empty());

    // The kernel's name is replaced in the set-up callback, before init() looks for it.
    collisionCheckOne& broken =
        NewObject("broken").Add<collisionCheckOne>([](collisionCheckOne& c) { c.collisionShader = "no_such_kernel"; });
    broken.sPos = {{0.2f, 0.1f, 0.2f}};
    EXPECT_FALSE(broken.init());
    // Tick() after a failed init() must leave the positions alone rather than zero them as if
    // nothing had touched.
    broken.Tick();
    EXPECT_EQ(broken.sPos[0], Vec3(0.2f, 0.1f, 0.2f));
    // One warning for the whole test: the empty net gives none, and the broken kernel does not
    // complain again when ticked.
    EXPECT_EQ(testing_support::WarningLines().size(), 1u);
}
