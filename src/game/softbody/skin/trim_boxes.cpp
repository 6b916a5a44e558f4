/*
 * Finds the closed boxes in a trim mesh and tells how deep points lie inside them. Build works
 * once on the rest shape: triangles sharing vertices form a face, and faces whose corners coincide
 * form a box. Shapes then turns those boxes into outward planes and bounds for any later vertex
 * positions, which must keep the same indexing. The free functions query one shape, and
 * TrimIntrusion tallies the points found inside.
 */
#include "game/softbody/skin/trim_boxes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

using engine::Vec3;

namespace {

constexpr float kWeldDistance = 0.0005f;  ///< metres: vertices of two faces this close at rest are one corner
constexpr size_t kFewestFaces = 4;        ///< faces that enclose room, at least

/// Sets that join as they are found to share members.
struct Joined {
    // A root is its own parent; every other member leads to its root through its parents.
    std::vector<uint32_t> parent;

    explicit Joined(size_t count) : parent(count) { std::iota(parent.begin(), parent.end(), 0u); }
    // The walk shortens the chain as it goes, so a lookup writes too. In 3→2→1→0, Root(3) points 3
    // at 1, moves there and ends at 0.
    uint32_t Root(uint32_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void Join(uint32_t a, uint32_t b) { parent[Root(a)] = Root(b); }
};

/// The cell of a weld grid a position falls in, as one key.
uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
    // The offset makes cell indices from -2^20 upwards non-negative, so each fits in 21 bits. With
    // 0.5 mm cells that covers about 524 m either way.
    constexpr int64_t kSpan = 1 << 20;
    return (static_cast<uint64_t>(x + kSpan) << 42) ^ (static_cast<uint64_t>(y + kSpan) << 21) ^
           static_cast<uint64_t>(z + kSpan);
}

}  // namespace

void TrimBoxes::Build(std::span<const Vec3> rest, std::span<const uint32_t> triangles) {
    boxes_.clear();
    const size_t count = rest.size();
    // Faces: the vertices their triangles join.
    Joined faces(count);
    // Vertices that no valid triangle uses are left out, or each would become a face of its own.
    std::vector<bool> used(count, false);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        faces.Join(a, b);
        faces.Join(b, c);
        used[a] = used[b] = used[c] = true;
    }
    // Boxes: faces whose vertices meet at rest.
    Joined boxes(count);
    // Boxes start from the finished faces but live in their own sets, so welding corners does not
    // merge the faces themselves.
    for (uint32_t v = 0; v < count; ++v)
        if (used[v]) boxes.Join(v, faces.Root(v));
    std::unordered_multimap<uint64_t, uint32_t> grid;
    // Flooring keeps cells even across zero: -0.0002 m falls in cell -1, where a plain cast would
    // give 0.
    auto cell = [](float x) { return static_cast<int64_t>(std::floor(x / kWeldDistance)); };
    for (uint32_t v = 0; v < count; ++v) {
        if (!used[v]) continue;
        int64_t x = cell(rest[v].x), y = cell(rest[v].y), z = cell(rest[v].z);
        // A cell is as wide as the weld distance, so two vertices that close are at most one cell
        // apart on each axis.
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    auto [from, to] = grid.equal_range(CellKey(x + dx, y + dy, z + dz));
                    // The distance is tested because neighbouring cells also hold vertices too far
                    // away. Welds chain: corners at 0, 0.4 and 0.8 mm all end in one box.
                    for (auto it = from; it != to; ++it)
                        if (glm::distance(rest[it->second], rest[v]) <= kWeldDistance) boxes.Join(v, it->second);
                }
        // Adding the vertex after its search means each pair is compared once and never with
        // itself.
        grid.emplace(CellKey(x, y, z), v);
    }
    // Gather each box's faces, in the order their first vertices come.
    std::unordered_map<uint32_t, size_t> boxOf, faceOf;
    std::vector<Box> found;
    std::vector<std::unordered_map<uint32_t, size_t>> facesOfBox;
    for (uint32_t v = 0; v < count; ++v) {
        if (!used[v]) continue;
        uint32_t box = boxes.Root(v), face = faces.Root(v);
        // The next free index is offered, but a box already known keeps its own.
        auto [atBox, newBox] = boxOf.try_emplace(box, found.size());
        if (newBox) {
            found.emplace_back();
            facesOfBox.emplace_back();
        }
        Box& into = found[atBox->second];
        auto [atFace, newFace] = facesOfBox[atBox->second].try_emplace(face, into.faces.size());
        if (newFace) into.faces.emplace_back();
        into.faces[atFace->second].vertices.push_back(v);
        // This index counts within the vertex's box, so it is only meaningful together with that
        // box.
        faceOf[v] = atFace->second;
    }
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t];
        if (a >= count || triangles[t + 1] >= count || triangles[t + 2] >= count) continue;
        // A triangle's three vertices share one face, so the first is enough to find it.
        Face& face = found[boxOf[boxes.Root(a)]].faces[faceOf[a]];
        face.triangles.insert(face.triangles.end(), {a, triangles[t + 1], triangles[t + 2]});
    }
    // A cube with 24 vertices, four per side, has six faces and is kept; one sharing 8 corners
    // counts as a single face and is dropped.
    for (Box& box : found)
        if (box.faces.size() >= kFewestFaces) boxes_.push_back(std::move(box));
}

