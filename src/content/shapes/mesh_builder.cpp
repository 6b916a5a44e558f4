/*
 * Appends solids to one mesh, whose vertices are shared by all slots while the triangles go to the
 * slot chosen last. A shape first turns its placement into a transform, then works out its corners
 * in local space and sends them through Vertex, which places them and returns their indices.
 * Triangles are wound to agree with the normals, by a fixed order or by a test. The slot carries
 * over from shape to shape, the placement does not, and Done comes last.
 */
#include "content/shapes/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

using engine::Vec2;
using engine::Vec3;

namespace content {

static constexpr float kPi = 3.14159265f;

// Only ever grows the list of sub-meshes, so geometry already in the mesh stays. The mesh is held
// by reference and must outlive the builder.
MeshBuilder::MeshBuilder(engine::Mesh& mesh, int subMeshCount) : mesh_(mesh) {
    if (static_cast<int>(mesh_.subMeshes.size()) < subMeshCount)
        mesh_.subMeshes.resize(static_cast<size_t>(subMeshCount));
}

MeshBuilder& MeshBuilder::Slot(int slot) {
    slot_ = slot;
    // The shapes index this list unchecked, so room is made here: slot 3 on a mesh with one
    // sub-mesh gives four.
    if (static_cast<int>(mesh_.subMeshes.size()) <= slot) mesh_.subMeshes.resize(static_cast<size_t>(slot) + 1);
    return *this;
}

// The three lists grow together so that one index fits them all. It counts from the start of the
// mesh, not of the shape.
uint32_t MeshBuilder::Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.positions.push_back(Vec3(transform_ * engine::Vec4(position, 1)));
    mesh_.normals.push_back(engine::Normalised(rotation_ * normal));
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

static void Begin(const Placement& place, engine::Mat4& transform, engine::Mat3& rotation) {
    engine::Quat q = engine::FromEuler(place.euler);
    rotation = glm::mat3_cast(q);
    // Rotates about the shape's own origin first and moves it afterwards; the other order would
    // swing the offset round as well.
    transform = glm::translate(engine::Mat4(1), place.at) * glm::mat4_cast(q);
}

// Adds four vertices per call, so neighbouring faces share none and keep hard edges. The winding
// is tested on local corners, which still holds once placed because rotating and moving never
// mirror.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // a b / c d, wound so that cross(b - a, c - a) faces along `normal`.
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0) std::swap(b, c);
    uint32_t ia = Vertex(a, normal, {0, 0}), ib = Vertex(b, normal, {1, 0}), ic = Vertex(c, normal, {0, 1}),
             id = Vertex(d, normal, {1, 1});
    auto& indices = mesh_.subMeshes[static_cast<size_t>(slot_)];
    indices.insert(indices.end(), {ia, ib, ic, ib, id, ic});
}

