#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
}

namespace MeshExtension {

/// A mesh of the triangles of sub-mesh `index` alone, with only the vertices they use (numbered in order of first
/// use, every attribute the source has kept); null for an index the mesh lacks.
std::shared_ptr<engine::Mesh> GetSubmesh(const engine::Mesh& mesh, int index);

/// One mesh to combine, placed by `transform`.
struct CombineEntry {
    std::shared_ptr<const engine::Mesh> mesh;
    engine::Mat4 transform{1};
};
/// Every entry's triangles in one sub-mesh, their positions moved by the entry's transform; texture coordinates
/// kept.
std::shared_ptr<engine::Mesh> Combine(const std::vector<CombineEntry>& entries);

}  // namespace MeshExtension
