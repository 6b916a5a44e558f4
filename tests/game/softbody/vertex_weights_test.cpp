#include <gtest/gtest.h>

#include <cmath>

#include "game/softbody/skin/vertex_weights.h"

using engine::Vec3;

TEST(VertexWeights, AVertexOnANodeFollowsItFully) {
    std::vector<Vec3> nodes{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    std::vector<Vec3> vertices{{1, 0, 0}};
    VertexWeights weights = BuildVertexWeights(vertices, nodes);
    ASSERT_EQ(weights.count[0], 1);
    EXPECT_EQ(weights.node[0], 1);
    EXPECT_NEAR(weights.weight[0], 1, 1e-6);

    std::vector<Vec3> moved = nodes;
    moved[1] += Vec3(0, -0.2f, 0);
    std::vector<Vec3> result(1);
    DisplaceVertices(vertices, moved, nodes, weights, 1, result);
    EXPECT_NEAR(result[0].y, -0.2f, 1e-5);
    DisplaceVertices(vertices, moved, nodes, weights, 2, result);
    EXPECT_NEAR(result[0].y, -0.4f, 1e-5) << "the damage multiplier scales the movement";
}

TEST(VertexWeights, AVertexEquallyFarFromManyNodesKeepsNoWeight) {
    std::vector<Vec3> nodes;
    for (int i = 0; i < 24; ++i) {
        float angle = static_cast<float>(i) * 6.2831853f / 24;
        nodes.push_back({std::cos(angle), std::sin(angle), 0});
    }
    std::vector<Vec3> vertices{{0, 0, 0}};
    VertexWeights weights = BuildVertexWeights(vertices, nodes);
    EXPECT_EQ(weights.count[0], 0);
    std::vector<Vec3> moved = nodes;
    for (Vec3& node : moved) node.z += 1;
    std::vector<Vec3> result(1);
    DisplaceVertices(vertices, moved, nodes, weights, 1, result);
    EXPECT_EQ(result[0], Vec3(0));
}

TEST(VertexWeights, DroppedWeightsAreNotRenormalised) {
    // Midway between two close nodes, with a third far away: two weights near 0.5 remain, their sum just below 1.
    std::vector<Vec3> nodes{{-0.1f, 0, 0}, {0.1f, 0, 0}, {0.0f, 0, 0.9f}};
    std::vector<Vec3> vertices{{0, 0, 0.02f}};
    VertexWeights weights = BuildVertexWeights(vertices, nodes, {.exponent = 1, .minimum = 0.2f});
    ASSERT_EQ(weights.count[0], 2);
    float kept = weights.weight[0] + weights.weight[1];
    EXPECT_LT(kept, 0.95f);
    std::vector<Vec3> moved = nodes;
    for (Vec3& node : moved) node.y += 1;
    std::vector<Vec3> result(1);
    DisplaceVertices(vertices, moved, nodes, weights, 1, result);
    EXPECT_NEAR(result[0].y, kept, 1e-5) << "a vertex moves by the share of weight it kept";
}

TEST(VertexWeights, LargeMeshesGiveTheSameResultInParallel) {
    std::vector<Vec3> nodes{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<Vec3> vertices;
    for (int i = 0; i < 10000; ++i) vertices.push_back({i % 10 * 0.1f, i / 10 % 10 * 0.1f, i / 100 * 0.01f});
    VertexWeights weights = BuildVertexWeights(vertices, nodes);
    std::vector<Vec3> moved{{0, 0.1f, 0}, {1, 0, 0.2f}, {0.1f, 1, 0}, {0, 0, 0.7f}};
    std::vector<Vec3> parallel(vertices.size()), serial(vertices.size());
    DisplaceVertices(vertices, moved, nodes, weights, 1, parallel);
    DisplaceVertices(vertices, moved, nodes, weights, 1, serial, 0, static_cast<int>(vertices.size()));
    EXPECT_EQ(parallel, serial);
}
