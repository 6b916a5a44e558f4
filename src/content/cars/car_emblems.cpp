#include "content/cars/car_emblems.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/enum_names.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "game/shell/catalogue/car_display_tables.h"

using engine::Vec2;
using engine::Vec3;

namespace content {

namespace {

constexpr int kLogoSize = 64;  ///< pixels, square
constexpr int kFlagWidth = 96, kFlagHeight = 64;
constexpr float kPi = 3.14159265f;
constexpr int kLastBrand = static_cast<int>(CarBrandNames::STEEL);
constexpr int kLastCountry = static_cast<int>(CarCountry::World);

/// A shape as a signed distance in picture units (0..1 across): negative inside.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}
Shape Box(Vec2 centre, Vec2 half) {
    return [=](Vec2 p) {
        Vec2 d = glm::abs(p - centre) - half;
        return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
    };
}
/// A regular polygon of `sides`, turned by `turn` radians.
Shape Polygon(Vec2 centre, float radius, int sides, float turn) {
    return [=](Vec2 p) {
        Vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x) - turn;
        float sector = 2 * kPi / static_cast<float>(sides);
        float local = std::fmod(angle + 100 * sector, sector) - sector / 2;
        return glm::length(d) * std::cos(local) - radius * std::cos(sector / 2);
    };
}
Shape Ring(Shape shape, float thickness) {
    return [=](Vec2 p) { return std::fabs(shape(p)) - thickness; };
}
/// A band across the picture at `angle` radians, `half` wide, through `centre`.
Shape Band(Vec2 centre, float angle, float half) {
    Vec2 normal(-std::sin(angle), std::cos(angle));
    return [=](Vec2 p) { return std::fabs(glm::dot(p - centre, normal)) - half; };
}
Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

struct Layer {
    Shape shape;
    Vec3 colour;  ///< sRGB 0..1
};

/// Paints the layers in order, each edge smoothed over about a pixel.
std::shared_ptr<engine::Texture> Paint(const std::string& name, int width, int height,
                                       const std::vector<Layer>& layers) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->name = name;
    texture->wrap = engine::Texture::Wrap::Clamp;
    float pixel = 1.0f / static_cast<float>(std::max(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
            Vec3 colour(0);
            float alpha = 0;
            for (const Layer& layer : layers) {
                float cover = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                colour = glm::mix(colour, layer.colour, cover);
                alpha = alpha + (1 - alpha) * cover;
            }
            auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // Colour is kept unpremultiplied: where a layer covers nothing below it, its colour shows whole.
            texture->SetPixel(x, y, byte(colour.x) << 24 | byte(colour.y) << 16 | byte(colour.z) << 8 | byte(alpha));
        }
    texture->Apply();
    return texture;
}

/// Each brand's emblem: an outline shape, an inner mark and two colours, all different from one brand to the next.
std::vector<Layer> LogoOf(int brand) {
    static const Vec3 kColours[] = {{0.80f, 0.10f, 0.12f}, {0.10f, 0.30f, 0.70f}, {0.85f, 0.65f, 0.15f},
                                    {0.10f, 0.55f, 0.35f}, {0.55f, 0.20f, 0.60f}, {0.15f, 0.15f, 0.18f},
                                    {0.90f, 0.45f, 0.10f}, {0.20f, 0.60f, 0.75f}};
    const Vec3 silver(0.86f, 0.87f, 0.9f);
    const Vec2 c(0.5f, 0.5f);
    Vec3 main = kColours[brand % 8];
    Vec3 mark = brand % 3 == 0 ? silver : kColours[(brand * 3 + 5) % 8];
    Shape outline;
    switch (brand % 4) {
        case 0:
            outline = Circle(c, 0.46f);
            break;
        case 1:
            outline = Polygon(c, 0.47f, 6, kPi / 6);
            break;
        case 2:
            outline = Polygon(c, 0.48f, 4, 0);
            break;  // a diamond
        default:
            outline = Intersect(Circle({0.5f, 0.62f}, 0.44f), Box({0.5f, 0.5f}, {0.42f, 0.44f}));
            break;
    }
    Shape inner;
    switch ((brand / 4) % 8) {
        case 0:
            inner = Polygon(c, 0.2f, 3, kPi / 2);
            break;
        case 1:
            inner = Ring(Circle(c, 0.22f), 0.04f);
            break;
        case 2:
            inner = Intersect(Band(c, kPi / 4, 0.06f), Circle(c, 0.3f));
            break;
        case 3:
            inner = Polygon(c, 0.2f, 5, kPi / 2);
            break;
        case 4:
            inner = Box(c, {0.24f, 0.07f});
            break;
        case 5:
            inner = Intersect(Band(c, kPi / 2, 0.07f), Circle(c, 0.3f));
            break;
        case 6:
            inner = Ring(Polygon(c, 0.22f, 4, kPi / 4), 0.035f);
            break;
        default:
            inner = Circle(c, 0.14f);
            break;
    }
    return {{Ring(outline, 0.035f), silver}, {outline, main}, {Ring(outline, 0.02f), silver}, {inner, mark}};
}

/// Each country's flag: invented, from stripes, a cross or a disc over a field.
std::vector<Layer> FlagOf(int country) {
    const float w = 1, h = static_cast<float>(kFlagHeight) / kFlagWidth;
    const Vec2 centre(w / 2, h / 2);
    Shape field = Box(centre, {w / 2, h / 2});
    Vec3 teal(0.05f, 0.5f, 0.55f), gold(0.95f, 0.75f, 0.2f), white(0.95f, 0.95f, 0.92f), navy(0.1f, 0.15f, 0.4f),
        crimson(0.7f, 0.1f, 0.2f), green(0.15f, 0.5f, 0.25f), orange(0.95f, 0.5f, 0.15f), violet(0.45f, 0.25f, 0.6f);
    switch (country) {
        case 0:  // a gold chevron on teal
            return {{field, teal}, {Intersect(Polygon({0.05f, h / 2}, 0.45f, 3, 0), field), gold}};
        case 1:  // a diagonal band across violet and white
            return {{field, violet},
                    {Intersect(Box({w / 2, h * 0.25f}, {w / 2, h * 0.25f}), field), white},
                    {Intersect(Band(centre, 0.6f, 0.07f), field), gold}};
        case 2:  // three vertical bands with a star in the middle
            return {{field, orange},
                    {Box({w / 2, h / 2}, {w / 6, h / 2}), white},
                    {Polygon(centre, 0.11f, 5, kPi / 2), navy}};
        case 3:  // a gold band low across green, under a white disc
            return {{field, green},
                    {Box({w / 2, h * 0.22f}, {w / 2, h * 0.08f}), gold},
                    {Circle({w * 0.68f, h * 0.62f}, 0.12f), white}};
        case 4:  // two horizontal halves with a ring
            return {{field, crimson},
                    {Box({w / 2, h * 0.25f}, {w / 2, h * 0.25f}), navy},
                    {Ring(Circle(centre, 0.15f), 0.03f), gold}};
        case 5:  // quartered in teal and white with a crimson diamond where the quarters meet
            return {{field, white},
                    {Box({w * 0.25f, h * 0.75f}, {w / 4, h / 4}), teal},
                    {Box({w * 0.75f, h * 0.25f}, {w / 4, h / 4}), teal},
                    {Polygon(centre, 0.13f, 4, 0), crimson}};
        case 6:  // a disc cut by a band
            return {{field, navy}, {Circle(centre, 0.22f), gold}, {Intersect(Band(centre, 0, 0.03f), field), navy}};
        default:  // the world: a globe on blue
            return {{field, Vec3(0.2f, 0.45f, 0.8f)},
                    {Ring(Circle(centre, 0.22f), 0.02f), white},
                    {Intersect(Band(centre, kPi / 2, 0.015f), Circle(centre, 0.22f)), white},
                    {Intersect(Band(centre, 0, 0.015f), Circle(centre, 0.22f)), white}};
    }
}

/// A picture made on its first load.
void RegisterPicture(const std::string& path, int width, int height, std::vector<Layer> (*layers)(int), int index) {
    engine::Resources::Register<engine::Texture>(path, [=] { return Paint(path, width, height, layers(index)); });
}

}  // namespace

