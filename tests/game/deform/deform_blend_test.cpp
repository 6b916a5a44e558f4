/*
 * Checks the deformation arithmetic on plain vectors, with no scene or frames. Vertices are
 * weighted against control points at rest, then moved by blending the points' shifts and turns;
 * rotations are fitted separately from the offsets between points. The remaining cases pin down
 * the scalar helpers for elasticity, lift, segments and mass shares. Quaternions are written w
 * first, so (1, 0, 0, 0) is no turn and (0, 0, 0, 0) is a special value that also turns nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/deform/deform_blend.h"

using engine::Quat;
using engine::Vec3;

namespace {
std::vector<Vec3> Blend(const std::vector<Vec3>& vertices, const std::vector<Vec3>& rest, const std::vector<Vec3>& now,
                        float exponent = 5) {
    std::vector<float> weights = deformBlend::ControlWeights(vertices, rest, exponent);
    // All-zero rotations make the blend a pure shift, so the expected numbers need only weights
    // and displacements.
    std::vector<Quat> rotations(rest.size(), Quat(0, 0, 0, 0));
    std::vector<Vec3> result(vertices.size());
    deformBlend::BlendVertices(vertices, now, rest, rotations, weights, result, 0, static_cast<int>(vertices.size()));
    return result;
}
}  // namespace

TEST(DeformBlendTest, ControlPointsAtRestLeaveTheMeshAsItWas) {
    std::vector<Vec3> controls{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<Vec3> vertices{{0.2f, 0.3f, 0.1f}, {0.9f, 0.05f, 0}, {-1, 2, 3}, {0, 0, 0}};
    std::vector<float> weights = deformBlend::ControlWeights(vertices, controls, 5);
    for (size_t i = 0; i < vertices.size(); ++i) {
        float sum = 0;
        // Weights lie vertex by vertex, one per control point: vertex 2 with four controls starts
        // at entry 8.
        for (size_t j = 0; j < controls.size(); ++j) sum += weights[i * controls.size() + j];
        EXPECT_NEAR(sum, 1, 1e-5f);
    }
    std::vector<Vec3> result = Blend(vertices, controls, controls);
    // Exact equality holds when zero shifts are added to a vertex; rebuilding it from weighted
    // points would leave rounding errors.
    for (size_t i = 0; i < vertices.size(); ++i) EXPECT_EQ(result[i], vertices[i]);
}

TEST(DeformBlendTest, AVertexOnAMovedPointFollowsItAndOneHalfWayMovesHalf) {
    std::vector<Vec3> rest{{0, 0, 0}, {2, 0, 0}};
    std::vector<Vec3> now{{0, 0.5f, 0}, {2, 0, 0}};
    std::vector<Vec3> result = Blend({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, rest, now);
    EXPECT_NEAR(result[0].y, 0.5f, 1e-4f);
    // The vertex at x = 1 is 1 m from both points, so each weighs 0.5 and it rises 0.5 * 0.5 =
    // 0.25.
    EXPECT_NEAR(result[1].y, 0.25f, 1e-4f);
    EXPECT_NEAR(result[2].y, 0, 1e-4f);
}

TEST(DeformBlendTest, TheAllZeroRotationTurnsNothingAndStaysZeroWhenFitted) {
    EXPECT_EQ(deformBlend::Rotate(Quat(0, 0, 0, 0), Vec3(1, 2, 3)), Vec3(1, 2, 3));
    std::vector<Vec3> rest{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // One row per point a, holding b - a for every b in order, a itself included: nine entries for
    // three points.
    std::vector<Vec3> offsets;
    for (Vec3 a : rest)
        for (Vec3 b : rest) offsets.push_back(b - a);
    std::vector<Vec3> now{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    std::vector<Quat> rotations(3, Quat(0, 0, 0, 0));
    // The second point has swung from x to z, so there is a turn to find, but a zero starting
    // rotation stays zero.
    deformBlend::FitRotations(now, offsets, true, rotations);
    for (Quat q : rotations) EXPECT_EQ(q, Quat(0, 0, 0, 0));
    // With the flag off nothing is fitted: every rotation becomes the identity, whatever it held
    // and however the net moved.
    deformBlend::FitRotations(now, offsets, false, rotations);
    for (Quat q : rotations) EXPECT_EQ(q, Quat(1, 0, 0, 0));
}

TEST(DeformBlendTest, FittingFindsTheTurnOfARotatedNet) {
    std::vector<Vec3> rest{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    std::vector<Vec3> offsets;
    for (Vec3 a : rest)
        for (Vec3 b : rest) offsets.push_back(b - a);
    Quat turn = engine::AngleAxis(30, {0, 1, 0});
    std::vector<Vec3> now;
    for (Vec3 p : rest) now.push_back(turn * p);
    // Fitting starts from the identity, because an all-zero start would never leave zero.
    std::vector<Quat> rotations(rest.size(), Quat(1, 0, 0, 0));
    deformBlend::FitRotations(now, offsets, true, rotations);
    for (Quat q : rotations) {
        Vec3 turned = deformBlend::Rotate(q, {1, 0, 0}), expected = turn * Vec3(1, 0, 0);
        EXPECT_NEAR(glm::distance(turned, expected), 0, 1e-3f);
    }
}

TEST(DeformBlendTest, ElasticityIsNothingBelowHalfTheFullSpeedAndAllOfItAbove) {
    struct Case {
        // The result is speed / 50 capped at 1, but cut to 0 under one half: 24.9 gives 0 and 25
        // jumps to 0.5.
        float speed, expected;
    } cases[] = {{0, 0}, {24.9f, 0}, {25, 0.5f}, {40, 0.8f}, {50, 1}, {120, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(deformBlend::Elasticity(c.speed, 50), c.expected) << c.speed;
}

TEST(DeformBlendTest, TheLiftOnlyGrows) {
    struct Case {
        // The step is target less current, never negative: from 0.15 towards 0.05 it is 0, not
        // -0.1.
        float current, target, step;
    } cases[] = {{0, 0.1f, 0.1f}, {0.1f, 0.15f, 0.05f}, {0.15f, 0.05f, 0}, {0.05f, 0.05f, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(deformBlend::LiftStep(c.current, c.target), c.step);
    // The crowded values add up to 1.7, past 1, so the lift stops at its largest.
    std::vector<float> crowded{0.8f, 0.9f}, apart{0, 0};
    EXPECT_FLOAT_EQ(deformBlend::LiftTarget(crowded, 0.2f), 0.2f) << "never above the largest lift";
    EXPECT_FLOAT_EQ(deformBlend::LiftTarget(apart, 0.2f), 0);
}

TEST(DeformBlendTest, ClosestPointsOnASegment) {
    EXPECT_EQ(deformBlend::ClosestOnSegment({0, 0, 0}, {2, 0, 0}, {1, 3, 0}), Vec3(1, 0, 0));
    EXPECT_EQ(deformBlend::ClosestOnSegment({0, 0, 0}, {2, 0, 0}, {-5, 1, 0}), Vec3(0, 0, 0));
    // A segment of no length would divide by zero when projecting, so its single point is the
    // answer.
    EXPECT_EQ(deformBlend::ClosestOnSegment({1, 1, 1}, {1, 1, 1}, {4, 0, 0}), Vec3(1, 1, 1));
}

TEST(DeformBlendTest, MassSharesFallFromTheCentreToTheFarthestPoint) {
    std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    std::vector<float> masses;
    std::vector<float> shares = deformBlend::MassShares(points, {0, 0, 0}, 100, masses);
    EXPECT_FLOAT_EQ(shares[0], 1);
    // The share is 1 - 0.95 * distance / farthest: 1 - 0.95 * 1 / 2 = 0.525, and 0.05 at the far
    // end.
    EXPECT_FLOAT_EQ(shares[1], 0.525f);
    EXPECT_FLOAT_EQ(shares[2], 0.05f);
    EXPECT_NEAR(masses[0] + masses[1] + masses[2], 100, 1e-3f);
    // Shares are scaled by their sum, 1 + 0.525 + 0.05 = 1.575, so that the masses add up to the
    // total given.
    EXPECT_NEAR(masses[0], 100 / 1.575f, 1e-3f);
}
