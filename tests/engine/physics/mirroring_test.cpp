// The physics world visits only the objects that changed since its last look. These tests change one object among
// many that stand still, as a map does, and check that the world saw the change.

#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int kStillObjects = 200;  ///< enough that a handful of changes is a small share of the world

class MirroringTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        for (int i = 0; i < kStillObjects; ++i) StaticBox({100.0f + 3 * (i % 20), 0, 3.0f * (i / 20)}, {1, 1, 1});
        Steps(3);
    }
    static const char* FirstHit(Vec3 origin, Vec3 direction, LayerMask mask = Physics::kAllLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, Physics::kNoLimit, mask)) return "nothing";
        return hit.collider->Owner().name.c_str();
    }
};

TEST_F(MirroringTest, AStaticColliderMovedByCodeIsFoundAndMetWhereItNowIs) {
    Object& shelf = StaticBox({0, 0, 50}, {4, 0.5f, 4}, "shelf");
    Steps(150);  // long enough for everything still to fall asleep
    shelf.SetPosition({0, 0, 0});
    EXPECT_STREQ(FirstHit({0, 5, 0}, {0, -1, 0}), "shelf");
    RigidBody& ball = DynamicSphere({0, 3, 0}, 0.5f);
    Steps(100);
    EXPECT_NEAR(ball.Owner().Position().y, 0.75f, 0.05f);  // resting on the moved shelf, not fallen through
}

TEST_F(MirroringTest, ALayerChangeAppliesAtTheNextQuery) {
    Object& wall = StaticBox({0, 0, 5}, {2, 2, 1}, "wall");
    StaticBox({0, 0, 9}, {2, 2, 1}, "ground");
    Steps(1);
    constexpr int kPartsLayer = 8;
    LayerMask withoutParts = ~(1u << kPartsLayer);
    EXPECT_STREQ(FirstHit({0, 0, 0}, {0, 0, 1}, withoutParts), "wall");
    wall.SetLayer(kPartsLayer);
    EXPECT_STREQ(FirstHit({0, 0, 0}, {0, 0, 1}, withoutParts), "ground");
}

TEST_F(MirroringTest, AColliderTakenUnderABodyMovesWithIt) {
    RigidBody& crate = DynamicBox({0, 10, 0}, {1, 1, 1});
    Object& plate = StaticBox({0, 10, 3}, {1, 0.2f, 1}, "plate");
    Steps(1);
    plate.SetParent(&crate.Owner());
    Steps(30);  // the crate falls 1.8 m and takes the plate's shape with it
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Owner().name, "plate");
    EXPECT_EQ(hit.body.Get(), &crate) << "the plate is not part of the crate's body";
    EXPECT_LT(hit.point.y, 9) << "the plate's shape stayed in the air";
}

TEST_F(MirroringTest, ASleepingKinematicBodyWakesWhenMoved) {
    Object& lift = StaticBox({0, -20, 0}, {4, 0.5f, 4}, "lift");
    lift.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Steps(150);
    lift.SetPosition({0, 0, 0});
    EXPECT_STREQ(FirstHit({0, 5, 0}, {0, -1, 0}), "lift");
    RigidBody& ball = DynamicSphere({0, 3, 0}, 0.5f);
    Steps(100);
    EXPECT_NEAR(ball.Owner().Position().y, 0.75f, 0.05f);
}

// A car's parts are kinematic bodies that code moves, that the wheels' rays look at within the step and that the
// step brings in: wherever the looks fall between the moves, the parts are met where they stand in the end.
TEST_F(MirroringTest, AKinematicLiftMovedTwiceByCodeIsMetWhereItEnds) {
    enum class Look { None, AfterTheMove, BetweenTheMoves };
    for (Look look : {Look::None, Look::AfterTheMove, Look::BetweenTheMoves}) {
        SCOPED_TRACE(static_cast<int>(look));
        Object& lift = StaticBox({0, -20, 0}, {4, 0.5f, 4}, "lift");
        lift.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        // A shelf on an object of its own under the lift's, 1 m up and 3 m aside: part of the lift's body.
        Object& shelf = NewObject("shelf", &lift);
        shelf.SetLocalPosition({3, 1, 0});
        shelf.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1, 0.5f, 1}); });
        RigidBody& onLift = DynamicSphere({0, 10, 0}, 0.5f);
        RigidBody& onShelf = DynamicSphere({3, 11, 0}, 0.5f);
        Steps(10);  // the balls fall on, towards where the lift will stand
        lift.SetPosition({0, -40, 0});
        if (look == Look::BetweenTheMoves) FirstHit({0, 5, 0}, {0, -1, 0});
        lift.SetPosition({0, 0, 0});
        if (look == Look::AfterTheMove) FirstHit({0, 5, 0}, {0, -1, 0});
        Steps(150);
        EXPECT_NEAR(onLift.Owner().Position().y, 0.75f, 0.05f);
        EXPECT_NEAR(onShelf.Owner().Position().y, 1.75f, 0.05f);
        for (Object* gone : {&lift, &onLift.Owner(), &onShelf.Owner()}) Destroy(*gone);
        Steps(1);
    }
}

// A moving rig of many pieces lists the same objects at every step. A collider put on one of those objects, or
// taken off it, changes what they mirror without changing the list: it is met where the rig takes it.
TEST_F(MirroringTest, AColliderPutOnOrTakenOffAPieceOfAMovingRigIsMetWhereTheRigTakesIt) {
    constexpr int kPieces = 24;
    constexpr float kStride = 0.5f;  ///< metres the rig moves at each step
    Object& rig = NewObject("rig");
    std::vector<Object*> pieces;
    for (int i = 0; i < kPieces; ++i) {
        pieces.push_back(&NewObject("piece", &rig));
        pieces.back()->SetLocalPosition({4.0f * static_cast<float>(i), 0, 0});
        pieces.back()->Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1, 1, 1}); });
    }
    auto march = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            rig.SetPosition(rig.Position() + Vec3(kStride, 0, 0));
            Steps(1);
        }
    };
    // The top of whatever stands over the third piece, where the rig has taken it.
    auto topOverPiece = [&] {
        RaycastHit hit;
        Vec3 over = pieces[2]->Position() + Vec3(0, 10, 0);
        return Physics::Raycast(over, {0, -1, 0}, hit) ? hit.point.y : -100.0f;
    };
    march(3);
    EXPECT_NEAR(topOverPiece(), 0.5f, 1e-3f);
    auto& dome = pieces[2]->Add<SphereCollider>([](SphereCollider& sphere) { sphere.SetRadius(1.5f); });
    march(6);
    EXPECT_NEAR(topOverPiece(), 1.5f, 1e-3f) << "the new sphere stayed where it was put";
    Destroy(dome);
    march(6);
    EXPECT_NEAR(topOverPiece(), 0.5f, 1e-3f) << "the sphere taken off is still met";
}

}  // namespace