// The outline may run either way round, because the side normals are checked against its middle,
// but it has to be convex.
MeshBuilder& MeshBuilder::Slab(const std::array<Vec2, 4>& outline, float thickness, Placement place) {
    Begin(place, transform_, rotation_);
    const float h = thickness / 2;
    Vec2 middle(0);
    for (Vec2 p : outline) middle += p * 0.25f;
    auto top = [&](int i) {
        return Vec3(outline[static_cast<size_t>(i % 4)].x, h, outline[static_cast<size_t>(i % 4)].y);
    };
    auto bottom = [&](int i) { return top(i) - Vec3(0, thickness, 0); };
    // Quad takes its corners in rows while the outline goes round, hence 3 before 2.
    Quad(top(0), top(1), top(3), top(2), {0, 1, 0});
    Quad(bottom(0), bottom(1), bottom(3), bottom(2), {0, -1, 0});
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = outline[static_cast<size_t>(i)], b = outline[static_cast<size_t>((i + 1) % 4)];
        // The edge turned by a quarter: (0, 0) to (1, 0) gives (0, -1). With the middle at (0.5,
        // 0.5) the dot product is 0.5 and the normal stays; the reversed edge gives (0, 1) and is
        // flipped.
        Vec2 out = engine::Normalised(Vec2(b.y - a.y, a.x - b.x));
        if (glm::dot(out, (a + b) * 0.5f - middle) < 0) out = -out;
        Quad(top(i), top(i + 1), bottom(i), bottom(i + 1), {out.x, 0, out.y});
    }
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 size, float bevel, Placement place) {
    Begin(place, transform_, rotation_);
    Vec3 h = size * 0.5f;
    // Keeps the core box below from shrinking to nothing. Size (2, 1, 0.4) has a smallest half of
    // 0.2, so a bevel of 0.5 becomes 0.198 and the core's half size (0.802, 0.302, 0.002).
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    if (bevel <= 0) {
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                Vec3 n(0);
                n[axis] = sign;
                Vec3 u(0), v(0);
                u[(axis + 1) % 3] = h[(axis + 1) % 3];
                v[(axis + 2) % 3] = h[(axis + 2) % 3];
                Vec3 c = n * h[axis];
                Quad(c - u - v, c + u - v, c - u + v, c + u + v, n);
            }
        return *this;
    }
    // A rounded box: each face covers its flat part and half of each rounded edge, out to the 45 degree line where
    // it meets its neighbour. Along each face axis: (offset of the core point, angle of the rounding).
    constexpr int kRound = 2;  // steps per half rounding
    constexpr int kFlat = 1;   // steps across the flat part
    Vec3 inner = h - Vec3(bevel);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            // Gives six samples: -45 and -22.5 degrees at the near edge of the core, 0 at both
            // edges, then 22.5 and 45 at the far one. A face is thus 6 x 6 vertices.
            auto samples = [&](float extent) {
                std::vector<Vec2> list;  // x: offset, y: angle
                for (int i = 0; i < kRound; ++i)
                    list.push_back({-extent, -kPi / 4 * (1 - static_cast<float>(i) / kRound)});
                for (int i = 0; i <= kFlat; ++i)
                    list.push_back({-extent + 2 * extent * static_cast<float>(i) / kFlat, 0});
                for (int i = 1; i <= kRound; ++i) list.push_back({extent, kPi / 4 * static_cast<float>(i) / kRound});
                return list;
            };
            std::vector<Vec2> along1 = samples(inner[a1]), along2 = samples(inner[a2]);
            uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
            for (size_t i = 0; i < along1.size(); ++i)
                for (size_t j = 0; j < along2.size(); ++j) {
                    Vec3 direction(0), core(0);
                    direction[axis] = sign;
                    // The face axis has length 1 and so has the tangent of 45 degrees, so a face
                    // ends on the diagonal between two axes. Its neighbour reaches the same
                    // direction and core point there, which leaves no gap.
                    direction[a1] = std::tan(along1[i].y);
                    direction[a2] = std::tan(along2[j].y);
                    direction = engine::Normalised(direction);
                    core[axis] = sign * inner[axis];
                    core[a1] = along1[i].x;
                    core[a2] = along2[j].x;
                    Vertex(core + direction * bevel, direction,
                           {static_cast<float>(i) / static_cast<float>(along1.size() - 1),
                            static_cast<float>(j) / static_cast<float>(along2.size() - 1)});
                }
            uint32_t stride = static_cast<uint32_t>(along2.size());
            for (uint32_t i = 0; i + 1 < along1.size(); ++i)
                for (uint32_t j = 0; j + 1 < along2.size(); ++j) {
                    uint32_t a = first + i * stride + j;
                    FacingQuad(a, a + stride, a + 1, a + stride + 1);
                }
        }
    return *this;
}

// The winding is fixed here, not tested, so the caller's layout must suit it. In Plane, rows step
// along x and columns along z: cross(x, z) is -y against normals of +y, hence the reversed order.
void MeshBuilder::GridQuads(uint32_t first, int rows, int columns) {
    auto& indices = mesh_.subMeshes[static_cast<size_t>(slot_)];
    uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rows); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(columns); ++j) {
            uint32_t a = first + i * stride + j, b = a + stride, c = a + 1, d = b + 1;
            // cross(b - a, c - a) points against the rows' normals: the other way round faces out.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

// Reads vertices already in the mesh, so neighbouring cells can share them. The normals of two
// opposite corners are added to stand for the middle of a curved cell.
void MeshBuilder::FacingQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Vec3 normal = mesh_.normals[a] + mesh_.normals[d];
    bool flip = glm::dot(glm::cross(mesh_.positions[b] - mesh_.positions[a], mesh_.positions[c] - mesh_.positions[a]),
                         normal) < 0;
    auto& indices = mesh_.subMeshes[static_cast<size_t>(slot_)];
    if (flip)
        indices.insert(indices.end(), {a, c, b, b, c, d});
    else
        indices.insert(indices.end(), {a, b, c, b, d, c});
}

