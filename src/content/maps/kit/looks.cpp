#include "content/maps/kit/looks.h"

#include <cmath>

#include "engine/render/material.h"

namespace content::kit {

std::shared_ptr<engine::Material> GroundLook(float variation, float glossiness) {
    auto material = std::make_shared<engine::Material>("terrain");
    material->SetColor("_Color", {1, 1, 1, 1});
    material->SetColor("_SlopeColor", {1, 1, 1, 1});
    material->SetFloat("_Variation", variation);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

engine::Vec4 Linear(engine::Vec4 srgb) {
    auto channel = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return {channel(srgb.x), channel(srgb.y), channel(srgb.z), srgb.w};
}

std::shared_ptr<engine::Material> PropLook(float glossiness) {
    auto material = std::make_shared<engine::Material>("standard");
    material->SetColor("_Color", {1, 1, 1, 1});
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

}  // namespace content::kit
