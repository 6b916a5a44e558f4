#pragma once

// What a mesh's triangles make of it, asked without changing the mesh.

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Mesh;

/// The index triples of all of the mesh's sub-meshes, in their order, as one list.
std::vector<uint32_t> AllTriangles(const Mesh& mesh);

/// Smooth normals from the triangles of all sub-meshes: each vertex's the sum of its triangles' area-weighted
/// normals, made unit length (left-handed, clockwise front faces seen from outside). Triangles with an index past
/// the vertices are passed over.
std::vector<Vec3> SmoothNormals(const Mesh& mesh);

}  // namespace engine
