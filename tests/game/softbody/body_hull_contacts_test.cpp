// The car body's hard hull: which of its contacts reach the solver, and how deep.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/object.h"
#include "game/softbody/collision/body_collider.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "support/engine_test.h"

using engine::Vec3;

namespace {

constexpr Vec3 kFromBelow(0, 1, 0);  ///< a contact normal pointing up into an upright car

class BodyHullContactsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Object& body = engine::NewObject("body");
        hull = body.Add<engine::MeshCollider>();
        filter = body.Add<testModifyContacts>();
        filter->col = hull;
        filter->tUp = Vec3(0, 1, 0);
        checker = engine::NewObject("volume").Add<softCollisionChecker>();
        manager = engine::NewObject("collision manager").Add<CollisionManager>();
        filter->softChecker = checker;
        filter->collisionManager = manager;
    }

    /// Hands one pair of points, all with `normal`, to the filter and returns what the solver gets.
    std::vector<engine::ModifiableContactPoint> Filter(const std::vector<float>& separations, Vec3 normal) {
        std::vector<engine::ModifiableContactPair> pairs(1);
        pairs[0].collider = hull.Get();
        for (float separation : separations)
            pairs[0].points.push_back({.point = Vec3(0), .normal = normal, .separation = separation});
        filter->ModificationEvent(pairs);
        return pairs[0].points;
    }

    engine::Ref<engine::MeshCollider> hull;
    engine::Ref<testModifyContacts> filter;
    engine::Ref<softCollisionChecker> checker;
    engine::Ref<CollisionManager> manager;
};

TEST_F(BodyHullContactsTest, OnlyGroundUnderACarWhoseNodesRestPushesTheHullOut) {
    const struct {
        const char* state;
        bool penetrating;  ///< the car's volume touches something while moving
        bool cantDown;     ///< the node push rests: the car is slow, or slow and on its roof
        bool nodesTakeTheBlow;
    } kStates[] = {
        {"denting", true, false, true},
        {"slow or on its roof", true, true, false},
        {"at rest", false, true, false},
        {"volume touches nothing", false, false, false},
    };
    const struct {
        const char* surface;
        Vec3 normal;  ///< pointing into the car
        bool ground;
    } kSurfaces[] = {
        {"flat ground", Vec3(0, 1, 0), true}, {"a 60 degree bank", Vec3(0.866f, 0.5f, 0), true},
        {"a pole", Vec3(0, 0, -1), false},    {"a steeper bank", Vec3(0.9f, 0.436f, 0), false},
        {"a ceiling", Vec3(0, -1, 0), false},
    };
    const std::vector<float> kSeparations = {-0.25f, -0.03f, 0, 0.002f, 0.05f};  // metres, as the physics hands them
    for (const auto& state : kStates) {
        checker->penetrating = state.penetrating;
        manager->RestNodePush(state.cantDown);
        EXPECT_EQ(filter->NodesTakeTheBlow(), state.nodesTakeTheBlow) << state.state;
        for (const auto& surface : kSurfaces) {
            std::vector<engine::ModifiableContactPoint> points = Filter(kSeparations, surface.normal);
            for (size_t i = 0; i < kSeparations.size(); ++i) {
                float apart = kSeparations[i];
                float wanted = surface.ground && !state.nodesTakeTheBlow ? apart : 0;
                EXPECT_EQ(points[i].separation, wanted) << state.state << ", " << surface.surface << " " << apart;
                EXPECT_FALSE(points[i].ignored) << "a standing car keeps every contact";
            }
        }
    }
}

TEST_F(BodyHullContactsTest, WithoutAVolumeOrManagerTheHullIsPushedOutOfWhatItOverlaps) {
    filter->softChecker = nullptr;
    EXPECT_FALSE(filter->NodesTakeTheBlow());
    EXPECT_EQ(Filter({-0.1f}, kFromBelow)[0].separation, -0.1f);
    filter->softChecker = checker;
    filter->collisionManager = nullptr;
    checker->penetrating = true;
    EXPECT_FALSE(filter->NodesTakeTheBlow());
}

TEST_F(BodyHullContactsTest, AtSpeedOnlyContactsFromBelowThatDoNotFaceTheTravelReachTheSolver) {
    const Vec3 kAhead(0, 0, 1);
    const struct {
        float speed;  ///< m/s
        Vec3 normal;
        bool ignored;
    } kCases[] = {
        {8, -kAhead, false},                 // at the limit nothing is dropped
        {20, -kAhead, true},                 // a wall met head on: the nodes take it
        {20, kFromBelow, false},             // the road under the car
        {20, Vec3(0, 0.45f, 0.893f), true},  // just at the limit of "from below"
        {20, Vec3(0, 0.6f, 0.8f), false},    // a ramp from below and behind
        {20, Vec3(0, -1, 0), true},          // from above the car
        {20, Vec3(0.8f, 0.6f, 0), false},    // a kerb from below and to the side
    };
    filter->vel = kAhead;
    for (const auto& entry : kCases) {
        filter->magnitude = entry.speed;
        EXPECT_EQ(Filter({-0.01f}, entry.normal)[0].ignored, entry.ignored)
            << entry.speed << " m/s, normal " << entry.normal.x << " " << entry.normal.y << " " << entry.normal.z;
    }
}

TEST_F(BodyHullContactsTest, PairsOfOtherCollidersAreLeftAlone) {
    engine::MeshCollider& other = engine::NewObject("other").Add<engine::MeshCollider>();
    std::vector<engine::ModifiableContactPair> pairs(1);
    pairs[0].collider = &other;
    pairs[0].points.push_back({.point = Vec3(0), .normal = kFromBelow, .separation = -0.02f});
    checker->penetrating = true;
    filter->ModificationEvent(pairs);
    EXPECT_EQ(pairs[0].points[0].separation, -0.02f);
}

}  // namespace
