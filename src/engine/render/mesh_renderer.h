#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Mesh;
class Material;

/// Draws a mesh at its object's pose: sub-mesh i with material i (the last material repeats when there are fewer).
/// The mesh and materials are shared by default; `OwnMesh` and `OwnMaterial` make private copies.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    /// A copy of material `index` that only this renderer uses (made on the first call), for per-car paint.
    Material& OwnMaterial(size_t index = 0);
    /// A copy of the mesh that only this renderer uses (made on the first call), for deforming it.
    Mesh& OwnMesh();

    /// Every enabled renderer of active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

private:
    void OnEnable() override;
    void OnDisable() override;

    bool ownsMesh_ = false;
    std::vector<bool> ownsMaterial_;
};

}  // namespace engine
