#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

/// How far apart two vertices a hair's breadth apart end up when one node of a row moves: the row's nodes sit so
/// that the moved node's plain weight crosses the minimum between the two vertices.
float SplitOfNeighbours(bool fade) {
    std::vector<Vec3> nodes{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}};
    const WeightSettings settings{.exponent = 5, .minimum = 0.05f, .fade = fade};
    // Walk from node 2 towards node 1 until node 2's plain share first drops to the minimum.
    auto share = [&](float x) {
        VertexWeights w = BuildVertexWeights(std::vector<Vec3>{{x, 0.1f, 0}}, nodes, {.exponent = 5, .minimum = 0});
        for (int e = 0; e < w.count[0]; ++e)
            if (w.node[static_cast<size_t>(e)] == 2) return w.weight[static_cast<size_t>(e)];
        return 0.0f;
    };
    float x = 1;
    while (share(x) > 0.05f) x -= 0.0005f;
    std::vector<Vec3> vertices{{x, 0.1f, 0}, {x + 0.001f, 0.1f, 0}};
    VertexWeights weights = BuildVertexWeights(vertices, nodes, settings);
    std::vector<Vec3> moved = nodes;
    moved[2].y -= 1;
    std::vector<Vec3> result(2);
    DisplaceVertices(vertices, moved, nodes, weights, 1, result);
    return glm::distance(result[0], result[1]);
}

}  // namespace

TEST(VertexWeights, FadedWeightsKeepNeighboursTogetherWhereAWeightIsDropped) {
    // Dropped from above the minimum, node 2's weight leaves one vertex and not its neighbour a millimetre away: the
    // pair splits by about the minimum times the node's metre of travel. Faded, it is gone smoothly.
    EXPECT_GT(SplitOfNeighbours(false), 0.04f);
    EXPECT_LT(SplitOfNeighbours(true), 0.003f);
}

TEST(VertexWeights, FadedWeightsShareTheWholeVertex) {
    struct Case {
        const char* what;
        std::vector<Vec3> nodes;
        Vec3 vertex;
    };
    std::vector<Vec3> ring;
    for (int i = 0; i < 24; ++i) {
        float angle = static_cast<float>(i) * 6.2831853f / 24;
        ring.push_back({std::cos(angle), std::sin(angle), 0});
    }
    const Case cases[] = {
        {"between two close nodes, a third far off", {{-0.1f, 0, 0}, {0.1f, 0, 0}, {0, 0, 0.9f}}, {0, 0, 0.02f}},
        {"on a node", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {1, 0, 0}},
        {"equally far from 24 nodes: none above the minimum, all kept", ring, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        VertexWeights weights = BuildVertexWeights(std::vector<Vec3>{c.vertex}, c.nodes, {.exponent = 1, .fade = true});
        float sum = 0;
        for (int e = 0; e < weights.count[0]; ++e) sum += weights.weight[static_cast<size_t>(e)];
        EXPECT_NEAR(sum, 1, 1e-5) << c.what;
        // Moved with all its nodes, the vertex moves as far as they do.
        std::vector<Vec3> moved = c.nodes;
        for (Vec3& node : moved) node.y += 1;
        std::vector<Vec3> result(1);
        DisplaceVertices(std::vector<Vec3>{c.vertex}, moved, c.nodes, weights, 1, result);
        EXPECT_NEAR(result[0].y - c.vertex.y, 1, 1e-5) << c.what;
    }
}

namespace {

/// A wing-sized panel: a net of 4 x 3 nodes over 1.0 x 0.6 m and a drawn grid of 21 x 13 vertices over it, tied with
/// a panel's weights (inverse square, faded).
struct Panel {
    static constexpr int kColumns = 21, kRows = 13;
    std::vector<Vec3> nodes, vertices;
    VertexWeights weights;
    Panel() {
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 4; ++x) nodes.push_back({x / 3.0f, 0, z * 0.3f});
        for (int z = 0; z < kRows; ++z)
            for (int x = 0; x < kColumns; ++x) vertices.push_back({x / 20.0f, 0, z * 0.05f});
        weights = BuildVertexWeights(vertices, nodes, {.exponent = 2, .minimum = 0.05f, .fade = true});
    }
    /// The largest ratio of a grid edge's length now to its length at rest.
    float Stretch(const std::vector<Vec3>& now) const {
        float largest = 0;
        auto edge = [&](int a, int b) {
            largest = std::max(largest,
                               glm::distance(now[static_cast<size_t>(a)], now[static_cast<size_t>(b)]) /
                                   glm::distance(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)]));
        };
        for (int z = 0; z < kRows; ++z)
            for (int x = 0; x < kColumns; ++x) {
                if (x + 1 < kColumns) edge(z * kColumns + x, z * kColumns + x + 1);
                if (z + 1 < kRows) edge(z * kColumns + x, (z + 1) * kColumns + x);
            }
        return largest;
    }
};

}  // namespace

