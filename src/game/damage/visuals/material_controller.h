#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Material;
}

/// A tool for preparing car templates: every renderer beside the player's car's windscreen that holds a glass of
/// the same name as `glassMat` takes `glassMat` itself, so that the whole car shares one glass to crack and tint.
class MaterialController : public engine::Component {
public:
    std::shared_ptr<engine::Material> glassMat;

    void checkBodyGlassSetup();
};
