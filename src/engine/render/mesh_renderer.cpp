#include "engine/render/mesh_renderer.h"
#include "engine/render/enabled_set.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::All() { return EnabledSet<MeshRenderer>::Items(); }

void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Add(this); }

void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Remove(this); }

Material& MeshRenderer::OwnMaterial(size_t index) {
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
        mesh->MarkChanged();
        ownsMesh_ = true;
    }
    return *mesh;
}

}  // namespace engine
