#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Material;
}

/// Gives every car under its object a fuel tank: the "gasTank" object beside the car's body takes `mat1`, a copy
/// of it inside named "gsBkg" takes `mat2`, and the tank gets its fuel component.
class addObjectToCar : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat1, mat2;

    /// How many cars it fitted.
    int addAll();
};
