// The belts' loop shapes, their generation into named pieces with roles, and the running fraction of the belt.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/special/tank/static_track_belt_builder.h"
#include "game/special/tank/track_belt_parent.h"
#include "game/special/tank/track_belt_piece.h"
#include "game/special/tank/track_shapes.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

TEST(TrackShapes, TheDefaultArcLoopHas58PiecesWithFlatRuns) {
    const std::vector<tank::BeltPose> loop = tank::ArcLoop({});
    ASSERT_EQ(loop.size(), 58u);
    const float fr = 0.25f / (2 * std::tan(glm::radians(7.5f)));
    EXPECT_NEAR(fr, 0.9495f, 1e-4f);
    // 13 front arc pieces, the upper run, 13 rear, the lower run.
    for (int i = 13; i < 29; ++i) EXPECT_NEAR(loop[static_cast<size_t>(i)].h, 2 * fr, 1e-4f) << i;
    for (int i = 42; i < 58; ++i) EXPECT_NEAR(loop[static_cast<size_t>(i)].h, 0, 1e-4f) << i;
    EXPECT_NEAR(loop[0].h, 0, 1e-6f);
    EXPECT_NEAR(loop[12].h, 2 * fr, 1e-4f);
    EXPECT_NEAR(loop[12].angle, 180, 1e-4f);
    // Neighbours stand one pitch apart all the way round, across the joints of arcs and runs too.
    for (size_t i = 0; i < loop.size(); ++i) {
        const tank::BeltPose &a = loop[i], &b = loop[(i + 1) % loop.size()];
        EXPECT_NEAR(std::hypot(a.h - b.h, a.a - b.a), 0.25f, 0.02f) << i;
    }
}

TEST(TrackShapes, ArcsTooUnequalForTheRunsDropThem) {
    // A 5-degree front arc is three times the 15-degree rear's radius: more height than 2 pieces of run can climb.
    const auto loop = tank::ArcLoop({.straightPieces = 2, .frontArcStepAngle = 5, .rearArcStepAngle = 15});
    EXPECT_EQ(loop.size(), 37u + 13u);
    const auto none = tank::ArcLoop({.straightPieces = 0});
    EXPECT_EQ(none.size(), 26u);
}

TEST(TrackShapes, TheDefaultTrapezoidHas68Pieces) {
    const auto profile = tank::TrapezoidProfile({});
    ASSERT_EQ(profile.size(), 68u);
    // The top run's 18 pieces lie at the upper height, pointing forward... along the loop's direction, rearwards.
    for (int i = 0; i < 18; ++i) EXPECT_NEAR(profile[static_cast<size_t>(i)].h, 1.2f, 1e-5f) << i;
    EXPECT_NEAR(profile[0].angle, 0, 1e-4f);
    const auto sharp = tank::TrapezoidProfile({.cornerRadius = 0});
    EXPECT_EQ(sharp.size(), 52u);
}

TEST(TrackBeltParent, ARunAwayWheelMovesTheBeltByAtMostTheFramesShare) {
    // 36 degrees of wheel turn to a piece: 30 degrees in a frame limited to 0.375 of a piece.
    EXPECT_NEAR(TrackBeltParent::Advance(0.1f, 30, 36, 36 * 0.375f), 0.475f, 1e-6f);
    EXPECT_NEAR(TrackBeltParent::Advance(0.9f, 9, 36, 36 * 0.375f), 0.15f, 1e-6f);   // wraps past 1
    EXPECT_NEAR(TrackBeltParent::Advance(0.1f, -9, 36, 36 * 0.375f), 0.85f, 1e-6f);  // and below 0
    EXPECT_EQ(TrackBeltParent::Advance(0.5f, 1, 0, 10), 0);  // a rate that is not a number becomes 0
}

TEST(TrackBeltParent, AWheelsTurnReadsTruePastAQuarterTurn) {
    float previous = 0, total = 0;
    for (int step = 1; step <= 36; ++step) {
        const float now = tank::TurnAbout(AngleAxis(step * 10.0f, kRight), tank::RotationAxis::X);
        total += std::remainder(now - previous, 360.0f);
        previous = now;
    }
    EXPECT_NEAR(total, 360, 1e-2f);
}

