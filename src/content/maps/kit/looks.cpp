/*
 * Makes the materials and the grain texture that map pieces are drawn with, and converts colours
 * for their vertex tints. The ground and prop materials are white, so that the tints come through
 * unchanged. Each call makes a new object, so pieces meant to share a material have to pass the
 * same pointer around.
 */
#include "content/maps/kit/looks.h"

#include <cmath>

#include <algorithm>

#include "content/maps/kit/noise.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace content::kit {

std::shared_ptr<engine::Texture> GrainPicture(uint32_t seed) {
    constexpr int kSize = 256;
    constexpr int kCoarse = 16, kFine = 64;  ///< noise cells across the picture
    auto picture = std::make_shared<engine::Texture>(kSize, kSize);
    picture->name = "ground grain";
    // The grey levels are multipliers, not colours: a stored 219 has to read back as 0.86, where
    // sRGB decoding would make it about 0.71.
    picture->srgb = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            engine::Vec2 at(static_cast<float>(x), static_cast<float>(y));
            // The noise gets its own cell count as the period, so that it wraps at the picture's
            // edges and the repeats show no seam.
            float coarse = TiledNoise(at * (kCoarse / static_cast<float>(kSize)), kCoarse, seed);
            float fine = TiledNoise(at * (kFine / static_cast<float>(kSize)), kFine, seed + 1);
            float speck = Hash01(static_cast<uint32_t>(y * kSize + x) ^ seed * 0x9e3779b9U);
            float value = 0.86f + 0.22f * (coarse - 0.5f) + 0.24f * (fine - 0.5f);
            // Pebbles: the peaks of the fine noise, dark or light.
            if (fine > 0.72f) value -= 0.3f * (fine - 0.72f) / 0.28f;
            if (speck > 0.98f) value += 0.12f;
            if (speck < 0.015f) value -= 0.2f;
            auto level = static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
            picture->SetPixel(x, y, level << 24 | level << 16 | level << 8 | 0xffU);
        }
    picture->Apply();
    return picture;
}

std::shared_ptr<engine::Material> GroundLook(float variation, float glossiness, std::shared_ptr<engine::Texture> grain,
                                             float tiling) {
    auto material = std::make_shared<engine::Material>("terrain");
    // Without a grain neither the texture nor its tiling is set, and the shader's own defaults
    // stay in force.
    if (grain) {
        material->SetTexture("_MainTex", std::move(grain));
        material->SetFloat("_Tiling", tiling);
    }
    material->SetColor("_Color", {1, 1, 1, 1});
    material->SetColor("_SlopeColor", {1, 1, 1, 1});
    material->SetFloat("_Variation", variation);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

engine::Vec4 Linear(engine::Vec4 srgb) {
    // The curve is straight near black and a power above it, so 0.5 becomes about 0.21. Convert a
    // colour once only: a second pass would take it down to about 0.04. Alpha is not light and
    // passes through as it is.
    auto channel = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return {channel(srgb.x), channel(srgb.y), channel(srgb.z), srgb.w};
}

std::shared_ptr<engine::Material> PropLook(float glossiness) { return PaintLook({1, 1, 1, 1}, glossiness); }

std::shared_ptr<engine::Material> PaintLook(engine::Vec4 colour, float glossiness, float metallic) {
    // The colour goes in as given, so an sRGB one has to pass through `Linear` first.
    auto material = std::make_shared<engine::Material>("standard");
    material->SetColor("_Color", colour);
    material->SetFloat("_Glossiness", glossiness);
    if (metallic != 0) material->SetFloat("_Metallic", metallic);
    return material;
}

}  // namespace content::kit
