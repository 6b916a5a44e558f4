#include "game/level/car_state/plate_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/text/fonts.h"

namespace carState {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kRimTexels = 3;                ///< the dark rim round the plate
constexpr float kCornerTexels = 7;             ///< radius of the plate's rounded corners
constexpr float kLetterHeight = 0.62f;         ///< of the plate's height, from the baseline to the top of a capital
constexpr float kCapitalHeight = 0.72f;        ///< of the pixel size: how tall the interface font's capitals stand
constexpr float kSideMargin = 12;              ///< texels left clear at each end of the text
const Vec3 kPlateColour{0.93f, 0.92f, 0.86f};  ///< sRGB: the reflective ground, a little warm
const Vec3 kInkColour{0.07f, 0.08f, 0.1f};     ///< sRGB

uint32_t Rgba(Vec3 colour) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(colour.x) << 24 | byte(colour.y) << 16 | byte(colour.z) << 8 | 0xffu;
}

Vec3 ColourOf(uint32_t rgba) {
    return Vec3(static_cast<float>(rgba >> 24), static_cast<float>((rgba >> 16) & 0xff),
                static_cast<float>((rgba >> 8) & 0xff)) /
           255.0f;
}

/// Signed distance to the plate's rounded outline, `inset` texels inside the picture's edge (negative inside).
float PlateEdge(Vec2 p, float inset) {
    Vec2 half(kPlateWidth / 2.0f - inset, kPlateHeight / 2.0f - inset);
    float radius = std::max(kCornerTexels - inset, 1.0f);
    Vec2 d = glm::abs(p - Vec2(kPlateWidth, kPlateHeight) * 0.5f) - half + Vec2(radius);
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

/// The atlas's distance field at a texture coordinate, read between its four nearest texels.
float FieldAt(const engine::Texture& atlas, Vec2 uv) {
    float x = uv.x * static_cast<float>(atlas.Width()) - 0.5f, y = uv.y * static_cast<float>(atlas.Height()) - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        i = std::clamp(i, 0, atlas.Width() - 1);
        j = std::clamp(j, 0, atlas.Height() - 1);
        return static_cast<float>(atlas.GetPixel(i, j) & 0xffu) / 255.0f;
    };
    float low = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float high = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return low + (high - low) * fy;
}

void PaintGround(engine::Texture& picture) {
    for (int y = 0; y < kPlateHeight; ++y)
        for (int x = 0; x < kPlateWidth; ++x) {
            Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The rim and the corners outside it are ink, like the mount behind; the ground inside is pale, its
            // edge smoothed over a texel. The picture is opaque: the plate's material draws no holes.
            float ground = std::clamp(0.5f - PlateEdge(p, kRimTexels), 0.0f, 1.0f);
            picture.SetPixel(x, y, Rgba(glm::mix(kInkColour, kPlateColour, ground)));
        }
}

void PaintLetters(engine::Texture& picture, std::string_view text) {
    float pixelSize = kPlateHeight * kLetterHeight / kCapitalHeight;
    engine::ShapedRun run =
        engine::Fonts::Shape(text, engine::FontFamily::Interface, engine::FontStyle::Bold, pixelSize);
    if (run.glyphs.empty() || run.width <= 0) return;
    // A long text is narrowed, not shrunk, as plates press more letters into the same height.
    float room = kPlateWidth - 2 * kSideMargin;
    float squeeze = std::min(1.0f, room / run.width);
    float startX = (kPlateWidth - run.width * squeeze) / 2;
    float baseline = (kPlateHeight - pixelSize * kCapitalHeight) / 2;
    const engine::Texture& atlas = *engine::Fonts::Atlas();
    float scale = pixelSize / engine::Fonts::kAtlasEmPixels;
    // Half a texel of the picture in distance units, as the interface draws its text, so edges stay crisp.
    float softness = 0.5f / (scale * 2 * engine::Fonts::kFieldSpread);
    float pen = 0;
    for (const engine::ShapedGlyph& shaped : run.glyphs) {
        engine::AtlasGlyph glyph =
            shaped.face >= 0 ? engine::Fonts::Glyph(shaped.face, shaped.glyph) : engine::AtlasGlyph{};
        Vec2 origin(pen + shaped.offset.x, shaped.offset.y);
        pen += shaped.advance;
        if (!glyph.valid || glyph.size.x <= 0) continue;
        Vec2 low = origin + glyph.bearing * scale, size = glyph.size * scale;
        int x0 = std::max(0, static_cast<int>(std::floor(startX + low.x * squeeze)));
        int x1 = std::min(kPlateWidth - 1, static_cast<int>(std::ceil(startX + (low.x + size.x) * squeeze)));
        int y0 = std::max(0, static_cast<int>(std::floor(baseline + low.y)));
        int y1 = std::min(kPlateHeight - 1, static_cast<int>(std::ceil(baseline + low.y + size.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vec2 local((static_cast<float>(x) + 0.5f - startX) / squeeze - low.x,
                           static_cast<float>(y) + 0.5f - baseline - low.y);
                Vec2 across = local / size;
                if (across.x < 0 || across.x > 1 || across.y < 0 || across.y > 1) continue;
                Vec2 uv(glyph.uv.x + (glyph.uv.z - glyph.uv.x) * across.x,
                        glyph.uv.y + (glyph.uv.w - glyph.uv.y) * across.y);
                float ink = std::clamp((FieldAt(atlas, uv) - 0.5f + softness) / (2 * softness), 0.0f, 1.0f);
                if (ink <= 0) continue;
                picture.SetPixel(x, y, Rgba(glm::mix(ColourOf(picture.GetPixel(x, y)), kInkColour, ink)));
            }
    }
}

}  // namespace

std::string PlateName(std::string_view text) { return "number plate " + std::string(text); }

std::shared_ptr<engine::Texture> PlatePicture(std::string_view text) {
    auto picture = std::make_shared<engine::Texture>(kPlateWidth, kPlateHeight);
    picture->name = PlateName(text);
    picture->wrap = engine::Texture::Wrap::Clamp;
    PaintGround(*picture);
    PaintLetters(*picture, text);
    picture->Apply();
    return picture;
}

}  // namespace carState
