// A soft tyre's tread nodes: laid out in five rings with their neighbour rows, pushed out of what touches the tyre
// (the push spreading to neighbours already visited this frame), never moved on the sidewalls, and back at rest as
// soon as nothing touches the tyre or it is repaired.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "game/softbody/tyres/deform_tire.h"
#include "support/engine_test.h"

namespace {

using engine::Vec3;

struct RowCase {
    int ring, index;
    std::vector<int> row;
};

TEST(TyreRingRowTest, ListsTheRingNeighboursThenThoseOfTheNeighbouringRings) {
    constexpr int kCount = 12;
    const RowCase cases[] = {
        {2, 0, {25, 23, 12, 13, 23, 36, 37, 47}},  // the first node of a ring: the previous ring's last one
        {0, 0, {1, 11, 12, 13, 23}},               // ring 0's first node closes its own ring
        {1, 5, {18, 16, 5, 6, 4, 29, 30, 28}},
        {4, 11, {48, 58, 47, 36, 46}},  // a last node leans on its ring's first
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(TyreRingRow(c.ring, c.index, kCount), c.row) << "ring " << c.ring << " node " << c.index;
    EXPECT_EQ(TyreRingRow(1, 0, 1), (std::vector<int>{2, 0, 0, 1, 0, 2, 3, 2, 1, 0, 0, 0, -1, 2, 2, 1}))
        << "a ring of one node lists the first node's entries, then the last node's";
}

constexpr int kCount = 12;
constexpr float kTread = 0.3f;    ///< metres
constexpr float kInset = 0.1f;    ///< metres, the probe's reach
constexpr float kDepth = 0.03f;   ///< metres the probe meets the obstacle by
constexpr float kPebble = 0.02f;  ///< metres, the obstacle's radius: it reaches one node's probe only

class DeformTireTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Object& object = engine::NewObject("soft tyre");
        DeformTire& made = object.Add<DeformTire>([](DeformTire& t) {
            t.countLine = kCount;
            t.radius = kTread;
            t.sideRadius = 0.2f;
            t.wheelWidth = 0.5f;  // the tread rings 15 cm apart, so that a pebble meets one ring only
            t.sideWidth = 0.7f;
            t.addRadiusVal = kInset;
            t.BuildNodes();
        });
        tyre = made;
        Frames(1, 1.0 / 60);
    }

    /// How far node `node` is from where it rests, in the tyre's frame.
    Vec3 Moved(int node) const {
        auto i = static_cast<size_t>(node);
        return tyre->controlPoints[i]->LocalPosition() - tyre->controlPointsOriginal[i];
    }

    /// A small stone `above` the rest place of node `node`, as far off as makes its probe meet the stone by `kDepth`.
    engine::Object& PebbleAt(int node, Vec3 outward) {
        engine::Object& pebble = engine::NewObject("pebble");
        Vec3 at = tyre->controlPointsOriginal[static_cast<size_t>(node)];
        pebble.SetPosition(at + outward * (kInset + kPebble - kDepth));
        pebble.Add<engine::SphereCollider>([](engine::SphereCollider& s) { s.SetRadius(kPebble); });
        return pebble;
    }

    engine::Ref<DeformTire> tyre;
};

}  // namespace

TEST_F(DeformTireTest, BuildsFiveRingsWithTheTreadSetInByTheProbesReach) {
    ASSERT_EQ(tyre->controlPoints.size(), static_cast<size_t>(DeformTire::kRings * kCount));
    ASSERT_EQ(tyre->beams.size(), tyre->controlPoints.size());
    ASSERT_EQ(tyre->initDist.size(), tyre->controlPoints.size());
    EXPECT_EQ(static_cast<engine::Object&>(*tyre->controlPoints[0]).name, "pTire0");
    EXPECT_EQ(static_cast<engine::Object&>(*tyre->controlPoints[59]).name, "pTire59");
    for (int ring = 0; ring < DeformTire::kRings; ++ring) {
        bool tread = ring > 0 && ring < DeformTire::kRings - 1;
        int first = ring * kCount;
        EXPECT_EQ(tyre->deformableLines[static_cast<size_t>(first)], tread) << "ring " << ring;
        Vec3 at = tyre->controlPointsOriginal[static_cast<size_t>(first)];
        EXPECT_NEAR(at.y, tread ? kTread - kInset : 0.2f, 1e-6f) << "ring " << ring;
    }
    EXPECT_NEAR(tyre->controlPointsOriginal[0].x, -0.7f * kTread, 1e-6f);
    EXPECT_NEAR(tyre->controlPointsOriginal[kCount].x, -0.5f * kTread, 1e-6f);
    // Rest lengths are measured before the tread is set in: node 24's first neighbour is 30 degrees round the ring.
    EXPECT_NEAR(tyre->initDist[24].d[0], 2 * kTread * std::sin(3.14159265f / kCount), 1e-5f);
}

TEST_F(DeformTireTest, AProbeMeetingAStoneByThreeCentimetresMovesItsNodeThreeCentimetresOut) {
    constexpr int kTop = 2 * kCount;  // the middle tread ring's node at the top
    engine::Object& pebble = PebbleAt(kTop, {0, 1, 0});
    Frames(1, 1.0 / 60);
    ASSERT_EQ(tyre->meshes.size(), 1u);
    EXPECT_NEAR(Moved(kTop).y, -kDepth, 1e-4f);
    EXPECT_NEAR(glm::length(Moved(kTop)), kDepth, 1e-4f);
    EXPECT_NEAR(tyre->DeepestDent(), 2 * 0.9f * kDepth, 1e-4f) << "node 23, below";
    EXPECT_TRUE(tyre->Dented());
    // Neighbours visited before the pushed node keep 0.9 of its push, node 23 twice as it is listed twice; later
    // ones are set back at their turn.
    for (int earlier : {12, 13}) EXPECT_NEAR(glm::length(Moved(earlier)), 0.9f * kDepth, 1e-4f) << earlier;
    EXPECT_NEAR(glm::length(Moved(23)), 2 * 0.9f * kDepth, 1e-4f);
    for (int later : {25, 36, 37, 47}) EXPECT_EQ(glm::length(Moved(later)), 0) << later;

    engine::Destroy(pebble);
    Frames(2, 1.0 / 60);
    EXPECT_TRUE(tyre->meshes.empty());
    EXPECT_EQ(tyre->DeepestDent(), 0) << "nothing is kept once the contact has gone";
    EXPECT_FALSE(tyre->Dented());
}

TEST_F(DeformTireTest, TheSidewallsStayAtTheRimAndARepairLeavesTheTreadRound) {
    engine::Object& wall = PebbleAt(0, {-1, 0, 0});  // beside sidewall ring 0's top node
    Frames(1, 1.0 / 60);
    EXPECT_EQ(tyre->DeepestDent(), 0) << "a sidewall node neither moves nor passes a push on";

    engine::Destroy(wall);
    PebbleAt(2 * kCount, {0, 1, 0});
    Frames(1, 1.0 / 60);
    ASSERT_GT(tyre->DeepestDent(), 0);
    tyre->Restore();
    EXPECT_EQ(tyre->DeepestDent(), 0);
    EXPECT_FALSE(tyre->Dented());
}
