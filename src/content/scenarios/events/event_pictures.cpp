#include "content/scenarios/events/event_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace content::events {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 640, kHeight = 360;  ///< pixels, 16:9 as the cards show them
constexpr float kClosedShade = 0.45f;       ///< brightness a closed event's picture keeps

/// The colour at a point of the picture, x across 0..1 from the left and y up 0..1 from the bottom.
using Painter = std::function<Vec3(Vec2)>;

Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
float Hash(float x) { return std::fmod(std::sin(x * 127.1f) * 43758.5453f, 1.0f); }
/// A ridge line across the picture: height 0..1 at x, from a few waves.
float Ridge(float x, float base, float amplitude, float seed) {
    return base + amplitude * (0.5f * std::sin(x * 7.3f + seed) + 0.3f * std::sin(x * 17.1f + seed * 2.3f) +
                               0.2f * std::sin(x * 41.7f + seed * 5.1f));
}
/// How far inside a rounded box a point lies: above 0 inside.
float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return radius - (glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f));
}

std::shared_ptr<engine::Texture> Paint(const char* name, const Painter& paint, bool closed) {
    auto texture = std::make_shared<engine::Texture>(kWidth, kHeight);
    texture->name = name;
    texture->filter = engine::Texture::Filter::Linear;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Vec2 at((x + 0.5f) / kWidth, (y + 0.5f) / kHeight);
            Vec3 colour = glm::clamp(paint(at), Vec3(0), Vec3(1));
            if (closed) colour = Vec3(glm::dot(colour, Vec3(0.3f, 0.59f, 0.11f)) * kClosedShade);
            auto byte = [](float c) { return static_cast<uint32_t>(std::lround(c * 255)); };
            texture->SetPixel(x, y, byte(colour.x) << 24 | byte(colour.y) << 16 | byte(colour.z) << 8 | 0xFFu);
        }
    return texture;
}

/// A car seen from the side, facing right when `facing` is 1: body, cabin, two wheels. Above 0 inside.
float CarShape(Vec2 p, Vec2 at, float size, float facing) {
    Vec2 local = (p - at) / size;
    local.x *= facing;
    float body = Box(local, {0, 0.18f}, {0.5f, 0.12f}, 0.06f);
    float cabin = Box(local, {-0.06f, 0.36f}, {0.25f, 0.1f}, 0.08f);
    float wheels =
        std::max(0.09f - glm::length(local - Vec2(-0.3f, 0.06f)), 0.09f - glm::length(local - Vec2(0.3f, 0.06f)));
    return std::max({body, cabin, wheels});
}

/// Dusk over a city road: two cars rush at each other, a flash where they will meet.
Vec3 CrazyDriver(Vec2 p) {
    const float aspect = static_cast<float>(kWidth) / kHeight;
    Vec3 colour = Mix(Vec3(0.98f, 0.55f, 0.22f), Vec3(0.12f, 0.1f, 0.3f), Smooth(0.35f, 1.0f, p.y));
    float sun = glm::length(Vec2((p.x - 0.72f) * aspect, p.y - 0.45f));
    colour = Mix(colour, Vec3(1, 0.86f, 0.55f), 1 - Smooth(0.09f, 0.11f, sun));
    // Towers of a skyline, each its own height.
    float column = std::floor(p.x * 26);
    float tower = 0.36f + 0.2f * std::abs(Hash(column + 3));
    if (p.y < tower) colour = Mix(Vec3(0.09f, 0.08f, 0.16f), colour, 0.15f);
    bool window = p.y < tower - 0.02f && std::fmod(p.x * 26 * 4, 1.0f) < 0.35f && std::fmod(p.y * 60, 1.0f) < 0.4f &&
                  Hash(column * 7 + std::floor(p.y * 60)) > 0.55f;
    if (window) colour = Vec3(1, 0.78f, 0.4f);
    // The road, darkening to the front, its centre line dashed.
    if (p.y < 0.34f) {
        colour = Mix(Vec3(0.1f, 0.1f, 0.12f), Vec3(0.22f, 0.21f, 0.24f), p.y / 0.34f);
        if (std::abs(p.y - 0.17f) < 0.008f && std::fmod(p.x * 12, 1.0f) < 0.5f) colour = Vec3(0.95f, 0.82f, 0.3f);
        if (std::abs(p.y - 0.33f) < 0.006f) colour = Vec3(0.7f);
    }
    Vec2 scaled(p.x * aspect, p.y);
    float flash = glm::length(scaled - Vec2(0.5f * aspect, 0.2f));
    float rays = 0.5f + 0.5f * std::sin(std::atan2(scaled.y - 0.2f, scaled.x - 0.5f * aspect) * 12);
    colour = Mix(colour, Vec3(1, 0.95f, 0.7f), (1 - Smooth(0.04f, 0.16f + 0.08f * rays, flash)) * 0.95f);
    if (CarShape(scaled, {0.26f * aspect, 0.08f}, 0.5f, 1) > 0) colour = Vec3(0.85f, 0.16f, 0.12f);
    if (CarShape(scaled, {0.76f * aspect, 0.08f}, 0.5f, -1) > 0) colour = Vec3(0.95f, 0.75f, 0.15f);
    return colour;
}

