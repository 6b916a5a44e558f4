#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
}

namespace painter {

/// One sub-mesh of a mesh, placed by `toWorld`.
struct MeshPiece {
    const engine::Mesh* mesh = nullptr;
    int subMesh = 0;
    engine::Mat4 toWorld{1};
};

/// The pieces as one mesh in world space with a single triangle list: the positions moved, the normals turned
/// and the first UV set kept, so that a ray against it finds the place on the texture layout and decals project
/// onto all of it at once. Pieces without that sub-mesh, or without UVs for every vertex, are left out.
std::shared_ptr<engine::Mesh> CombineMeshes(const std::vector<MeshPiece>& pieces);

}  // namespace painter
