#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// Triangle geometry on the CPU: one vertex list shared by several sub-meshes (one per material), with optional
/// blend shapes. Whoever changes the vertices calls `MarkChanged`; the renderer re-uploads what changed before the
/// next draw, and a collider built from the mesh is rebuilt only when the mesh is assigned to it again.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec2> uvs;
    std::vector<Vec2> uvs2;
    std::vector<Vec4> colors;
    /// Triangle index lists, one per sub-mesh.
    std::vector<std::vector<uint32_t>> subMeshes;

    struct BlendShape {
        std::string name;
        std::vector<Vec3> positionDeltas;
        std::vector<Vec3> normalDeltas;
    };
    std::vector<BlendShape> blendShapes;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const;
    /// Bounds of the positions, in the mesh's own space, as of the last `MarkChanged` or `RecalculateBounds`.
    Vec3 BoundsMin() const {
        RefreshBounds();
        return boundsMin_;
    }
    Vec3 BoundsMax() const {
        RefreshBounds();
        return boundsMax_;
    }

    /// Call after writing vertices: bumps `Version` and marks the bounds for refreshing when next asked (a car
    /// deforms every frame, and nothing may ask before it is drawn). `onlyPositions` lets the renderer
    /// upload positions and normals alone, which is the per-frame case of a deforming car.
    void MarkChanged(bool onlyPositions = false);
    uint64_t Version() const { return version_; }
    /// Changes only when more than positions and normals changed: whoever uploaded at an equal layout version
    /// needs to send positions and normals alone, however many changes came since.
    uint64_t LayoutVersion() const { return layoutVersion_; }
    bool OnlyPositionsChanged() const { return onlyPositions_; }
    /// Smooth normals from the triangles of all sub-meshes.
    void RecalculateNormals();
    void RecalculateBounds();

private:
    void RefreshBounds() const {
        if (boundsStale_) ComputeBounds();
    }
    void ComputeBounds() const;

    mutable Vec3 boundsMin_{0}, boundsMax_{0};
    mutable bool boundsStale_ = false;
    uint64_t version_ = 1;
    uint64_t layoutVersion_ = 1;
    bool onlyPositions_ = false;
};

}  // namespace engine
