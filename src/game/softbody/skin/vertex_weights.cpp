#include "game/softbody/skin/vertex_weights.h"

#include <cmath>

#include "engine/core/parallel.h"

static constexpr float kDistanceOffset = 0.001f;  ///< metres added to every distance, so a vertex on a node is finite
/// Below this many vertices the work stays on the calling thread. A car's panels all stay there: measured over a
/// drive, waking the pool for them cost twice the process time that the work itself did.
static constexpr int kVerticesPerJob = 65536;

VertexWeights BuildVertexWeights(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> nodes,
                                 const WeightSettings& settings) {
    VertexWeights weights;
    weights.first.reserve(vertices.size());
    weights.count.reserve(vertices.size());
    std::vector<double> raw(nodes.size());
    for (const engine::Vec3& vertex : vertices) {
        double sum = 0;
        for (size_t j = 0; j < nodes.size(); ++j) {
            raw[j] = 1.0 / std::pow(static_cast<double>(glm::distance(vertex, nodes[j])) + kDistanceOffset,
                                    static_cast<double>(settings.exponent));
            sum += raw[j];
        }
        weights.first.push_back(static_cast<int>(weights.weight.size()));
        for (size_t j = 0; j < nodes.size(); ++j) {
            float normalised = sum > 0 ? static_cast<float>(raw[j] / sum) : 0;
            if (normalised > settings.minimum) {
                weights.weight.push_back(normalised);
                weights.node.push_back(static_cast<int>(j));
            }
        }
        weights.count.push_back(static_cast<int>(weights.weight.size()) - weights.first.back());
    }
    return weights;
}

void DisplaceVertices(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                      std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                      std::span<engine::Vec3> result, int begin, int end) {
    for (int v = begin; v < end; ++v) {
        engine::Vec3 offset(0);
        int first = weights.first[static_cast<size_t>(v)];
        for (int e = first; e < first + weights.count[static_cast<size_t>(v)]; ++e) {
            size_t node = static_cast<size_t>(weights.node[static_cast<size_t>(e)]);
            offset += (nodesNow[node] - nodesAtRest[node]) * weights.weight[static_cast<size_t>(e)];
        }
        result[static_cast<size_t>(v)] = original[static_cast<size_t>(v)] + offset * multiplier;
    }
}

void DisplaceVertices(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                      std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                      std::span<engine::Vec3> result) {
    int count = std::min(weights.VertexCount(), static_cast<int>(std::min(original.size(), result.size())));
    if (count <= kVerticesPerJob) {  // one job: run it here, without handing a task to the pool
        DisplaceVertices(original, nodesNow, nodesAtRest, weights, multiplier, result, 0, count);
        return;
    }
    engine::ParallelFor(0, count, kVerticesPerJob, [&](int begin, int end) {
        DisplaceVertices(original, nodesNow, nodesAtRest, weights, multiplier, result, begin, end);
    });
}
