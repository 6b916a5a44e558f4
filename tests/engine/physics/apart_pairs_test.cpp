// Solids that stand apart for a while and then meet: the world remembers what parted them, and must still see them
// meet at the step they do, however they turned or moved in between.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

/// A box of `size` as the eight corners of a convex hull.
std::shared_ptr<Mesh> HullBox(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    mesh->MarkChanged();
    return mesh;
}

MeshCollider& AddHull(Object& object, Vec3 size) {
    return object.Add<MeshCollider>([&](MeshCollider& hull) {
        hull.SetConvex(true);
        hull.SetMesh(HullBox(size));
    });
}

class ApartPairsTest : public PhysicsTest {};

}  // namespace

TEST_F(ApartPairsTest, ASpinningBarStrikesTheBlocksItStoodApartFromAsItComesRound) {
    Physics::SetGravity({0, 0, 0});
    // A heavy bar 4 m long spinning about its middle, a quarter turn a second.
    Object& bar = NewObject("bar");
    MeshCollider& barHull = AddHull(bar, {4, 0.2f, 0.2f});
    RigidBody& spinning = bar.Add<RigidBody>([](RigidBody& b) { b.SetMass(50); });
    // Light blocks on either side of it, in its way whichever way it turns: their corners nearest the bar, at
    // (1.4, 0.8) and (1.4, -0.8), lie 29.7 degrees round, which the bar's face (0.1 m thick) reaches at 26.1.
    struct Block {
        MeshCollider* hull;
        RigidBody* body;
    };
    std::vector<Block> blocks;
    for (float side : {1.0f, -1.0f}) {
        Object& block = NewObject("block");
        block.SetPosition({1.2f, 0, side});
        MeshCollider& hull = AddHull(block, {0.4f, 0.4f, 0.4f});
        blocks.push_back({&hull, &block.Add<RigidBody>([](RigidBody& b) { b.SetMass(1); })});
    }
    Steps(1);
    spinning.SetAngularVelocity({0, 3.14159265f / 2, 0});
    int struck = -1;
    float deepest = 0;
    for (int step = 1; step <= 40; ++step) {
        Steps(1);
        for (const Block& block : blocks) {
            ColliderPenetration overlap;
            if (Physics::Penetration(*block.hull, barHull, overlap)) deepest = std::max(deepest, overlap.depth);
            if (struck < 0 && glm::length(block.body->Velocity()) > 0.05f) struck = step;
        }
    }
    // 26.1 degrees at 90 a second: 0.29 s, the 15th step of 0.02 s.
    EXPECT_GE(struck, 13);
    EXPECT_LE(struck, 17);
    EXPECT_LT(deepest, 0.03f);
    float fastest = 0;
    for (const Block& block : blocks) fastest = std::max(fastest, glm::length(block.body->Velocity()));
    EXPECT_GT(fastest, 1.0f) << "the struck block was not sent off";
}

TEST_F(ApartPairsTest, ATumblingBlockThatFliesAtAnotherHitsItHeadOn) {
    Physics::SetGravity({0, 0, 0});
    Object& mover = NewObject("mover");
    mover.SetPosition({-3, 0, 0});
    AddHull(mover, {0.6f, 0.3f, 1.2f});
    RigidBody& moving = mover.Add<RigidBody>([](RigidBody& b) { b.SetMass(1); });
    Object& target = NewObject("target");
    AddHull(target, {0.5f, 0.5f, 0.5f});
    RigidBody& still = target.Add<RigidBody>([](RigidBody& b) { b.SetMass(1); });
    Steps(1);
    // Turning about the upright as it comes, so that the line that parted them a moment before no longer does.
    moving.SetVelocity({2, 0, 0});
    moving.SetAngularVelocity({0, 3, 0});
    bool met = false;
    float metAt = 0;  ///< where the mover's middle was when the target first moved
    for (int step = 0; step < 100 && !met; ++step) {
        Steps(1);
        met = glm::length(target.Position()) > 0.005f;
        metAt = mover.Position().x;
    }
    // They meet once the gap between their middles has closed to between their half widths along x (0.25 m for
    // the target, 0.15 to 0.67 m for the turning mover): the mover is then 0.4 to 0.92 m short of the target.
    ASSERT_TRUE(met) << "the target never moved";
    EXPECT_GT(metAt, -0.95f);
    EXPECT_LT(metAt, -0.38f);
    EXPECT_GT(still.Velocity().x, 0.3f);
}
