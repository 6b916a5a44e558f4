/*
 * Collects the distinct edges of a triangle mesh with their rest lengths, then compares them with
 * current positions. MeshEdges keeps the edges for repeated yes-or-no checks, while EdgeStretch
 * builds a temporary MeshEdges per call and keeps only the ratios, which its queries read without
 * changing.
 */
#include "game/softbody/skin/edge_stretch.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

static constexpr float kShortestEdge = 0.0001f;  ///< metres at rest below which an edge is a weld, not a panel edge

void MeshEdges::Add(std::span<const engine::Vec3> rest, std::span<const uint32_t> triangles) {
    std::unordered_set<uint64_t> seen;
    seen.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int corner = 0; corner < 3; ++corner) {
            uint32_t a = triangles[t + static_cast<size_t>(corner)];
            uint32_t b = triangles[t + static_cast<size_t>((corner + 1) % 3)];
            if (a >= rest.size() || b >= rest.size()) continue;
            // An edge shared by two triangles counts once.
            uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            // Ordering the ends makes 3-7 and 7-3 the same key, with 3 in the high half and 7 in
            // the low.
            if (!seen.insert(key).second) continue;
            float restLength = glm::distance(rest[a], rest[b]);
            if (restLength < kShortestEdge) continue;
            edges.push_back({a, b, restLength});
        }
}

bool MeshEdges::AnyLongerThan(std::span<const engine::Vec3> now, float ratio) const {
    for (const Edge& edge : edges) {
        if (edge.a >= now.size() || edge.b >= now.size()) continue;
        float longest = edge.restLength * ratio;
        engine::Vec3 d = now[edge.a] - now[edge.b];
        // Squared lengths spare a square root per edge; this needs a ratio that is not negative.
        if (glm::dot(d, d) > longest * longest) return true;
    }
    return false;
}

void EdgeStretch::Add(std::span<const engine::Vec3> rest, std::span<const engine::Vec3> now,
                      std::span<const uint32_t> triangles) {
    MeshEdges mesh;
    // Cutting the rest list to the shorter length drops edges that would index past the end of
    // either list below.
    mesh.Add(rest.first(std::min(rest.size(), now.size())), triangles);
    for (const MeshEdges::Edge& edge : mesh.edges)
        ratios.push_back(glm::distance(now[edge.a], now[edge.b]) / edge.restLength);
}

void EdgeStretch::Add(const EdgeStretch& other) {
    ratios.insert(ratios.end(), other.ratios.begin(), other.ratios.end());
}

float EdgeStretch::Percentile(float share) const {
    if (ratios.empty()) return 1;
    std::vector<float> sorted = ratios;
    // With 10 ratios, a share of 0.5 gives rank 5, index 4; a share of 0 gives the smallest.
    size_t rank = static_cast<size_t>(std::ceil(std::clamp(share, 0.0f, 1.0f) * static_cast<float>(sorted.size())));
    size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

float EdgeStretch::Largest() const { return ratios.empty() ? 1 : *std::max_element(ratios.begin(), ratios.end()); }
