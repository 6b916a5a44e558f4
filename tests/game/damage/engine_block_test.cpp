// The engine block on its soft node: how far the node is driven decides whether the engine dies or the block falls
// out, and a repair puts it back.

#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/damage/parts/engine_joint.h"
#include "packages/drive/car_controller.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class EngineBlockTest : public testing_support::CarSceneTest {
protected:
    Object& Block() { return Part("Engine/Engine block"); }
};

}  // namespace

TEST_F(EngineBlockTest, HalfAMetreKillsTheEngineTwoTearTheBlockOutAndARepairPutsItBack) {
    struct Case {
        float push;
        bool killed, fallen;
    };
    for (Case c : {Case{0.45f, false, false}, Case{0.6f, true, false}, Case{2.1f, true, true}}) {
        SetUp();
        engineJoint& joint = *Block().Get<engineJoint>();  // found before the soft body rearranges the nodes
        Object& node = *joint.Owner().Parent();
        // The node's picture of the engine in the x-ray view.
        MeshRenderer& glow = node.Add<MeshRenderer>();
        auto xray = std::make_shared<Material>("xray");
        auto empty = std::make_shared<Material>("xray");
        glow.materials = {xray};
        joint.xRayMat = xray;
        joint.emptyMat = empty;
        Run(0.5);
        ASSERT_EQ(joint.parentRend.Get(), &glow);
        drive::CarController& controller = *car->Get<drive::CarController>();
        controller.StartEngine();
        Vec3 rest = node.LocalPosition();
        node.SetLocalPosition(rest + Vec3(0, 0, -c.push));
        Loop::Frame(1.0 / 60);
        EXPECT_EQ(joint.engineKilled, c.killed) << c.push;
        EXPECT_EQ(controller.EngineRunning(), !c.killed) << c.push;
        EXPECT_EQ(joint.breaked, c.fallen) << c.push;
        EXPECT_EQ(joint.Owner().Parent() == &node, !c.fallen) << c.push;
        EXPECT_EQ(glow.materials, std::vector<std::shared_ptr<Material>>{c.fallen ? empty : xray})
            << c.push << ": a node whose block fell out shows nothing";
        node.SetLocalPosition(rest);
        joint.repair();
        EXPECT_EQ(glow.materials, std::vector<std::shared_ptr<Material>>{xray}) << c.push;
        EXPECT_FALSE(joint.engineKilled);
        EXPECT_FALSE(joint.breaked);
        EXPECT_EQ(joint.Owner().Parent(), &node) << "the block rides on its node again";
    }
}

TEST_F(EngineBlockTest, TheBlockKeepsTheHoodsNodesOutAndAnUndamagedHoodStandsClearOfIt) {
    // Both found before the soft body rearranges the nodes.
    MeshCollider* block = Block().Get<MeshCollider>();
    std::vector<Object*> hoodNodes = Part("hood").Children();
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance;
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(manager.EngineBlock(), block) << "the collision manager keeps the hood's nodes out of the engine block";
    // Were a resting hood's node within reach of the block, every tick in contact would push it and dent the hood.
    ASSERT_FALSE(hoodNodes.empty());
    int near = 0;
    for (Object* point : hoodNodes) {
        Vec3 normal, surface;
        if (CollisionManager::CheckSphereExtra(*manager.EngineBlock(), point->Position(),
                                               manager.settings.radiusCheckEngineCollider, normal, surface))
            ++near;
    }
    EXPECT_EQ(near, 0);
}
