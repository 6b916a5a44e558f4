#include "game/deform/delaunay.h"

#include <libqhull_r/qhull_ra.h>

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace delaunay {

namespace {
/// Delaunay by lifting onto a paraboloid, with a point at infinity so that cospherical sets (a cube) still work,
/// each region split into tetrahedra, and the bounding box scaled so that the lift stays well conditioned.
char kOptions[] = "qhull d Qt Qbb Qz Qc";
/// Tetrahedra whose volume is below this share of the mean edge length cubed are flat slivers of a split region.
constexpr double kFlatShare = 1e-7;

/// Where qhull writes its complaints: kept out of the game's log, which gets one line of its own.
struct QuietFile {
    char* text = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&text, &size);
    ~QuietFile() {
        if (file) std::fclose(file);
        std::free(text);
    }
};
}  // namespace

float SixVolume(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d) {
    return glm::dot(b - a, glm::cross(c - a, d - a));
}

std::vector<Tetrahedron> Tetrahedralise(std::span<const engine::Vec3> points) {
    std::vector<Tetrahedron> result;
    if (points.size() < 4) return result;
    std::vector<coordT> coordinates;
    coordinates.reserve(points.size() * 3);
    for (engine::Vec3 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return result;
        coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
    }
    QuietFile quiet;
    if (!quiet.file) return result;
    qhT state;
    qhT* qh = &state;
    qh_zero(qh, quiet.file);
    int failed =
        qh_new_qhull(qh, 3, static_cast<int>(points.size()), coordinates.data(), False, kOptions, nullptr, quiet.file);
    if (!failed) {
        facetT* facet;
        FORALLfacets {
            if (facet->upperdelaunay) continue;
            Tetrahedron corners{};
            int count = 0;
            vertexT *vertex, **vertexp;
            FOREACHvertex_(facet->vertices) {
                int id = qh_pointid(qh, vertex->point);
                if (count < 4 && id >= 0 && id < static_cast<int>(points.size())) corners[count] = id;
                ++count;
            }
            if (count != 4) continue;
            engine::Vec3 a = points[corners[0]], b = points[corners[1]], c = points[corners[2]], d = points[corners[3]];
            double edge = (glm::distance(a, b) + glm::distance(a, c) + glm::distance(a, d) + glm::distance(b, c) +
                           glm::distance(b, d) + glm::distance(c, d)) /
                          6;
            if (std::abs(static_cast<double>(SixVolume(a, b, c, d))) <= kFlatShare * 6 * edge * edge * edge) continue;
            result.push_back(corners);
        }
    } else {
        engine::Log::Warning("[delaunay] no tetrahedra for {} points: they lie on one plane or line", points.size());
    }
    qh_freeqhull(qh, !qh_ALL);
    int longLeft = 0, totalLeft = 0;
    qh_memfreeshort(qh, &longLeft, &totalLeft);
    return result;
}

std::vector<Face> Faces(std::span<const engine::Vec3> points, std::span<const Tetrahedron> tetrahedra) {
    std::vector<Face> faces;
    faces.reserve(tetrahedra.size() * 4);
    for (const Tetrahedron& t : tetrahedra) {
        auto p = [&](int k) { return points[static_cast<size_t>(t[static_cast<size_t>(k)])]; };
        faces.push_back({p(0), p(1), p(2)});
        faces.push_back({p(0), p(1), p(3)});
        faces.push_back({p(0), p(2), p(3)});
        faces.push_back({p(1), p(2), p(3)});
    }
    return faces;
}

}  // namespace delaunay
