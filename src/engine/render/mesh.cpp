/*
 * Keeps what is derived from a mesh's data: change counters, bounds computed on demand, and smooth
 * normals.
 */
#include "engine/render/mesh.h"

#include "engine/render/mesh_triangles.h"

namespace engine {

int Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const auto& list : subMeshes) indices += list.size();
    return static_cast<int>(indices / 3);
}

// `onlyPositions_` tells of the latest call alone, while the counters remember: from 1 and 1, a
// full change and then a positions-only one give version 3 and layout version 2.
void Mesh::MarkChanged(bool onlyPositions) {
    boundsStale_ = true;
    onlyPositions_ = onlyPositions;
    ++version_;
    if (!onlyPositions) ++layoutVersion_;
}

void Mesh::RecalculateBounds() { ComputeBounds(); }

void Mesh::ComputeBounds() const {
    boundsStale_ = false;
    if (positions.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 3 and 5 give 3 to 5.
    boundsMin_ = boundsMax_ = positions[0];
    for (const Vec3& p : positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

void Mesh::RecalculateNormals() { normals = SmoothNormals(*this); }

}  // namespace engine
