#pragma once

// Small solids for content: rounded boxes, cylinders, rings, spheres and lathed profiles, appended to a mesh under a
// sub-mesh slot. Content describes things with these instead of listing vertices.

#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace content {

struct Placement {
    engine::Vec3 at{0};
    engine::Vec3 euler{0};  ///< degrees
};

class MeshBuilder {
public:
    explicit MeshBuilder(engine::Mesh& mesh, int subMeshCount = 1);

    /// Appends to sub-mesh `slot` until changed.
    MeshBuilder& Slot(int slot);

    /// A box of `size` with its edges rounded by `bevel` metres (0: sharp).
    MeshBuilder& Box(engine::Vec3 size, float bevel = 0, Placement place = {});
    /// A flat grid facing up (+y), `size` across x and z, in `cells` x `cells` squares; UVs count metres.
    MeshBuilder& Plane(engine::Vec2 size, int cells = 1, Placement place = {});
    /// A flat card facing +z, `size` across x and y, for a picture that reads the right way round from in front:
    /// UVs run 0..1, u to the viewer's right (local -x) and v up.
    MeshBuilder& Card(engine::Vec2 size, Placement place = {});
    /// A cylinder along its local y axis, closed at both ends.
    MeshBuilder& Cylinder(float radius, float height, int segments = 24, Placement place = {});
    /// A ring (torus) in its local xz plane.
    MeshBuilder& Ring(float radius, float thickness, int segments = 32, int sides = 10, Placement place = {});
    MeshBuilder& Sphere(float radius, int segments = 16, Placement place = {}, engine::Vec3 scale = {1, 1, 1});
    /// A solid of revolution about the local x axis from (radius, x) points, in order from one end to the other.
    MeshBuilder& Lathe(const std::vector<engine::Vec2>& profile, int segments, Placement place = {});
    /// A capsule along its local y axis: `height` between the centres of its end caps.
    MeshBuilder& Capsule(float radius, float height, int segments = 16, Placement place = {});

    /// A flat slab lying in the local xz plane through a four-cornered `outline` of (x, z) points in order round it,
    /// `thickness` thick along y and flat-faced: a wing, a fin, a plate.
    MeshBuilder& Slab(const std::array<engine::Vec2, 4>& outline, float thickness, Placement place = {});

    /// Finishes: bounds and version. Normals are written as the shapes are made.
    void Done();

private:
    void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 normal);
    uint32_t Vertex(engine::Vec3 position, engine::Vec3 normal, engine::Vec2 uv);
    /// Two triangles per cell of a grid of (rows + 1) x (columns + 1) vertices laid out row after row from `first`.
    void GridQuads(uint32_t first, int rows, int columns);
    /// A quad a-b-c-d (b and c beside a, d across), wound so that it faces along its vertices' normals.
    void FacingQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    engine::Mesh& mesh_;
    int slot_ = 0;
    engine::Mat4 transform_{1};
    engine::Mat3 rotation_{1};
};

}  // namespace content
