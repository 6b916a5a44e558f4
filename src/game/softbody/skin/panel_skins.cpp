#include "game/softbody/skin/panel_skins.h"

#include <algorithm>
#include <cmath>

#include "engine/math/triangle.h"

using engine::Vec3;

/// Metres by which a point's distance to a triangle may exceed its height over the triangle's plane and still have
/// its foot on the face: the rounding of the two measures.
static constexpr float kOnTheFace = 1e-4f;

static glm::ivec3 CellOf(Vec3 point) { return glm::ivec3(glm::floor(point / PanelSkins::kReach)); }

static uint64_t KeyOf(glm::ivec3 cell) {
    // 21 bits an axis, about 600 km of cells of 30 cm: a car's panels lie in a few metres.
    constexpr int kOffset = 1 << 20;
    constexpr uint64_t kMask = (uint64_t(1) << 21) - 1;
    return (static_cast<uint64_t>(cell.x + kOffset) & kMask) |
           ((static_cast<uint64_t>(cell.y + kOffset) & kMask) << 21) |
           ((static_cast<uint64_t>(cell.z + kOffset) & kMask) << 42);
}

void PanelSkins::Add(int panel, std::span<const Vec3> positions, std::span<const uint32_t> triangles) {
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t i = triangles[t], j = triangles[t + 1], k = triangles[t + 2];
        if (i >= positions.size() || j >= positions.size() || k >= positions.size()) continue;
        const Vec3 a = positions[i], b = positions[j], c = positions[k];
        const Vec3 normal = engine::Normalised(glm::cross(b - a, c - a));
        if (normal == Vec3(0)) continue;  // a sliver has no side to be behind
        const auto index = static_cast<uint32_t>(triangles_.size());
        triangles_.push_back({a, b, c, normal, panel});
        const glm::ivec3 low = CellOf(glm::min(a, glm::min(b, c))), high = CellOf(glm::max(a, glm::max(b, c)));
        for (int x = low.x; x <= high.x; ++x)
            for (int y = low.y; y <= high.y; ++y)
                for (int z = low.z; z <= high.z; ++z) cells_[KeyOf({x, y, z})].push_back(index);
    }
}

PanelSkins::Place PanelSkins::Behind(int own, Vec3 point) const {
    // Each other panel's nearest triangle within reach.
    struct Nearest {
        int panel;
        float distance;
        uint32_t triangle;
    };
    std::vector<Nearest> nearest;
    const glm::ivec3 cell = CellOf(point);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                auto found = cells_.find(KeyOf(cell + glm::ivec3(x, y, z)));
                if (found == cells_.end()) continue;
                for (uint32_t index : found->second) {
                    const Triangle& t = triangles_[index];
                    if (t.panel == own) continue;
                    const float distance = glm::distance(point, engine::ClosestOnTriangle(point, t.a, t.b, t.c));
                    if (distance > kReach) continue;
                    auto of = std::find_if(nearest.begin(), nearest.end(),
                                           [&](const Nearest& n) { return n.panel == t.panel; });
                    if (of == nearest.end())
                        nearest.push_back({t.panel, distance, index});
                    else if (distance < of->distance)
                        *of = {t.panel, distance, index};
                }
            }
    // The nearest of them with the point over its face decides: a point between two skins is behind the one it lies
    // nearer, and one beside an edge is at a seam, not behind it.
    float nearestOnFace = INFINITY, height = 0;
    int panel = -1;
    for (const Nearest& n : nearest) {
        const Triangle& t = triangles_[n.triangle];
        const float over = glm::dot(point - t.a, t.normal);
        if (n.distance - std::abs(over) <= kOnTheFace && n.distance < nearestOnFace) {
            nearestOnFace = n.distance;
            height = over;
            panel = n.panel;
        }
    }
    if (!(height < -kTolerance)) return {};
    return {-height, panel};
}

void PanelPassThrough::Add(float depthBehind) {
    if (!(depthBehind > 0)) return;
    ++vertices;
    deepest = std::max(deepest, depthBehind);
}

void PanelPassThrough::Add(const PanelPassThrough& other) {
    vertices += other.vertices;
    deepest = std::max(deepest, other.deepest);
}