MeshBuilder& MeshBuilder::Plane(Vec2 size, int cells, Placement place) {
    Begin(place, transform_, rotation_);
    cells = std::max(1, cells);
    uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float x = (static_cast<float>(i) / cells - 0.5f) * size.x;
            float z = (static_cast<float>(j) / cells - 0.5f) * size.y;
            Vertex({x, 0, z}, {0, 1, 0}, {x, z});
        }
    GridQuads(first, cells, cells);
    return *this;
}

MeshBuilder& MeshBuilder::Card(Vec2 size, Placement place) {
    Begin(place, transform_, rotation_);
    Vec2 h = size * 0.5f;
    const Vec3 facing(0, 0, 1);
    uint32_t a = Vertex({h.x, -h.y, 0}, facing, {0, 0});
    uint32_t b = Vertex({-h.x, -h.y, 0}, facing, {1, 0});
    uint32_t c = Vertex({h.x, h.y, 0}, facing, {0, 1});
    uint32_t d = Vertex({-h.x, h.y, 0}, facing, {1, 1});
    FacingQuad(a, b, c, d);
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, Placement place) {
    Begin(place, transform_, rotation_);
    auto& indices = mesh_.subMeshes[static_cast<size_t>(slot_)];
    float h = height / 2;
    for (int k = 0; k < segments; ++k) {
        float a0 = 2 * kPi * static_cast<float>(k) / segments, a1 = 2 * kPi * static_cast<float>(k + 1) / segments;
        Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        // Each segment adds ten vertices, four for the side and three per cap. The rim is not
        // shared because side normals point out from the axis and cap normals along it.
        uint32_t p = Vertex(d0 * radius + Vec3(0, -h, 0), d0, {0, 0}),
                 q = Vertex(d1 * radius + Vec3(0, -h, 0), d1, {1, 0});
        uint32_t r = Vertex(d0 * radius + Vec3(0, h, 0), d0, {0, 1}),
                 s = Vertex(d1 * radius + Vec3(0, h, 0), d1, {1, 1});
        indices.insert(indices.end(), {p, r, q, q, r, s});
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0, sign, 0);
            uint32_t c = Vertex({0, sign * h, 0}, n, {0.5f, 0.5f});
            uint32_t e0 = Vertex(d0 * radius + Vec3(0, sign * h, 0), n, {0, 0});
            uint32_t e1 = Vertex(d1 * radius + Vec3(0, sign * h, 0), n, {1, 0});
            if (sign > 0)
                indices.insert(indices.end(), {c, e1, e0});
            else
                indices.insert(indices.end(), {c, e0, e1});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ring(float radius, float thickness, int segments, int sides, Placement place) {
    Begin(place, transform_, rotation_);
    uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    // Both loops run one step too far to repeat the start with texture coordinate 1 instead of 0;
    // sharing those vertices would squeeze the whole texture backwards into the last cell.
    for (int k = 0; k <= segments; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / segments;
        Vec3 centre(std::cos(a) * radius, 0, std::sin(a) * radius);
        Vec3 out = engine::Normalised(centre);
        for (int j = 0; j <= sides; ++j) {
            float b = 2 * kPi * static_cast<float>(j) / sides;
            Vec3 n = out * std::cos(b) + Vec3(0, std::sin(b), 0);
            // The thickness is the tube's radius, not its width: radius 0.3 with thickness 0.05
            // reaches from 0.25 to 0.35.
            Vertex(centre + n * thickness, n, {static_cast<float>(k) / segments, static_cast<float>(j) / sides});
        }
    }
    GridQuads(first, segments, sides);
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, Placement place, Vec3 scale) {
    Begin(place, transform_, rotation_);
    uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    int rings = segments / 2;
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * static_cast<float>(i) / rings;
        for (int k = 0; k <= segments; ++k) {
            float phi = 2 * kPi * static_cast<float>(k) / segments;
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            // Sets the poles exactly, since the sine of a float pi is not quite 0 and the last row
            // must be one point.
            if (i == 0 || i == rings) n = Vec3(0, i == 0 ? 1 : -1, 0);
            // Dividing by the scale keeps normals square to the stretched surface: scale (2, 1, 1)
            // has to lean them away from x, not towards it. No part of the scale may be 0.
            Vertex(n * radius * scale, engine::Normalised(n / scale),
                   {static_cast<float>(k) / segments, static_cast<float>(i) / rings});
        }
    }
    auto& indices = mesh_.subMeshes[static_cast<size_t>(slot_)];
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
        for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
            uint32_t a = first + i * stride + k, b = a + stride, c = a + 1, d = b + 1;
            // The rows at the poles are points: leave out the triangle that would have no area.
            if (i != 0) indices.insert(indices.end(), {a, c, b});
            if (i + 1 != static_cast<uint32_t>(rings)) indices.insert(indices.end(), {b, c, d});
        }
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, Placement place) {
    Begin(place, transform_, rotation_);
    uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    std::vector<std::pair<float, float>> rows;  // theta, y offset: the upper half-sphere, then the lower
    int half = segments / 4 + 1;
    for (int i = 0; i <= half; ++i) rows.push_back({kPi / 2 * static_cast<float>(i) / half, height / 2});
    // The equator comes twice, once at each offset, and the cells between those two rows are the
    // straight side. With 16 segments each half has 6 rows, 12 in all.
    for (int i = 0; i <= half; ++i) rows.push_back({kPi / 2 + kPi / 2 * static_cast<float>(i) / half, -height / 2});
    for (size_t i = 0; i < rows.size(); ++i) {
        auto [theta, offset] = rows[i];
        for (int k = 0; k <= segments; ++k) {
            float phi = 2 * kPi * static_cast<float>(k) / segments;
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vertex(n * radius + Vec3(0, offset, 0), n,
                   {static_cast<float>(k) / segments, static_cast<float>(i) / (rows.size() - 1)});
        }
    }
    GridQuads(first, static_cast<int>(rows.size()) - 1, segments);
    return *this;
}