/// A forest valley under a clear sky, a muddy track winding up to the hills.
Vec3 OffRoad(Vec2 p) {
    Vec3 colour = Mix(Vec3(0.82f, 0.9f, 0.92f), Vec3(0.27f, 0.52f, 0.78f), Smooth(0.4f, 1.0f, p.y));
    float far = Ridge(p.x, 0.58f, 0.08f, 1.3f);
    if (p.y < far) colour = Mix(Vec3(0.42f, 0.58f, 0.62f), colour, 0.2f);
    float near = Ridge(p.x, 0.42f, 0.07f, 4.1f);
    if (p.y < near) colour = Vec3(0.22f, 0.4f, 0.22f);
    // Pines along the near ridge, each a stack of triangles.
    float slot = std::floor(p.x * 34);
    float centre = (slot + 0.5f) / 34;
    float height = 0.1f + 0.07f * std::abs(Hash(slot + 11));
    float base = Ridge(centre, 0.42f, 0.07f, 4.1f) - 0.02f;
    float up = (p.y - base) / height;
    if (up > 0 && up < 1 && std::abs(p.x - centre) * 34 < (1 - std::fmod(up * 3, 1.0f) * 0.4f) * (1 - up) * 0.9f)
        colour = Vec3(0.09f, 0.25f, 0.14f);
    if (p.y < 0.3f) colour = Mix(Vec3(0.28f, 0.42f, 0.16f), Vec3(0.36f, 0.5f, 0.2f), p.y / 0.3f);
    // The track: wide at the front, narrowing and bending away towards the hills.
    float along = std::clamp(p.y / 0.42f, 0.0f, 1.0f);
    float middle = 0.5f + 0.18f * std::sin(along * 4.2f) * along;
    float half = 0.22f * (1 - along) + 0.01f;
    if (p.y < 0.42f && std::abs(p.x - middle) < half) {
        float ruts = std::abs(std::abs(p.x - middle) / half - 0.45f) < 0.08f ? 0.75f : 1.0f;
        colour = Vec3(0.45f, 0.33f, 0.2f) * ruts;
    }
    const float aspect = static_cast<float>(kWidth) / kHeight;
    Vec2 scaled(p.x * aspect, p.y);
    float splash = glm::length(scaled - Vec2(0.48f * aspect, 0.1f));
    if (splash < 0.17f && Hash(std::floor(p.x * 90) + std::floor(p.y * 90) * 13) > 0.6f)
        colour = Mix(colour, Vec3(0.32f, 0.22f, 0.12f), 0.8f);
    Vec2 local = (scaled - Vec2(0.48f * aspect, 0.03f)) / 0.46f;
    float body = Box(local, {0, 0.24f}, {0.46f, 0.16f}, 0.06f);
    float cabin = Box(local, {-0.04f, 0.46f}, {0.28f, 0.11f}, 0.05f);
    float wheels =
        std::max(0.13f - glm::length(local - Vec2(-0.3f, 0.09f)), 0.13f - glm::length(local - Vec2(0.3f, 0.09f)));
    if (wheels > 0)
        colour = Vec3(0.08f);
    else if (std::max(body, cabin) > 0)
        colour = Vec3(0.94f, 0.45f, 0.1f);
    return colour;
}

void Register(const char* name, const char* closedName, Painter painter) {
    engine::Resources::Register<engine::Texture>(name, [=] { return Paint(name, painter, false); });
    engine::Resources::Register<engine::Texture>(closedName, [=] { return Paint(closedName, painter, true); });
}

}  // namespace

void RegisterEventPictures() {
    Register(kCrazyDriverPicture, kCrazyDriverClosedPicture, CrazyDriver);
    Register(kOffRoadPicture, kOffRoadClosedPicture, OffRoad);
}

}  // namespace content::events
