/*
 * Keeps a renderer's private copies of its mesh and materials, and works out the mesh to draw.
 * Shared data is copied when a caller first asks to own it. For blend shapes a separate copy is
 * cached together with the source, version and weights it was made from, and is rebuilt when one
 * of these differs.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/enabled_set.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::All() { return EnabledSet<MeshRenderer>::Items(); }

void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Add(this); }

void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Remove(this); }

Material& MeshRenderer::OwnMaterial(size_t index) {
    // Asking for index 2 of an empty list leaves slots 0 and 1 null; only the requested slot is
    // filled.
    if (materials.size() <= index) materials.resize(index + 1);
    if (ownsMaterial_.size() <= index) ownsMaterial_.resize(index + 1, false);
    if (!materials[index]) materials[index] = std::make_shared<Material>("standard");
    if (!ownsMaterial_[index]) {
        materials[index] = std::make_shared<Material>(*materials[index]);
        ownsMaterial_[index] = true;
    }
    return *materials[index];
}

Mesh& MeshRenderer::OwnMesh() {
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (!ownsMesh_) {
        mesh = std::make_shared<Mesh>(*mesh);
        // The copy inherits the source's version numbers, so bumping them tells the two meshes
        // apart.
        mesh->MarkChanged();
        ownsMesh_ = true;
    }
    return *mesh;
}

const std::shared_ptr<Mesh>& MeshRenderer::DrawnMesh() {
    if (beforeDraw && preparedFrame_ != Time::FrameCount()) {
        // Recorded before the call, so a DrawnMesh call made from inside `beforeDraw` does not run
        // it again. The callback comes before the blending test because it may change the mesh or
        // the weights.
        preparedFrame_ = Time::FrameCount();
        beforeDraw();
    }
    bool blending = mesh && !mesh->blendShapes.empty() &&
                    std::any_of(blendShapeWeights.begin(), blendShapeWeights.end(), [](float w) { return w != 0; });
    if (!blending) return mesh;
    if (blended_ && blendedFrom_ == mesh.get() && blendedVersion_ == mesh->Version() &&
        blendedWeights_ == blendShapeWeights)
        return blended_;
    // When only the weights changed, the cached copy keeps its indices and other attributes; a
    // changed or replaced mesh needs a whole new copy.
    bool sameShape = blended_ && blendedFrom_ == mesh.get() && blendedVersion_ == mesh->Version();
    if (!sameShape) blended_ = std::make_shared<Mesh>(*mesh);
    // Starts again from the unblended shape, or the deltas would pile up on those of the previous
    // refresh.
    blended_->positions = mesh->positions;
    blended_->normals = mesh->normals;
    for (size_t shape = 0; shape < mesh->blendShapes.size() && shape < blendShapeWeights.size(); ++shape) {
        const Mesh::BlendShape& blend = mesh->blendShapes[shape];
        // Shapes add up: a vertex at height 1 with deltas 0.2 at weight 50 and 0.4 at weight 25
        // ends at 1.2.
        float weight = blendShapeWeights[shape] / 100.0f;
        if (weight == 0) continue;
        for (size_t i = 0; i < blend.positionDeltas.size() && i < blended_->positions.size(); ++i)
            blended_->positions[i] += blend.positionDeltas[i] * weight;
        for (size_t i = 0; i < blend.normalDeltas.size() && i < blended_->normals.size(); ++i)
            blended_->normals[i] += blend.normalDeltas[i] * weight;
    }
    for (Vec3& normal : blended_->normals) normal = Normalised(normal);
    // A fresh copy counts as a full change and a reused one as positions and normals only.
    blended_->MarkChanged(sameShape);
    blendedFrom_ = mesh.get();
    blendedVersion_ = mesh->Version();
    blendedWeights_ = blendShapeWeights;
    return blended_;
}

}  // namespace engine
