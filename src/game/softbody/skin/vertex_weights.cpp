#include "game/softbody/skin/vertex_weights.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/parallel.h"
#include "engine/math/best_fit_turn.h"

static constexpr float kDistanceOffset = 0.001f;  ///< metres added to every distance, so a vertex on a node is finite
/// Below this many vertices the work stays on the calling thread. A car's panels all stay there: measured over a
/// drive, waking the pool for them cost twice the process time that the work itself did.
static constexpr int kVerticesPerJob = 65536;

/// One vertex's weights with `fade`: each normalised weight less the minimum, those left above nothing normalised to
/// sum 1. With none left (a vertex about as far from many nodes) every node keeps its plain share.
static void KeepFaded(const std::vector<double>& raw, double sum, float minimum, VertexWeights& weights) {
    double kept = 0;
    for (double w : raw) kept += std::max(0.0, w / sum - static_cast<double>(minimum));
    const bool none = !(kept > 0);
    for (size_t j = 0; j < raw.size(); ++j) {
        double share = none ? raw[j] / sum : std::max(0.0, raw[j] / sum - static_cast<double>(minimum)) / kept;
        if (!(share > 0)) continue;
        weights.weight.push_back(static_cast<float>(share));
        weights.node.push_back(static_cast<int>(j));
    }
}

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
        if (settings.fade) {
            KeepFaded(raw, sum, settings.minimum, weights);
        } else {
            for (size_t j = 0; j < nodes.size(); ++j) {
                float normalised = sum > 0 ? static_cast<float>(raw[j] / sum) : 0;
                if (normalised > settings.minimum) {
                    weights.weight.push_back(normalised);
                    weights.node.push_back(static_cast<int>(j));
                }
            }
        }
        weights.count.push_back(static_cast<int>(weights.weight.size()) - weights.first.back());
    }
    return weights;
}

namespace {

/// Each node's move from rest, taken once for all the vertices that follow it (the same difference the sum would
/// take at every weight, so the result is the same to the bit). Kept per thread, so that a frame allocates nothing.
std::span<const engine::Vec3> NodeShifts(std::span<const engine::Vec3> nodesNow,
                                         std::span<const engine::Vec3> nodesAtRest) {
    thread_local std::vector<engine::Vec3> shifts;
    size_t count = std::min(nodesNow.size(), nodesAtRest.size());
    shifts.resize(count);
    for (size_t node = 0; node < count; ++node) shifts[node] = nodesNow[node] - nodesAtRest[node];
    return shifts;
}

void DisplaceRange(std::span<const engine::Vec3> original, std::span<const engine::Vec3> shifts,
                   const VertexWeights& weights, float multiplier, std::span<engine::Vec3> result, int begin, int end) {
    for (int v = begin; v < end; ++v) {
        engine::Vec3 offset(0);
        int first = weights.first[static_cast<size_t>(v)];
        for (int e = first; e < first + weights.count[static_cast<size_t>(v)]; ++e)
            offset += shifts[static_cast<size_t>(weights.node[static_cast<size_t>(e)])] *
                      weights.weight[static_cast<size_t>(e)];
        result[static_cast<size_t>(v)] = original[static_cast<size_t>(v)] + offset * multiplier;
    }
}

}  // namespace

void DisplaceVertices(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                      std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                      std::span<engine::Vec3> result, int begin, int end) {
    DisplaceRange(original, NodeShifts(nodesNow, nodesAtRest), weights, multiplier, result, begin, end);
}

void DisplaceVertices(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                      std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                      std::span<engine::Vec3> result) {
    int count = std::min(weights.VertexCount(), static_cast<int>(std::min(original.size(), result.size())));
    std::span<const engine::Vec3> shifts = NodeShifts(nodesNow, nodesAtRest);
    if (count <= kVerticesPerJob) {  // one job: run it here, without handing a task to the pool
        DisplaceRange(original, shifts, weights, multiplier, result, 0, count);
        return;
    }
    engine::ParallelFor(0, count, kVerticesPerJob, [&](int begin, int end) {
        DisplaceRange(original, shifts, weights, multiplier, result, begin, end);
    });
}

void DisplaceVerticesTurning(std::span<const engine::Vec3> original, std::span<const engine::Vec3> nodesNow,
                             std::span<const engine::Vec3> nodesAtRest, const VertexWeights& weights, float multiplier,
                             std::span<engine::Vec3> result, engine::Quat& turn) {
    size_t nodes = std::min(nodesNow.size(), nodesAtRest.size());
    turn = engine::BestFitTurn(nodesAtRest.first(nodes), nodesNow.first(nodes), turn);
    const engine::Vec3 centreAtRest = engine::Centre(nodesAtRest.first(nodes));
    const engine::Vec3 centreNow = engine::Centre(nodesNow.first(nodes));
    // Each node's move from its place in the turned rest shape, and each vertex turned with the net.
    thread_local std::vector<engine::Vec3> bends, turned;
    bends.resize(nodes);
    for (size_t node = 0; node < nodes; ++node)
        bends[node] = nodesNow[node] - (turn * (nodesAtRest[node] - centreAtRest) + centreNow);
    int count = std::min(weights.VertexCount(), static_cast<int>(std::min(original.size(), result.size())));
    turned.resize(static_cast<size_t>(count));
    for (size_t v = 0; v < turned.size(); ++v) turned[v] = turn * (original[v] - centreAtRest) + centreNow;
    DisplaceRange(turned, bends, weights, multiplier, result, 0, count);
}
