#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

/// The renderers of a car's interior, gathered under one object: the fuel tank's and every one around it.
class interiorHolder : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> gasTank;                     ///< the fuel tank's
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;  ///< the tank's and every one under the holder
};
