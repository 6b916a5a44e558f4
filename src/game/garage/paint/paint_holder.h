#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

/// On the paint shop's display car: finds the renderers that wear the body paint, the rims and the tyres, and makes
/// one collider of all painted panels in world space, which the decal editor aims at.
class paintHolder : public engine::Component {
public:
    /// The car's body paint material: every renderer slot holding it is a paint part.
    std::shared_ptr<engine::Material> bodyPaint;
    std::vector<engine::Ref<engine::MeshRenderer>> paintParts;
    std::vector<int> paintPartsId;  ///< the slot of each paint part that holds the paint
    /// The names the car template gives a wheel's rim and tyre (a tandem wheel's tyre is named after its mesh); a
    /// name holding "Rim" or "Rubber" counts as well.
    static constexpr const char* kRimName = "rim";
    static constexpr const char* kTyreName = "rubber";
    static constexpr const char* kTandemTyreName = "tyre";
    /// Renderers of rims and tyres, once per material slot, as the wheel editor steps them.
    std::vector<engine::Ref<engine::MeshRenderer>> paintRims, paintTires;
    std::shared_ptr<engine::Material> rimMat;  ///< the one rim material the first four rims share
    /// The number plates' material: the slots holding it get one copy of it, which shows `plateText`. None: the
    /// car has no plate.
    std::shared_ptr<engine::Material> plateMat;
    std::string plateText;
    engine::Ref<engine::MeshCollider> combinedCollider;
    std::shared_ptr<engine::Mesh> combinedMesh;

    /// Raised with the combined mesh once it is made.
    static inline engine::Event<std::shared_ptr<engine::Mesh>> OnCreateMesh;
    static constexpr const char* kColliderName = "CombinedMeshCollider";

    void FindPaintParts();
    void CreateCombinedMeshCollider();
    /// Puts `material` into the paint slot of every paint part.
    void setMainMat(const std::shared_ptr<engine::Material>& material);
    bool HasPlate() const { return plateMat != nullptr; }
    /// Draws `text` on the plates (nothing without them).
    void ShowPlate(const std::string& text);

private:
    void OnCreate() override;
};
