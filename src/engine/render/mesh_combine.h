#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Mesh;

/// One sub-mesh of a mesh to put into a combined mesh, placed by `transform`.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    Mat4 transform{1};
};

/// The instances as one mesh: with `mergeSubMeshes` all their triangles in one sub-mesh, else one sub-mesh each, in
/// order. With `useMatrices` positions and tangents are moved by each instance's transform and normals turned by it
/// (a mirroring transform keeps the triangles facing out); without, they are copied as they are. Every attribute that
/// any instance has is kept, filled with a neutral value (white, zero, straight up) for those that lack it. Instances
/// without a mesh or without that sub-mesh add nothing (an unmerged one an empty sub-mesh), and triangles with a
/// corner past their mesh's vertices are left out.
std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                                    bool useMatrices = true);

}  // namespace engine
