#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

/// One wheel set of the garage: tyre and rim models, an occlusion picture per rim, the tyres' material and the
/// scale of the rims. Content registers each set under `Path(set)`.
struct WheelsTypeData {
    std::vector<std::shared_ptr<engine::Mesh>> _rubbers;
    std::vector<std::shared_ptr<engine::Mesh>> _rims;
    std::vector<std::shared_ptr<engine::Texture>> _aoTexture;  ///< one per rim
    std::string RubberMaterial;                                ///< resource path of the tyres' material
    engine::Vec3 RimsLocalScale{1, 1, 1};

    /// "wheels/wheel" followed by the set number.
    static std::string Path(int set) { return "wheels/wheel" + std::to_string(set); }
};
