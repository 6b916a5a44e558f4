/*
 * Lays out a model tyre of five rings of nodes, asks TyreSkinWeights which nodes carry a vertex
 * and how much each carries, and checks the answer in two ways. The first test compares single
 * vertices with weights worked out by hand. The second passes the weights on to DisplaceVertices
 * and measures how far the skin moves. Both count on a node's index being ring * kPerRing + its
 * place round the ring, so the node layout and the expected indices must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/softbody/tyres/tyre_skin_weights.h"

using engine::Vec3;

namespace {

constexpr int kPerRing = 24;
constexpr float kTurn = 6.28318530718f;
constexpr float kTread = 0.3f, kRim = 0.2f;  ///< metres from the axle
/// Across the axle and out from it, per ring: rim, tread shoulder, tread middle, tread shoulder, rim.
const float kRingX[] = {-0.12f, -0.09f, 0, 0.09f, 0.12f};
const float kRingRadius[] = {kRim, kTread, kTread, kTread, kRim};

// The axle runs along x; angle 0 points to +y and grows towards +z.
Vec3 OnRing(float x, float radius, float angle) { return {x, std::cos(angle) * radius, std::sin(angle) * radius}; }

/// A tyre's nodes laid out as its builder lays them: ring after ring, node 0 of each at +y.
std::vector<Vec3> TyreNodes() {
    std::vector<Vec3> nodes;
    for (int ring = 0; ring < 5; ++ring)
        for (int i = 0; i < kPerRing; ++i)
            nodes.push_back(OnRing(kRingX[ring], kRingRadius[ring], kTurn * static_cast<float>(i) / kPerRing));
    return nodes;
}

// A vertex's entries are the run of count[vertex] items from first[vertex] in the shared node and
// weight arrays. Summing them gives the right share even if a node is listed twice, and 0 if it is
// absent.
float WeightOn(const VertexWeights& weights, int vertex, int node) {
    float sum = 0;
    for (int e = weights.first[static_cast<size_t>(vertex)];
         e < weights.first[static_cast<size_t>(vertex)] + weights.count[static_cast<size_t>(vertex)]; ++e)
        if (weights.node[static_cast<size_t>(e)] == node) sum += weights.weight[static_cast<size_t>(e)];
    return sum;
}

}  // namespace

TEST(TyreSkinWeights, EachVertexLeansOnTheNodesAroundIt) {
    const float step = kTurn / kPerRing;
    struct Case {
        const char* where;
        Vec3 vertex;
        std::vector<std::pair<int, float>> expected;  ///< node, weight
    };
    // A quarter step before node 0, the vertex is three quarters of a step past node 23, so ring 2
    // gives index 71 a weight of 0.25 and index 48 a weight of 0.75.
    const Case cases[] = {
        {"on a tread node", OnRing(0, kTread, step * 5), {{2 * kPerRing + 5, 1}}},
        {"halfway round between two",
         OnRing(0, kTread, step * 5.5f),
         {{2 * kPerRing + 5, 0.5f}, {2 * kPerRing + 6, 0.5f}}},
        {"between the last node and the first",
         OnRing(0, kTread, -step * 0.25f),
         {{2 * kPerRing + kPerRing - 1, 0.25f}, {2 * kPerRing, 0.75f}}},
        {"halfway across the tread",
         OnRing(0.045f, kTread, step * 3),
         {{2 * kPerRing + 3, 0.5f}, {3 * kPerRing + 3, 0.5f}}},
        {"halfway down the sidewall",
         OnRing(0.105f, (kTread + kRim) / 2, step * 3),
         {{3 * kPerRing + 3, 0.5f}, {4 * kPerRing + 3, 0.5f}}},
        {"inside the rim", OnRing(0.12f, 0.15f, step * 3), {{4 * kPerRing + 3, 1}}},
        {"not a number", Vec3(NAN, 0.3f, 0), {}},
    };
    const std::vector<Vec3> nodes = TyreNodes();
    for (const Case& c : cases) {
        std::vector<Vec3> vertices{c.vertex};
        VertexWeights weights = TyreSkinWeights(vertices, nodes, kPerRing);
        float total = 0;
        for (auto [node, weight] : c.expected) {
            EXPECT_NEAR(WeightOn(weights, 0, node), weight, 1e-4f) << c.where << ", node " << node;
            total += weight;
        }
        // What remains after taking off the vertex's whole run is weight the table did not expect.
        // The NaN case starts from 0, so its run must add up to nothing.
        for (int e = 0; e < weights.count[0]; ++e) total -= weights.weight[static_cast<size_t>(e)];
        EXPECT_NEAR(total, 0, 1e-4f) << c.where << ": no weight on other nodes";
    }
}

TEST(TyreSkinWeights, RubberBetweenEquallyDentedNodesMovesAsFarAsThey) {
    // A pole pressed into the tyre's shoulder moves a run of nodes alike; the rubber between them must move with
    // them, not sag back between each pair into a row of teeth.
    const std::vector<Vec3> nodes = TyreNodes();
    std::vector<Vec3> vertices;
    // One vertex per degree makes the index the angle.
    for (int degree = 0; degree < 360; ++degree)
        vertices.push_back(OnRing(kRingX[1], kTread, kTurn * static_cast<float>(degree) / 360));
    VertexWeights weights = TyreSkinWeights(vertices, nodes, kPerRing);
    std::vector<Vec3> dented = nodes;
    const Vec3 push(0.05f, 0, 0);
    // Nodes sit 15 degrees apart, so 4 to 8 span 60 to 120 degrees, the range checked below.
    for (int i = 4; i <= 8; ++i) dented[static_cast<size_t>(kPerRing + i)] += push;
    std::vector<Vec3> result(vertices.size());
    DisplaceVertices(vertices, dented, nodes, weights, 1, result);
    for (int degree = 60; degree <= 120; ++degree) {
        Vec3 moved = result[static_cast<size_t>(degree)] - vertices[static_cast<size_t>(degree)];
        EXPECT_NEAR(moved.x, push.x, 1e-4f) << degree << " degrees round";
    }
    EXPECT_NEAR(result[200].x, vertices[200].x, 1e-6f) << "rubber far from the dent stays put";
}
