/*
 * Looks up a material's named properties by type, handing back the caller's fallback when the name
 * is missing or holds another type, and converts sRGB channels to linear light.
 */
#include "engine/render/material.h"

#include <cmath>

namespace engine {

// A straight line near black and a power curve above it: 0.5 gives (0.555 / 1.055)^2.4, about
// 0.214.
float SrgbToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto found = values_.find(property);
    if (found == values_.end()) return fallback;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

// The colour comes back in sRGB as it was set, not linear. A property stored by SetVector gives
// the fallback, since Colour is a type of its own in the variant.
Vec4 Material::GetColor(const std::string& property, Vec4 fallback) const {
    auto found = values_.find(property);
    if (found == values_.end()) return fallback;
    const Colour* value = std::get_if<Colour>(&found->second);
    return value ? value->srgb : fallback;
}

Vec4 Material::GetVector(const std::string& property, Vec4 fallback) const {
    auto found = values_.find(property);
    if (found == values_.end()) return fallback;
    const Vec4* value = std::get_if<Vec4>(&found->second);
    return value ? *value : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto found = values_.find(property);
    if (found == values_.end()) return nullptr;
    const auto* value = std::get_if<std::shared_ptr<Texture>>(&found->second);
    return value ? *value : nullptr;
}

}  // namespace engine