TEST(VertexWeights, APanelSwingingFromOneEndTurnsWithItsNetInsteadOfShearing) {
    Panel panel;
    auto turning = [&](const std::vector<Vec3>& nodes) {
        std::vector<Vec3> result(panel.vertices.size());
        engine::Quat turn(1, 0, 0, 0);
        DisplaceVerticesTurning(panel.vertices, nodes, panel.nodes, panel.weights, 1, result, turn);
        return result;
    };
    auto adding = [&](const std::vector<Vec3>& nodes) {
        std::vector<Vec3> result(panel.vertices.size());
        DisplaceVertices(panel.vertices, nodes, panel.nodes, panel.weights, 1, result);
        return result;
    };
    // Swung about its held end (the line x = 0), its net keeping every length: the mesh swings whole.
    for (float degrees : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(degrees);
        engine::Quat swing = engine::AngleAxis(degrees, {0, 0, 1});
        std::vector<Vec3> swung;
        for (const Vec3& node : panel.nodes) swung.push_back(swing * node);
        std::vector<Vec3> turned = turning(swung);
        EXPECT_LT(panel.Stretch(turned), 1.001f) << "a swing is no stretch";
        for (size_t v = 0; v < turned.size(); ++v)
            ASSERT_LT(glm::distance(turned[v], swing * panel.vertices[v]), 1e-4f);
        if (degrees >= 60) {
            EXPECT_GT(panel.Stretch(adding(swung)), 1.1f) << "adding up the nodes' moves shears it";
        }
    }
    // Swung and bent down at its free end, it bends with its nodes: the far corner sits on its node.
    engine::Quat swing = engine::AngleAxis(50, {0, 0, 1});
    std::vector<Vec3> bent;
    for (const Vec3& node : panel.nodes) bent.push_back(swing * (node + Vec3(0, -0.2f * node.x * node.x, 0)));
    std::vector<Vec3> turned = turning(bent);
    EXPECT_LT(glm::distance(turned.back(), bent.back()), 1e-3f);
    EXPECT_LT(panel.Stretch(turned), panel.Stretch(adding(bent)) - 0.1f);
    // Moved without turning, it moves as the nodes' moves add up; a net that has not moved leaves it as it was.
    std::vector<Vec3> pushed;
    for (const Vec3& node : panel.nodes) pushed.push_back(node + Vec3(0, -0.1f * node.x, 0.2f));
    std::vector<Vec3> plain = adding(pushed);
    turned = turning(pushed);
    for (size_t v = 0; v < turned.size(); ++v) ASSERT_LT(glm::distance(turned[v], plain[v]), 0.02f);
    turned = turning(panel.nodes);
    for (size_t v = 0; v < turned.size(); ++v) ASSERT_LT(glm::distance(turned[v], panel.vertices[v]), 1e-5f);
}
