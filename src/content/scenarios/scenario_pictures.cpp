/*
 * Draws scenario icons and level pictures pixel by pixel on the CPU and registers them as texture
 * resources under paths the callers get back. IconPicture and LevelPictures each register a
 * loader; when it runs, it builds a Symbol from the icon font and passes DrawPicture a function
 * that gives the colour at a point. WithSymbol lays the symbol over that colour, and DrawPicture
 * averages and packs the results.
 */
#include "content/scenarios/scenario_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/maps/map_pictures.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/text/fonts.h"

namespace content::scenarios {

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int kIconPixels = 128;
constexpr int kPictureWidth = 480, kPictureHeight = 270;  ///< as the maps' menu pictures
const Vec4 kAccent{1.0f, 0.48f, 0.1f, 1};                 ///< sRGB, the game's accent
const Vec4 kWhite{0.96f, 0.96f, 0.96f, 1};

// Packs red into the top byte and alpha into the lowest. Clamping first keeps a channel from
// spilling into its neighbour: the accent (1, 0.48, 0.1, 1) becomes 0xFF7A1AFF.
uint32_t Packed(Vec4 c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.x) << 24 | byte(c.y) << 16 | byte(c.z) << 8 | byte(c.w);
}

/// How much of the symbol covers the point `p` of its box (unit square, y up): read from the font's distance field.
class Symbol {
public:
    explicit Symbol(const std::string& glyph) {
        engine::ShapedRun run = engine::Fonts::Shape(glyph, engine::FontFamily::Icons, engine::FontStyle::Regular,
                                                     engine::Fonts::kAtlasEmPixels);
        // Text that does not shape to exactly one glyph with a face leaves atlas_ null, and Cover
        // then gives 0 everywhere: the picture is drawn without its symbol.
        if (run.glyphs.size() != 1 || run.glyphs.front().face < 0) return;
        placed_ = engine::Fonts::Glyph(run.glyphs.front().face, run.glyphs.front().glyph);
        atlas_ = engine::Fonts::Atlas();
    }
    float Cover(Vec2 p) const {
        if (!atlas_ || !placed_.valid || placed_.size.x <= 0) return 0;
        // The field's box holds the glyph with its spread round it; the symbol fills the box's middle.
        Vec2 uv = glm::mix(Vec2(placed_.uv.x, placed_.uv.y), Vec2(placed_.uv.z, placed_.uv.w), p);
        // Pixel centres lie at half positions, hence the 0.5 taken off before blending the four
        // nearest pixels.
        float x = uv.x * static_cast<float>(atlas_->Width()) - 0.5f,
              y = uv.y * static_cast<float>(atlas_->Height()) - 0.5f;
        // Stopping at the last pixel but one keeps x0 + 1 and y0 + 1 inside the atlas.
        int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, atlas_->Width() - 2);
        int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, atlas_->Height() - 2);
        float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f),
              fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
        auto at = [&](int px, int py) {
            // The distance field is read from the fourth byte of each pixel, the alpha.
            return atlas_->Pixels()[(static_cast<size_t>(py) * atlas_->Width() + static_cast<size_t>(px)) * 4 + 3] /
                   255.0f;
        };
        float field =
            glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
        // A field of 0.47 or less gives 0, 0.5 gives half cover and 0.53 or more gives 1.
        return std::clamp((field - 0.47f) / 0.06f, 0.0f, 1.0f);  // the edge at half the field, a pixel or so soft
    }

private:
    engine::AtlasGlyph placed_;
    std::shared_ptr<engine::Texture> atlas_;
};

/// The symbol over `under`, in a square `box` of the picture's unit square (x across, y up; `aspect` = width over
/// height).
Vec4 WithSymbol(const Symbol& symbol, Vec2 p, Vec2 centre, float size, float aspect, Vec4 under, Vec4 ink) {
    // `size` is a fraction of the picture's height; multiplying x by the aspect makes the box
    // square in pixels.
    Vec2 local((p.x - centre.x) * aspect / size + 0.5f, (p.y - centre.y) / size + 0.5f);
    // Points outside the box must stop here, or Cover would read past the glyph's own part of the
    // atlas.
    if (local.x < 0 || local.x > 1 || local.y < 0 || local.y > 1) return under;
    return glm::mix(under, ink, symbol.Cover(local));
}

