#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// Gathers a car's interior around its fuel tank: a new "interiorHolder" beside the tank takes the tank and all it
/// carries, and with them the fuel component and the interior's renderers.
class interiorReplacer : public engine::Component {
public:
    engine::Ref<engine::Transform> gasTank;             ///< the tank found below this object
    engine::Ref<engine::Object> interiorObjectsHolder;  ///< the holder made

    /// False, with a warning and nothing changed, when no fuel tank with a renderer is below this object.
    bool Replace();
};
