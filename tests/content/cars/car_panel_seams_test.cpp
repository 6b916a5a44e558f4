// The panels of a car meet vertex for vertex: where the pillar's trim meets the side window's, or the roof rail the
// door's glass, both split their common edge at the same points. A seam split at different points, or left open within
// one part, shows from the driver's seat as a dotted line of sky between the two.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "content/cars/body_surface.h"
#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"

using namespace content;
using engine::Vec3;

namespace {

constexpr float kOnSkin = 1e-3f;    ///< metres a panel's vertex lies from the lofted skin at its own UV
constexpr float kNearSeam = 0.01f;  ///< metres: a vertex this close to another panel's edge should be on it
constexpr float kCell = kNearSeam;  ///< metres: the side of the grid cells vertices are sorted into
constexpr float kSameRow = 1e-5f;   ///< of s: a vertex level with an edge's end lies on its row, not along it

struct Found {
    int seams = 0;  ///< edges that bound a panel
    int open = 0;   ///< places where another panel's vertex lies beside such an edge
    float worst = 0;
};

/// A vertex of the lofted skin, in the car's frame.
struct SkinVertex {
    Vec3 at;
    engine::Vec2 uv;
    size_t part;
};

/// Welds each part's lofted panels by position and looks at each edge that bounds them. No vertex of another panel of
/// the part may lie beside an edge across the rows, strictly between its two rows; and no vertex of any part may lie
/// on the row of an edge along one, strictly between its ends.
Found OpenSeams(const CarGeometry& car, const BodySurface& surface) {
    auto key = [](Vec3 p, size_t part) {
        uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        return (uint64_t(bits[0]) * 73856093u) ^ (uint64_t(bits[1]) * 19349663u) ^ (uint64_t(bits[2]) * 83492791u) ^
               (uint64_t(part) * 2654435761u);
    };
    std::vector<SkinVertex> vertices;
    std::vector<std::pair<int, int>> edges;
    for (size_t part = 0; part < car.parts.size(); ++part) {
        const engine::Mesh& mesh = *car.parts[part].mesh;
        Vec3 origin = car.parts[part].origin;
        std::vector<int> weld(mesh.positions.size());
        std::vector<bool> skin(mesh.positions.size());
        std::unordered_multimap<uint64_t, int> byPosition;
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            Vec3 p = mesh.positions[i];
            int id = -1;
            for (auto [at, end] = byPosition.equal_range(key(p, part)); at != end; ++at)
                if (vertices[static_cast<size_t>(at->second)].at == p + origin) id = at->second;
            if (id < 0) {
                id = static_cast<int>(vertices.size());
                vertices.push_back({p + origin, mesh.uvs[i], part});
                byPosition.emplace(key(p, part), id);
            }
            weld[i] = id;
            float z = surface.Tail() + mesh.uvs[i].y * (surface.Nose() - surface.Tail());
            skin[i] = glm::distance(surface.Point(z, mesh.uvs[i].x), p + origin) < kOnSkin;
        }
        std::map<std::pair<int, int>, int> uses;
        for (int slot : {PaintSurface, GlassSurface, TrimSurface}) {
            if (static_cast<size_t>(slot) >= mesh.subMeshes.size()) continue;
            const std::vector<uint32_t>& t = mesh.subMeshes[static_cast<size_t>(slot)];
            for (size_t k = 0; k + 2 < t.size(); k += 3) {
                if (!skin[t[k]] || !skin[t[k + 1]] || !skin[t[k + 2]]) continue;
                for (int e = 0; e < 3; ++e) {
                    int a = weld[t[k + static_cast<size_t>(e)]], b = weld[t[k + static_cast<size_t>((e + 1) % 3)]];
                    ++uses[{std::min(a, b), std::max(a, b)}];
                }
            }
        }
        for (const auto& [edge, count] : uses)
            if (count == 1) edges.push_back(edge);
    }
    // The vertices on the panels' borders, sorted into cells of space.
    auto cell = [](Vec3 p) {
        return std::array<int, 3>{static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell)),
                                  static_cast<int>(std::floor(p.z / kCell))};
    };
    std::map<std::array<int, 3>, std::vector<int>> border;
    for (auto [a, b] : edges)
        for (int v : {a, b}) border[cell(vertices[static_cast<size_t>(v)].at)].push_back(v);
    for (auto& [at, list] : border) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    Found found;
    found.seams = static_cast<int>(edges.size());
    for (auto [a, b] : edges) {
        const SkinVertex &p = vertices[static_cast<size_t>(a)], &q = vertices[static_cast<size_t>(b)];
        bool alongRow = p.uv.x == q.uv.x;
        std::array<int, 3> from = cell(glm::min(p.at, q.at) - Vec3(kNearSeam));
        std::array<int, 3> to = cell(glm::max(p.at, q.at) + Vec3(kNearSeam));
        for (int x = from[0]; x <= to[0]; ++x)
            for (int y = from[1]; y <= to[1]; ++y)
                for (int z = from[2]; z <= to[2]; ++z) {
                    auto list = border.find({x, y, z});
                    if (list == border.end()) continue;
                    for (int index : list->second) {
                        const SkinVertex& v = vertices[static_cast<size_t>(index)];
                        bool beside = alongRow ? v.uv.x == p.uv.x && v.uv.y > std::min(p.uv.y, q.uv.y) &&
                                                     v.uv.y < std::max(p.uv.y, q.uv.y)
                                               : v.part == p.part && v.uv.x > std::min(p.uv.x, q.uv.x) + kSameRow &&
                                                     v.uv.x < std::max(p.uv.x, q.uv.x) - kSameRow;
                        if (index == a || index == b || !beside) continue;
                        Vec3 span = q.at - p.at;
                        float t = std::clamp(glm::dot(v.at - p.at, span) / glm::dot(span, span), 0.0f, 1.0f);
                        float apart = glm::distance(v.at, p.at + span * t);
                        if (apart >= kNearSeam) continue;
                        ++found.open;
                        found.worst = std::max(found.worst, apart);
                    }
                }
    }
    return found;
}

}  // namespace

TEST(CarPanelSeams, EveryPanelMeetsItsNeighboursVertexForVertexOnEveryShippedCar) {
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        CarGeometry car = GenerateCarGeometry(record.body);
        Found found = OpenSeams(car, BodySurface(record.body));
        EXPECT_GT(found.seams, 0) << "car " << record.id << ": the panels' borders were found";
        EXPECT_EQ(found.open, 0) << "car " << record.id << ": a vertex lies up to " << found.worst
                                 << " m beside another panel's edge";
    }
}