std::string LogoPath(CarBrandNames brand) { return "CarLogos/" + std::string(BrandText(brand)); }

std::string FlagPath(CarCountry country) { return "CarFlags/" + std::string(engine::EnumName(country)); }

void RegisterCarEmblems() {
    auto brands = std::make_shared<CarBrandSpriteData>();
    for (int i = 0; i <= kLastBrand; ++i) {
        auto brand = static_cast<CarBrandNames>(i);
        RegisterPicture(LogoPath(brand), kLogoSize, kLogoSize, LogoOf, i);
        brands->_countrySpriteData.push_back({brand, LogoPath(brand)});
    }
    auto countries = std::make_shared<CarCountrySpriteData>();
    for (int i = 0; i <= kLastCountry; ++i) {
        auto country = static_cast<CarCountry>(i);
        RegisterPicture(FlagPath(country), kFlagWidth, kFlagHeight, FlagOf, i);
        countries->_countrySpriteData.push_back({country, FlagPath(country)});
    }
    engine::Resources::Register<CarBrandSpriteData>(GameDataProvider::kBrandSpritePath, [brands] { return brands; });
    engine::Resources::Register<CarCountrySpriteData>(GameDataProvider::kCountrySpritePath,
                                                      [countries] { return countries; });
}

}  // namespace content
