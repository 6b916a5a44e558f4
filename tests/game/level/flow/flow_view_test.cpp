// The air-flow view: how a line traces a shape, and a holder for every car the player drives.

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "game/level/flow/aero_box.h"
#include "game/level/flow/aero_box_keeper.h"
#include "game/level/flow/aero_dynamic_shower.h"
#include "game/level/replay/replay_rig.h"

using namespace engine;

namespace {

constexpr Vec3 kSmooth{0, 0, 1};  ///< the colour of a skin that does not turn (sRGB)
constexpr Vec3 kSharp{1, 0, 0};

class FlowViewTest : public replay_test::ReplayTest {
protected:
    /// A flat panel 1 m up, from 1 m to 3 m ahead of the origin along +z.
    MeshCollider& Panel() {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, 1, 1}, {1, 1, 1}, {-1, 1, 3}, {1, 1, 3}};
        mesh->subMeshes = {{0, 2, 1, 1, 2, 3}};
        Object& panel = NewObject("panel");
        MeshCollider& collider = panel.Add<MeshCollider>();
        collider.SetTrigger(true);
        collider.SetMesh(mesh);
        Loop::Frame(kFrame);
        return collider;
    }
    /// A line 0.5 m up at the origin, its points 0.1 m apart along +z.
    aeroDynamicShower& Line(int points, MeshCollider& panel) {
        Object& emitter = NewObject("line");
        emitter.SetPosition({0, 0.5f, 0});
        LineRenderer& drawn = emitter.Add<LineRenderer>();
        return emitter.Add<aeroDynamicShower>([&](aeroDynamicShower& made) {
            made.line = drawn;
            made.col = panel;
            made.flowCount = points;
            made.period = 0.1f;
            made.upVal = 0;
            made.transitColor = {.colours = {{kSmooth, 0}, {kSharp, 1}}};
            made.startColorCollided = kSmooth;
        });
    }
    /// A holder of one line, as the scene builds them.
    void Keeper() {
        keeper_ = NewObject("flow view").Add<aeroBoxKeeper>([](aeroBoxKeeper& made) {
            made.buildHolder = [](Object& holder) {
                NewObject("line", &holder).Add<aeroDynamicShower>();
                holder.Add<aeroBox>();
            };
        });
        Loop::Frame(kFrame);
    }
    Ref<aeroBoxKeeper> keeper_;
};

}  // namespace

TEST(FlowLine, KeysSitOnEverySixthPointAfterTheFirstAndTurnsAreCappedAtOne) {
    const int points[] = {0, 1, 4, 5, 6, 11, 17, 35, 36, 40, 41};
    const int keys[] = {0, -1, -1, 1, -1, 2, 3, 6, -1, -1, -1};
    for (size_t i = 0; i < std::size(points); ++i)
        EXPECT_EQ(aeroDynamicShower::KeyOfPoint(points[i]), keys[i]) << points[i];
    EXPECT_EQ(aeroDynamicShower::findDifference({0, 1, 0}, {0, 1, 0}), 0);
    EXPECT_FLOAT_EQ(aeroDynamicShower::findDifference({0, 1, 0}, {0.6f, 0.8f, 0}), glm::length(Vec3(0.6f, 0.2f, 0)));
    EXPECT_EQ(aeroDynamicShower::findDifference({0, 1, 0}, {0, -1, 0}), 1);
}

TEST_F(FlowViewTest, ALineOf36PointsSetsAllSevenKeysAndOneOf20OnlyFour) {
    MeshCollider& panel = Panel();
    aeroDynamicShower& longLine = Line(36, panel);
    longLine.calculateFlow();
    EXPECT_EQ(longLine.line->gradient.colours.size(), 7u);
    EXPECT_EQ(longLine.line->gradient.alphas.size(), 7u);
    EXPECT_EQ(longLine.line->positions.size(), 36u);
    aeroDynamicShower& shortLine = Line(20, panel);
    shortLine.calculateFlow();
    EXPECT_EQ(shortLine.line->gradient.colours.size(), 4u);
    aeroDynamicShower& capped = Line(60, panel);
    capped.calculateFlow();
    EXPECT_EQ(capped.line->positions.size(), static_cast<size_t>(aeroDynamicShower::kMaxPoints));
}

TEST_F(FlowViewTest, PointsOffTheSkinKeepTheHolderHeightUntilTheFirstHitAndThenThatHitsHeight) {
    aeroDynamicShower& line = Line(36, Panel());
    line.calculateFlow();
    ASSERT_TRUE(line.firstCollided);
    EXPECT_FLOAT_EQ(line.firstCollidedHeight, 1);
    for (int j = 0; j < 36; ++j) {
        const size_t at = static_cast<size_t>(j);
        const float z = 0.1f * static_cast<float>(j);
        const bool onPanel = z >= 1 - 1e-4f && z <= 3 + 1e-4f;
        if (z > 0.95f && z < 1.05f) continue;  // a ray on the panel's very edge may go either way
        EXPECT_EQ(line.collided[at], onPanel) << j;
        const float traced = onPanel ? 1.0f : (z < 1 ? 0.5f : 1.0f);
        EXPECT_NEAR(line.posFlowLocal[at].y, traced, 1e-4f) << j;
        // Drawn, the points off the panel tuck just under it.
        EXPECT_NEAR(line.Owner().TransformPoint(line.posFlow[at]).y, onPanel ? 1.0f : 0.9f, 1e-4f) << j;
    }
}

TEST_F(FlowViewTest, KeysOnOneFlatPanelTakeTheSmoothColour) {
    aeroDynamicShower& line = Line(36, Panel());
    line.calculateFlow();
    // Keys 2 to 4 (points 11, 17, 23) lie on the panel, with key 1 (point 5) off it.
    for (size_t key = 3; key <= 4; ++key) {
        EXPECT_EQ(line.differences[key], 0) << key;
        const Vec4 colour = line.line->gradient.Evaluate(static_cast<float>(key) / 7);
        EXPECT_NEAR(colour.x, kSmooth.x, 1e-4f);
        EXPECT_NEAR(colour.z, kSmooth.z, 1e-4f);
    }
    EXPECT_EQ(line.differences[2], 1);  // from no normal at all
}

TEST_F(FlowViewTest, EveryCarGetsItsOwnHolderAndTheViewFollowsTheCurrentOne) {
    Keeper();
    EXPECT_EQ(aeroBox::OfCar(Car()), nullptr);  // none until the view is wanted
    aeroBox* first = keeper_->Current();
    ASSERT_NE(first, nullptr);
    Loop::Frame(kFrame);  // the holder's first frame hides it
    EXPECT_EQ(first->Owner().Parent(), &Car());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    keeper_->Toggle();
    Loop::Frame(kFrame);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    Loop::Frame(kFrame);
    ASSERT_TRUE(first->mainCollider);
    EXPECT_EQ(first->mainCollider->Owner().Parent(), &Car());

    Ref<aeroBox> old = first;
    ChangeCar();
    Loop::Frame(kFrame);
    Loop::Frame(kFrame);
    EXPECT_FALSE(old);
    aeroBox* fresh = keeper_->Current();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Owner().Parent(), &Car());
    EXPECT_TRUE(fresh->Owner().ActiveSelf());  // the view was on, and stays on
    ASSERT_TRUE(fresh->mainCollider);          // with a skin of its own car's
    EXPECT_EQ(fresh->mainCollider->Owner().Parent(), &Car());
    keeper_->Toggle();
    EXPECT_FALSE(fresh->Owner().ActiveSelf());
}
