// A car panel's skin following its nodes: every vertex moved by the weighted shifts of the nodes near it, once a
// frame for each part while the car touches something. The sum of the moved vertices is this benchmark's hash.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/softbody/skin/vertex_weights.h"

namespace {

constexpr int kVerticesPerSide = 30;  ///< 900 vertices, about one body panel's
constexpr int kNodesPerSide = 8;      ///< 64 nodes
constexpr float kPanelSize = 2;       ///< metres
constexpr float kDent = 0.05f;        ///< metres the nodes are pushed in, unevenly

std::vector<engine::Vec3> Grid(int perSide, float height) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < perSide; ++i)
        for (int j = 0; j < perSide; ++j)
            points.push_back({kPanelSize * i / (perSide - 1), height, kPanelSize * j / (perSide - 1)});
    return points;
}

}  // namespace

static void SkinAPanel(benchmark::State& state) {
    std::vector<engine::Vec3> vertices = Grid(kVerticesPerSide, 0), rest = Grid(kNodesPerSide, 0.02f);
    std::vector<engine::Vec3> dented = rest, result(vertices.size());
    for (size_t i = 0; i < dented.size(); ++i) dented[i].y -= kDent * std::sin(static_cast<float>(i) * 0.7f);
    VertexWeights weights = BuildVertexWeights(vertices, rest, {});
    for (auto _ : state) {
        DisplaceVertices(vertices, dented, rest, weights, 1, result);
        benchmark::DoNotOptimize(result.data());
    }
    double sum = 0;
    for (const engine::Vec3& vertex : result) sum += vertex.x + vertex.y + vertex.z;
    state.counters["weights"] = static_cast<double>(weights.weight.size()) / static_cast<double>(vertices.size());
    state.counters["vertexSum"] = sum;
}
BENCHMARK(SkinAPanel)->Unit(benchmark::kMicrosecond);
