#include "engine/render/mesh.h"

namespace engine {

int Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const auto& list : subMeshes) indices += list.size();
    return static_cast<int>(indices / 3);
}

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
    boundsMin_ = boundsMax_ = positions[0];
    for (const Vec3& p : positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (const auto& list : subMeshes) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Left-handed, clockwise front faces seen from outside.
            Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vec3& n : normals) n = Normalised(n);
}

}  // namespace engine