std::vector<TrimBoxes::Shape> TrimBoxes::Shapes(std::span<const Vec3> now) const {
    std::vector<Shape> shapes;
    shapes.reserve(boxes_.size());
    for (const Box& box : boxes_) {
        Shape& shape = shapes.emplace_back();
        Vec3 centre(0);
        size_t counted = 0;
        shape.low = Vec3(INFINITY);
        shape.high = Vec3(-INFINITY);
        for (const Face& face : box.faces)
            for (uint32_t v : face.vertices)
                if (v < now.size()) {
                    centre += now[v];
                    ++counted;
                    shape.low = glm::min(shape.low, now[v]);
                    shape.high = glm::max(shape.high, now[v]);
                }
        // The shape stays in the list without planes, so shapes keep the order of boxes_ and
        // DepthInside returns 0 for this one.
        if (counted == 0) continue;
        centre /= static_cast<float>(counted);
        for (const Face& face : box.faces) {
            // The face's normal weighted by its triangles' areas, turned to point away from the box's middle.
            Vec3 normal(0), middle(0);
            for (size_t t = 0; t + 2 < face.triangles.size(); t += 3) {
                uint32_t a = face.triangles[t], b = face.triangles[t + 1], c = face.triangles[t + 2];
                if (a >= now.size() || b >= now.size() || c >= now.size()) continue;
                // The cross product is twice the triangle's area long, so large triangles steer
                // the normal more than small ones.
                normal += glm::cross(now[b] - now[a], now[c] - now[a]);
            }
            float length = glm::length(normal);
            if (length <= 1e-12f) {
                // A face squashed to nothing bounds nothing, but keeps its place among the box's faces.
                shape.planes.emplace_back(0, 0, 0, INFINITY);
                continue;
            }
            normal /= length;
            for (uint32_t v : face.vertices) middle += now[v];
            middle /= static_cast<float>(face.vertices.size());
            // The winding only has to agree within a face, since the box's middle decides which
            // way is out.
            if (glm::dot(normal, middle - centre) < 0) normal = -normal;
            // The plane passes through the outermost vertex, so a bent face has none of its
            // vertices beyond it.
            float offset = -INFINITY;
            for (uint32_t v : face.vertices) offset = std::max(offset, glm::dot(normal, now[v]));
            shape.planes.emplace_back(normal, offset);
        }
    }
    return shapes;
}

float DepthInside(const TrimBoxes::Shape& shape, Vec3 point) {
    if (shape.planes.size() < kFewestFaces) return 0;
    if (glm::any(glm::lessThan(point, shape.low)) || glm::any(glm::greaterThan(point, shape.high))) return 0;
    float depth = INFINITY;
    // The nearest plane sets the depth: a point 0.1 m under one side of a 1 m cube is 0.1 deep.
    // Planes with infinite offset never win.
    for (const engine::Vec4& plane : shape.planes) depth = std::min(depth, plane.w - glm::dot(Vec3(plane), point));
    // A point beyond some plane gives a negative value, which counts as outside.
    return std::max(depth, 0.0f);
}

size_t FaceFacing(const TrimBoxes::Shape& shape, Vec3 direction) {
    size_t face = 0;
    float best = -INFINITY;
    for (size_t f = 0; f < shape.planes.size(); ++f) {
        // A squashed face has no direction to compare. If no face is left, the result is 0, the
        // same as for the first face.
        if (std::isinf(shape.planes[f].w)) continue;
        float along = glm::dot(Vec3(shape.planes[f]), direction);
        if (along > best) best = along, face = f;
    }
    return face;
}

size_t NearestFace(const TrimBoxes::Shape& shape, Vec3 point) {
    size_t nearest = 0;
    float least = INFINITY;
    for (size_t f = 0; f < shape.planes.size(); ++f) {
        // The absolute value lets points outside the shape find a face too; the distance is to the
        // whole plane, not to the face's outline.
        float d = std::abs(shape.planes[f].w - glm::dot(Vec3(shape.planes[f]), point));
        if (d < least) least = d, nearest = f;
    }
    return nearest;
}

void TrimIntrusion::Add(std::span<const TrimBoxes::Shape> shapes, Vec3 point) {
    float deepest = 0;
    // Taking the deepest of all shapes counts a point inside two overlapping boxes once.
    for (const TrimBoxes::Shape& shape : shapes) deepest = std::max(deepest, DepthInside(shape, point));
    if (deepest <= 0) return;
    ++vertices;
    this->deepest = std::max(this->deepest, deepest);
}

void TrimIntrusion::Add(const TrimIntrusion& other) {
    vertices += other.vertices;
    deepest = std::max(deepest, other.deepest);
}
