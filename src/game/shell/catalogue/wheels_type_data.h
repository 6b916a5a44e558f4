#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

/// One wheel set of the garage: one kind of tyre with its material, every rim model with an occlusion picture per rim,
/// and the scale of the rims. Models are made at one size, which each car fits to its own wheels. Content registers
/// each set under `Path(set)`.
struct WheelsTypeData {
    std::vector<std::shared_ptr<engine::Mesh>> _rubbers;
    std::vector<std::shared_ptr<engine::Mesh>> _rims;
    std::vector<std::shared_ptr<engine::Texture>> _aoTexture;  ///< one per rim
    std::string RubberMaterial;                                ///< resource path of the tyres' material
    engine::Vec3 RimsLocalScale{1, 1, 1};

    /// "wheels/wheel" followed by the set number.
    static std::string Path(int set) { return "wheels/wheel" + std::to_string(set); }
    /// "wheels/rubber" followed by the set number: the set's tyre material.
    static std::string RubberPath(int set) { return "wheels/rubber" + std::to_string(set); }
};
