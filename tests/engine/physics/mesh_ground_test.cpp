/*
 * Slides and throws dynamic bodies at a triangle-mesh floor at y = 0 and watches their centre
 * height after each step. The extreme height is kept rather than the last one, so a brief hop at a
 * seam or a passage through the floor still counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// About 69.4 m/s, or 1.39 m in one 0.02 s step, while the bodies thrown are only 0.5 m across.
constexpr float kHighwaySpeed = 250 / 3.6f;  ///< m/s

class MeshGroundTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Object& ground = NewObject("ground");
        ground.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(TiledFloor(60, 1)); });
    }
};

TEST_F(MeshGroundTest, ABoxSlidingOverTheSeamsOfATiledFloorStaysDown) {
    RigidBody& crate = DynamicBox({-25, 0.5f, 0.3f}, {1, 1, 1});
    crate.Owner().Get<BoxCollider>()->SetMaterial({.dynamicFriction = 0.05f, .staticFriction = 0.05f});
    crate.SetVelocity({15, 0, 4});
    // These steps are not measured, so the first contact with the floor does not count as a hop.
    Steps(5);
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        highest = std::max(highest, crate.Owner().Position().y);
    }
    EXPECT_GT(crate.Owner().Position().x, -5);  // it really slid across many seams
    // The centre of a 1 m crate lying flat is at 0.5, which leaves 5 cm for a hop.
    EXPECT_LT(highest, 0.55f);
}

TEST_F(MeshGroundTest, NothingFallsThroughTheFloorAtHighwaySpeed) {
    struct Case {
        const char* name;
        bool box;
        Vec3 velocity;
    };
    // The diving cases split the speed 0.6 to 0.8, so its total stays the same.
    const Case cases[] = {
        {"sphere dropping", false, {0, -kHighwaySpeed, 0}},
        {"box dropping", true, {0, -kHighwaySpeed, 0}},
        {"sphere diving", false, {kHighwaySpeed * 0.6f, -kHighwaySpeed * 0.8f, 0}},
        {"box diving", true, {0, -kHighwaySpeed * 0.8f, kHighwaySpeed * 0.6f}},
    };
    for (const Case& c : cases) {
        RigidBody& body = c.box ? DynamicBox({-10, 3, -10}, {0.5f, 0.5f, 0.5f}) : DynamicSphere({-10, 3, -10}, 0.25f);
        body.SetContinuous(true);
        body.SetVelocity(c.velocity);
        float lowest = 10;
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            lowest = std::min(lowest, body.Owner().Position().y);
        }
        EXPECT_GT(lowest, 0.0f) << c.name;
        Destroy(body.Owner());
        // Lets a step pass after the removal, since the next body starts at the same point.
        Steps(1);
    }
}

}  // namespace
