#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

/// A tool for preparing car templates: gives each car's body meshes their brand's logo material in the slot after
/// their last material, where a mesh has a sub-mesh more than its renderer has materials.
class assignBrandLogos : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> cars;
    std::vector<int> brandIds;  ///< per car, an index into `brandMats`
    std::vector<std::shared_ptr<engine::Material>> brandMats;

    void replaceBrandMats();
};
