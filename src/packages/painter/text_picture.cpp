/*
 * Draws a line of text by shaping it at a size whose descender-to-ascender span fills the
 * requested height, then resampling each glyph's distance field from the font atlas. Shaping comes
 * first because the run's width sets the picture's width, and a run past the longest side is
 * shaped again at a smaller size. A pen then walks the glyphs, and SamplePicture reads the field
 * at the pixel centres inside each glyph's box, where it becomes alpha.
 */
#include "packages/painter/text_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "packages/painter/paintable_texture.h"

namespace painter {

namespace {
constexpr int kMargin = 2;          ///< transparent pixels round the letters, so that their edges filter cleanly
constexpr int kLongestSide = 4096;  ///< pixels: a longer text is drawn smaller rather than as a huge picture
}  // namespace

std::shared_ptr<engine::Texture> TextPicture(std::string_view text, engine::FontFamily family, engine::FontStyle style,
                                             int pixelHeight) {
    if (text.empty() || pixelHeight <= 0) return nullptr;
    engine::Fonts::Metrics metrics = engine::Fonts::LineMetrics(family, 1);
    float span = metrics.ascender - metrics.descender;
    // Written as a negation so that a NaN span is turned away too, before it becomes a divisor.
    if (!(span > 0)) return nullptr;
    float pixelSize = static_cast<float>(pixelHeight) / span;
    engine::ShapedRun run = engine::Fonts::Shape(text, family, style, pixelSize);
    if (run.glyphs.empty() || !(run.width > 0)) return nullptr;
    // A run 8192 wide halves the size, and with it the height worked out below. The margins come
    // on top, so the picture can be 4100 wide.
    if (run.width > kLongestSide) {
        pixelSize *= kLongestSide / run.width;
        run = engine::Fonts::Shape(text, family, style, pixelSize);
    }
    // Rows count up from the lowest descender, so a negative descender lifts the baseline above
    // the bottom margin.
    float baseline = -metrics.descender * pixelSize + kMargin;
    int width = static_cast<int>(std::ceil(run.width)) + 2 * kMargin;
    int height = static_cast<int>(std::ceil(span * pixelSize)) + 2 * kMargin;
    auto picture = std::make_shared<engine::Texture>(width, height);
    picture->name = "text";
    picture->wrap = engine::Texture::Wrap::Clamp;

    float scale = pixelSize / engine::Fonts::kAtlasEmPixels;  // picture pixels per atlas pixel
    // Half the edge's width in distance units: one picture pixel spans 1 / scale atlas pixels of the field.
    float softness = 0.5f / (scale * 2.0f * static_cast<float>(engine::Fonts::kFieldSpread));
    float pen = kMargin;
    bool drawn = false;
    for (const engine::ShapedGlyph& glyph : run.glyphs) {
        engine::AtlasGlyph placed =
            glyph.face >= 0 ? engine::Fonts::Glyph(glyph.face, glyph.glyph) : engine::AtlasGlyph{};
        engine::Vec2 at(pen + glyph.offset.x + placed.bearing.x * scale,
                        baseline + glyph.offset.y + placed.bearing.y * scale);
        engine::Vec2 size = placed.size * scale;
        // Moved on before the skip below, so that a glyph with nothing to draw still takes its
        // width.
        pen += glyph.advance;
        if (!placed.valid || !(size.x > 0) || !(size.y > 0)) continue;
        const engine::Texture& atlas = *engine::Fonts::Atlas();
        int x0 = std::max(0, static_cast<int>(std::floor(at.x))),
            x1 = std::min(width - 1, static_cast<int>(std::ceil(at.x + size.x)));
        int y0 = std::max(0, static_cast<int>(std::floor(at.y))),
            y1 = std::min(height - 1, static_cast<int>(std::ceil(at.y + size.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float u = (static_cast<float>(x) + 0.5f - at.x) / size.x,
                      v = (static_cast<float>(y) + 0.5f - at.y) / size.y;
                // Outside the box the lookup would read past this glyph's rectangle in the atlas.
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                float field = SamplePicture(atlas, placed.uv.x + (placed.uv.z - placed.uv.x) * u,
                                            placed.uv.y + (placed.uv.w - placed.uv.y) * v)
                                  .w;
                // The letter's edge lies at 0.5: a field of exactly that gives t = 0.5, cover 0.5
                // and alpha 128.
                float t = std::clamp((field - (0.5f - softness)) / (2 * softness), 0.0f, 1.0f);
                float cover = t * t * (3 - 2 * t);
                uint8_t* pixel = picture->Pixels() +
                                 (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                pixel[0] = pixel[1] = pixel[2] = 255;
                // Boxes of neighbouring glyphs can overlap, so the larger alpha stays: 50 over 200
                // leaves 200.
                pixel[3] = std::max(pixel[3], static_cast<uint8_t>(cover * 255.0f + 0.5f));
                drawn = drawn || cover > 0;
            }
    }
    if (!drawn) return nullptr;
    picture->Apply();
    return picture;
}

}  // namespace painter