// Weighs the channels by brightness, then dims to 55 percent with a slight blue cast; alpha is
// kept. White at 0.96 comes out near 0.53.
Vec4 Grey(Vec4 c) {
    float level = (0.3f * c.x + 0.59f * c.y + 0.11f * c.z) * 0.55f;
    return {level, level, level * 1.05f, c.w};
}

}  // namespace

std::shared_ptr<engine::Texture> DrawPicture(const std::string& name, int width, int height,
                                             const std::function<Vec4(Vec2)>& colour) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->name = name;
    texture->wrap = engine::Texture::Wrap::Clamp;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Four samples at the quarter points inside the pixel, so `colour` runs four times per
            // pixel: 65,536 times for a 128-pixel icon.
            Vec4 sum(0);
            for (float dx : {0.25f, 0.75f})
                for (float dy : {0.25f, 0.75f})
                    sum += colour({(static_cast<float>(x) + dx) / static_cast<float>(width),
                                   (static_cast<float>(y) + dy) / static_cast<float>(height)});
            texture->SetPixel(x, y, Packed(sum / 4.0f));
        }
    texture->Apply();
    return texture;
}

// The path depends on the glyph alone, so scenarios with the same symbol share one path.
std::string IconPicture(const std::string& glyph) {
    std::string path = "scenarios/icons/" + glyph;
    engine::Resources::Register<engine::Texture>(path, [path, glyph] {
        Symbol symbol(glyph);
        return DrawPicture(path, kIconPixels, kIconPixels, [&](Vec2 p) {
            float distance = glm::length(p - Vec2(0.5f));
            Vec4 colour = kAccent;
            // Alpha falls from 1 to 0 over one pixel at the disc's rim. The colour stays the
            // accent outside it, so averaging the samples does not darken the edge.
            colour.w = std::clamp((0.49f - distance) * kIconPixels, 0.0f, 1.0f);
            Vec4 inked = WithSymbol(symbol, p, Vec2(0.5f), 0.8f, 1, colour, kWhite);
            // The mix also blended alpha towards the opaque ink; putting the disc's alpha back
            // clips the symbol to the disc, since the corners of its box reach beyond the rim.
            inked.w = colour.w;
            return inked;
        });
    });
    return path;
}

LevelPicturePaths LevelPictures(const std::string& scenarioName, const std::string& scene, const std::string& glyph) {
    LevelPicturePaths paths{"scenarios/" + scenarioName + "/level", "scenarios/" + scenarioName + "/locked"};
    for (bool locked : {false, true}) {
        const std::string& path = locked ? paths.locked : paths.open;
        // The loader keeps its own copies of the strings, so `paths` can be returned freely. The
        // map's picture is asked for inside the loader, so what counts is whether it exists when
        // the loader runs.
        engine::Resources::Register<engine::Texture>(path, [path, scene, glyph, locked] {
            std::shared_ptr<engine::Texture> map = MenuPicture(scene);
            Symbol symbol(glyph);
            const float aspect = static_cast<float>(kPictureWidth) / kPictureHeight;
            return DrawPicture(path, kPictureWidth, kPictureHeight, [&](Vec2 p) {
                Vec4 colour;
                if (map) {
                    // Takes the nearest pixel without blending; the clamp guards the last column
                    // against rounding.
                    int x = std::clamp(static_cast<int>(p.x * static_cast<float>(map->Width())), 0, map->Width() - 1);
                    int y = std::clamp(static_cast<int>(p.y * static_cast<float>(map->Height())), 0, map->Height() - 1);
                    const uint8_t* pixel =
                        map->Pixels() + (static_cast<size_t>(y) * map->Width() + static_cast<size_t>(x)) * 4;
                    colour = Vec4(pixel[0], pixel[1], pixel[2], 255) / 255.0f;
                } else {
                    // No drawing of the map yet: the icon large over a dusk of the accent.
                    colour = glm::mix(Vec4(0.08f, 0.07f, 0.09f, 1), kAccent * 0.55f + Vec4(0, 0, 0, 0.45f), p.y * 0.8f);
                    // At 0.62 of the height the symbol's box is about 167 pixels each way.
                    colour = WithSymbol(symbol, p, {0.5f, 0.5f}, 0.62f, aspect, colour, kWhite);
                }
                // Greying comes last, so on the card without a map the white symbol is dimmed
                // along with its background.
                return locked ? Grey(colour) : colour;
            });
        });
    }
    return paths;
}

}  // namespace content::scenarios
