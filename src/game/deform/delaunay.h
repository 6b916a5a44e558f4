#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vector.h"

/// The 3D Delaunay tetrahedralisation of a point set: the tetrahedra whose circumspheres hold no other point, and
/// which together fill the points' convex hull.
namespace delaunay {

/// Four corners, as indices into the point list.
using Tetrahedron = std::array<int, 4>;

/// Three corners of a tetrahedron's face, as world positions.
using Face = std::array<engine::Vec3, 3>;

/// The tetrahedra of `points`. Points that are all on one plane or line, fewer than four points, or points that are
/// not numbers give none; duplicates are taken once. Flat slivers of cospherical points (the corners of a cube) are
/// left out, so every tetrahedron has a volume.
std::vector<Tetrahedron> Tetrahedralise(std::span<const engine::Vec3> points);

/// The four faces of every tetrahedron, in the order (a b c), (a b d), (a c d), (b c d): a face shared by two
/// tetrahedra is listed twice.
std::vector<Face> Faces(std::span<const engine::Vec3> points, std::span<const Tetrahedron> tetrahedra);

/// Six times the signed volume of the tetrahedron a b c d.
float SixVolume(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d);

}  // namespace delaunay
