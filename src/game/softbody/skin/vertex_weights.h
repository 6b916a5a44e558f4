#pragma once

// How a mesh follows a net: each vertex is tied once to its nearest nodes by inverse-distance weights, and each frame
// moves by the weighted displacement of those nodes.

#include <span>
#include <vector>

#include "engine/math/vector.h"

/// Sparse weights in compressed rows: vertex v's weights are entries first[v] .. first[v] + count[v] - 1.
struct VertexWeights {
    std::vector<float> weight;
    std::vector<int> node;   ///< node index of each kept weight
    std::vector<int> first;  ///< per vertex
    std::vector<int> count;  ///< per vertex

    int VertexCount() const { return static_cast<int>(first.size()); }
};

struct WeightSettings {
    float exponent = 5;     ///< inverse-distance power
    float minimum = 0.05f;  ///< normalised weights not above this are dropped (the rest are not renormalised)
    /// Weights fade out to nothing at `minimum` instead of dropping from above it, and those kept share the whole of
    /// the vertex: two vertices side by side then move alike, where a weight kept by one and dropped by the other
    /// would tear them apart by that share of its node's move, however close they sit.
    bool fade = false;
};

/// Ties every vertex to the nodes: w = 1 / (distance + 0.001)^exponent, normalised over all nodes, kept above minimum
/// (with `fade`, less the minimum, then normalised again over those kept; a vertex that would keep none keeps all).
VertexWeights BuildVertexWeights(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> nodes,
                                 const WeightSettings& settings = {});

/// result[v] = original[v] + multiplier * sum of weight * (node now - node at rest), for vertices [begin, end).
void DisplaceVertices(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                      std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                      std::span<engine::Vec3> result, int begin, int end);

/// The same over all vertices, spread over the cores for large meshes.
void DisplaceVertices(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                      std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                      std::span<engine::Vec3> result);

/// The same for a net that swings free, a panel hanging from one end: the vertices go with the nodes' best-fit turn
/// about their centre (`turn`, refined from its value and written back), and only each node's move away from that
/// turned rest shape bends them. Adding up the nodes' moves alone would shear a swinging panel, drawing it out by
/// half again at a 60 degree swing, though its net keeps every length. With no turn, the result is that of
/// `DisplaceVertices` for weights that share the whole vertex.
void DisplaceVerticesTurning(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                             std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                             std::span<engine::Vec3> result, engine::Quat& turn);
