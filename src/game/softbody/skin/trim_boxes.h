#pragma once

// The cabin's trim (seats, dashboard, console) is a few boxes in one mesh that bends with the shell. No drawn panel
// may pass through them: a box a panel comes into gives way before it, as a dashboard is driven back by the nose.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.h"

/// The boxes of a trim mesh, found once from its rest shape: each box is the faces that meet along its edges, and each
/// face the vertices its triangles join. Where each box stands now is asked of the same mesh deformed.
class TrimBoxes {
public:
    struct Face {
        std::vector<uint32_t> vertices;
        std::vector<uint32_t> triangles;  ///< index triples into the mesh, the face's own
    };
    struct Box {
        std::vector<Face> faces;
    };
    /// A box as it stands: its faces' planes (outward normal, and the offset of its outermost vertex along it).
    struct Shape {
        std::vector<engine::Vec4> planes;  ///< xyz: outward unit normal; w: offset
        engine::Vec3 low{0}, high{0};      ///< bounds of its vertices
    };

    /// Groups `triangles` (index triples into `rest`) into faces by the vertices they share, and faces into boxes by
    /// the positions their vertices share at rest. A group of faces that does not enclose room (fewer than four faces)
    /// is no box and left out.
    void Build(std::span<const engine::Vec3> rest, std::span<const uint32_t> triangles);
    const std::vector<Box>& Boxes() const { return boxes_; }

    /// Each box as it stands in `now` (the mesh's vertices, as at rest, in any frame).
    std::vector<Shape> Shapes(std::span<const engine::Vec3> now) const;

private:
    std::vector<Box> boxes_;
};

/// How deep `point` lies inside `shape`: the distance to its nearest face, positive inside, zero or less outside.
float DepthInside(const TrimBoxes::Shape& shape, engine::Vec3 point);

/// The face of `shape` whose outward normal points most along `direction`: the one that something which came in
/// moving against `direction` came in through.
size_t FaceFacing(const TrimBoxes::Shape& shape, engine::Vec3 direction);
/// The face of `shape` whose plane lies nearest `point`, as an index into its planes: the way out of it, for a point
/// inside.
size_t NearestFace(const TrimBoxes::Shape& shape, engine::Vec3 point);

/// How far a set of drawn vertices reaches into the trim: how many lie inside a box, and the deepest, metres.
struct TrimIntrusion {
    int vertices = 0;
    float deepest = 0;

    void Add(std::span<const TrimBoxes::Shape> shapes, engine::Vec3 point);
    void Add(const TrimIntrusion& other);
};
