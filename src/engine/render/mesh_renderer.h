#pragma once

#include <cstdint>
#include <functional>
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
    /// Weights of the mesh's blend shapes, 0-100 each (an airbag folded, inflated, deflated); missing ones are 0.
    std::vector<float> blendShapeWeights;
    /// Brings a mesh made only for the eye up to date (a seated figure's skin, posed after its bones): `DrawnMesh`
    /// calls it at most once a frame, so a renderer that nobody draws (no display, off screen, too far) costs nothing.
    std::function<void()> beforeDraw;

    /// A copy of material `index` that only this renderer uses (made on the first call), for per-car paint.
    Material& OwnMaterial(size_t index = 0);
    /// A copy of the mesh that only this renderer uses (made on the first call), for deforming it.
    Mesh& OwnMesh();

    /// The mesh as drawn: `mesh` itself, or a copy with the blend shapes applied when any weight is set. The
    /// copy is refreshed, positions and normals only, when the weights or the mesh change. The first call of a
    /// frame runs `beforeDraw` first.
    const std::shared_ptr<Mesh>& DrawnMesh();

    /// Every enabled renderer of active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

private:
    void OnEnable() override;
    void OnDisable() override;

    bool ownsMesh_ = false;
    std::shared_ptr<Mesh> blended_;
    std::vector<float> blendedWeights_;
    uint64_t blendedVersion_ = 0;
    const Mesh* blendedFrom_ = nullptr;
    int64_t preparedFrame_ = -1;  ///< the frame `beforeDraw` last ran in
    std::vector<bool> ownsMaterial_;
};

}  // namespace engine
