#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace testing_support {

/// A ground of `across` x `along` cells of two triangles each, facing up, its vertex (x, z) placed at `at(x, z)`
/// for x in 0..across and z in 0..along.
template <typename VertexAt>
std::shared_ptr<engine::Mesh> GridMesh(int across, int along, VertexAt at) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int z = 0; z <= along; ++z)
        for (int x = 0; x <= across; ++x) mesh->positions.push_back(at(x, z));
    mesh->subMeshes.emplace_back();
    auto index = [across](int x, int z) { return static_cast<uint32_t>(z * (across + 1) + x); };
    for (int z = 0; z < along; ++z)
        for (int x = 0; x < across; ++x)
            mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {index(x, z), index(x, z + 1), index(x + 1, z + 1),
                                                                 index(x, z), index(x + 1, z + 1), index(x + 1, z)});
    mesh->MarkChanged();
    return mesh;
}

}  // namespace testing_support