class TrackBeltBuilderTest : public testing_support::EngineTest {
protected:
    Object& Tank() {
        Object& tank = NewObject("tank");
        for (const char* name : {"wheel L", "wheel R"}) NewObject(name, &tank).SetLocalPosition({0, 0.5f, 0});
        return tank;
    }
    static std::vector<Object*> PiecesOf(const Object& root, char side) {
        std::vector<Object*> found;
        for (Object* child : root.Children())
            if (child->name.rfind(std::string("TrackBelt_") + side, 0) == 0) found.push_back(child);
        return found;
    }
};

TEST_F(TrackBeltBuilderTest, TheDefaultLoopIsTwoNamedBeltsOnTheirLayerEitherSide) {
    Object& tank = Tank();
    StaticTrackBeltBuilder& builder = tank.Add<StaticTrackBeltBuilder>([&](StaticTrackBeltBuilder& b) {
        b.leftReferenceWheel = *tank.Find("wheel L");
        b.rightReferenceWheel = *tank.Find("wheel R");
    });
    builder.Build();
    Object* root = builder.GeneratedRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Generated_Track_Belt");
    EXPECT_NE(root->Get<TrackBeltParent>(), nullptr);
    for (char side : {'L', 'R'}) {
        const auto pieces = PiecesOf(*root, side);
        ASSERT_EQ(pieces.size(), 58u);
        EXPECT_EQ(pieces.front()->name, std::string("TrackBelt_") + side + "_001");
        EXPECT_EQ(pieces[6]->name, std::string("TrackBelt_") + side + "_007");
        EXPECT_EQ(pieces.back()->name, std::string("TrackBelt_") + side + "_058");
        for (Object* piece : pieces) {
            EXPECT_EQ(piece->Layer(), 8);
            EXPECT_FLOAT_EQ(piece->LocalPosition().y, side == 'L' ? 1.1f : -1.1f);
            ASSERT_NE(piece->Get<TrackBeltPiece>(), nullptr);
            // No anchor wheels: every piece is a plain one that only slides.
            EXPECT_EQ(piece->Get<TrackBeltPiece>()->Type, TrackBeltPiece::Plain);
        }
    }
    builder.Build();  // again: the old belts go
    Loop::Frame(1.0 / 60);
    int roots = 0;
    for (Object* child : tank.Children()) roots += child->name == "Generated_Track_Belt" ? 1 : 0;
    EXPECT_EQ(roots, 1);
}

TEST_F(TrackBeltBuilderTest, WithoutReferenceWheelsThePiecesAreBare) {
    testing_support::ExpectErrors(0);
    Object& tank = Tank();
    StaticTrackBeltBuilder& builder = tank.Add<StaticTrackBeltBuilder>();
    builder.Build();
    const auto& warnings = testing_support::WarningLines();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find(StaticTrackBeltBuilder::kNoReferenceWheels), std::string::npos);
    Object* root = builder.GeneratedRoot();
    EXPECT_EQ(root->Get<TrackBeltParent>(), nullptr);
    for (Object* piece : PiecesOf(*root, 'L')) EXPECT_EQ(piece->Get<TrackBeltPiece>(), nullptr);
}

TEST_F(TrackBeltBuilderTest, EvenPiecesTakeTheSecondMeshAndMaterials) {
    Object& tank = Tank();
    auto first = std::make_shared<Mesh>(), second = std::make_shared<Mesh>();
    auto paint = std::make_shared<Material>("standard"), worn = std::make_shared<Material>("standard");
    StaticTrackBeltBuilder& builder = tank.Add<StaticTrackBeltBuilder>([&](StaticTrackBeltBuilder& b) {
        b.leftTrackMesh = b.rightTrackMesh = first;
        b.useSecondPiece = true;
        b.leftSecondTrackMesh = second;  // the right side has none: it keeps the first mesh
        b.trackMaterials = {paint};
        b.secondTrackMaterials = {worn};
    });
    builder.Build();
    const auto left = PiecesOf(*builder.GeneratedRoot(), 'L');
    const auto right = PiecesOf(*builder.GeneratedRoot(), 'R');
    EXPECT_EQ(left[0]->Get<MeshRenderer>()->mesh, first);
    EXPECT_EQ(left[1]->Get<MeshRenderer>()->mesh, second);
    EXPECT_EQ(left[1]->Get<MeshRenderer>()->materials.front(), worn);
    EXPECT_EQ(left[2]->Get<MeshRenderer>()->materials.front(), paint);
    EXPECT_EQ(right[1]->Get<MeshRenderer>()->mesh, first);
    EXPECT_EQ(right[1]->Get<MeshRenderer>()->materials.front(), worn);
}

}  // namespace