MeshBuilder& MeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments, Placement place) {
    Begin(place, transform_, rotation_);
    if (profile.size() < 2) return *this;
    uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    for (int k = 0; k <= segments; ++k) {
        float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        float c = std::cos(angle), s = std::sin(angle);
        for (size_t i = 0; i < profile.size(); ++i) {
            Vec2 p = profile[i];
            // Inner points look at both neighbours, so shading runs smoothly over a bend. Listing
            // a point twice makes a hard edge: in A, B, B, C the first B takes the tangent of A to
            // B, the second that of B to C.
            Vec2 prev = profile[i == 0 ? 0 : i - 1], next = profile[std::min(i + 1, profile.size() - 1)];
            // The outward turn below relies on x rising along the profile: the cone (1, 0) to (0,
            // 1) has the tangent (-1, 1), which at angle 0 gives (1, 1, 0) before normalising.
            Vec2 along = next - prev;  // (d radius, d x)
            // Outward: the profile's tangent turned towards larger radius.
            Vec3 normal = engine::Normalised(Vec3(-along.x, along.y * c, along.y * s));
            Vertex({p.y, p.x * c, p.x * s}, normal,
                   {static_cast<float>(k) / static_cast<float>(segments),
                    static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
        }
    }
    uint32_t stride = static_cast<uint32_t>(profile.size());
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k)
        for (uint32_t i = 0; i + 1 < stride; ++i) {
            uint32_t a = first + k * stride + i;
            FacingQuad(a, a + 1, a + stride, a + stride + 1);
        }
    return *this;
}

// The shapes only append, so the mesh is told of its change once, after the last of them.
void MeshBuilder::Done() { mesh_.MarkChanged(); }

}  // namespace content
