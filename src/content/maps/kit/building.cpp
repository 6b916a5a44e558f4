#include "content/maps/kit/building.h"

#include <algorithm>
#include <cmath>

#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"

namespace content::kit {

namespace {

constexpr float kFloor = 3.2f;        ///< metres from floor to floor
constexpr float kShopFront = 4.2f;    ///< metres of the ground floor
constexpr float kWindow = 1.7f;       ///< metres of glass in each floor
constexpr float kInset = 0.12f;       ///< metres the glass sits behind the wall's face
constexpr float kPier = 0.6f;         ///< metres of wall between window bays
constexpr float kParapet = 0.9f;      ///< metres above the roof
constexpr float kAwningDepth = 1.4f;  ///< metres it reaches over the pavement

struct Painter {
    PropBatch& batch;
    const BuildingShape& shape;
    void Box(engine::Vec3 centre, engine::Vec3 size, engine::Vec4 tint) {
        size_t first = batch.Mesh().positions.size();
        float yaw = glm::radians(shape.yaw);
        engine::Vec3 turned(centre.x * std::cos(yaw) + centre.z * std::sin(yaw), centre.y,
                            -centre.x * std::sin(yaw) + centre.z * std::cos(yaw));
        MeshBuilder(batch.Mesh()).Box(size, 0, {.at = shape.at + turned, .euler = {0, shape.yaw, 0}});
        batch.Tint(first, tint);
    }
};

/// One face's windows: glass bands per floor behind a grid of piers. `along` is the face's direction (x or z),
/// `out` its outward normal.
void Face(Painter& paint, engine::Vec3 out, float span, float depth, float bay) {
    const BuildingShape& s = paint.shape;
    engine::Vec3 along(std::abs(out.z), 0, std::abs(out.x));
    auto floors = static_cast<int>((s.height - kShopFront - kParapet * 0.5f) / kFloor);
    // Shop-front glass and an awning over it.
    engine::Vec3 face = out * (depth * 0.5f - kInset * 0.5f);
    paint.Box(face + engine::Vec3(0, kShopFront * 0.45f, 0),
              along * (span - 2 * kPier) + out * kInset + engine::Vec3(0, kShopFront * 0.7f, 0), s.glass);
    paint.Box(out * (depth * 0.5f + kAwningDepth * 0.5f) + engine::Vec3(0, kShopFront * 0.9f, 0),
              along * (span - 2 * kPier) + out * kAwningDepth + engine::Vec3(0, 0.12f, 0), s.awning);
    for (int f = 0; f < floors; ++f) {
        float y = kShopFront + kFloor * static_cast<float>(f) + kFloor * 0.5f;
        paint.Box(face + engine::Vec3(0, y, 0), along * (span - 2 * kPier) + out * kInset + engine::Vec3(0, kWindow, 0),
                  s.glass);
    }
    // Piers in front of the glass bands, from the first floor to the parapet.
    auto bays = std::max(1, static_cast<int>(std::round(span / bay)));
    float upper = s.height - kShopFront;
    for (int b = 1; b < bays; ++b) {
        float offset = -span * 0.5f + span * static_cast<float>(b) / static_cast<float>(bays);
        paint.Box(out * (depth * 0.5f) + along * offset + engine::Vec3(0, kShopFront + upper * 0.5f, 0),
                  along * kPier + out * 0.2f + engine::Vec3(0, upper, 0), s.wall);
    }
    // A cornice over the shop front.
    paint.Box(out * (depth * 0.5f) + engine::Vec3(0, kShopFront, 0),
              along * span + out * 0.3f + engine::Vec3(0, 0.3f, 0), s.trim);
}

}  // namespace

void Building(PropBatch& batch, const BuildingShape& shape) {
    Painter paint{batch, shape};
    engine::Vec2 f = shape.footprint;
    // The core, set back behind the window faces.
    paint.Box({0, shape.height * 0.5f, 0}, {f.x - 4 * kInset, shape.height, f.y - 4 * kInset}, shape.wall);
    float bay = 2.6f + 1.4f * Hash01(shape.seed);
    Face(paint, {0, 0, 1}, f.x, f.y, bay);
    Face(paint, {0, 0, -1}, f.x, f.y, bay);
    Face(paint, {1, 0, 0}, f.y, f.x, bay);
    Face(paint, {-1, 0, 0}, f.y, f.x, bay);
    // Parapet and roof plant.
    float top = shape.height + kParapet * 0.5f;
    paint.Box({0, top, f.y * 0.5f - 0.15f}, {f.x, kParapet, 0.3f}, shape.trim);
    paint.Box({0, top, -f.y * 0.5f + 0.15f}, {f.x, kParapet, 0.3f}, shape.trim);
    paint.Box({f.x * 0.5f - 0.15f, top, 0}, {0.3f, kParapet, f.y}, shape.trim);
    paint.Box({-f.x * 0.5f + 0.15f, top, 0}, {0.3f, kParapet, f.y}, shape.trim);
    int plant = 1 + static_cast<int>(Hash01(shape.seed * 7U) * 3);
    for (int k = 0; k < plant; ++k) {
        auto seed = shape.seed * 13U + static_cast<uint32_t>(k);
        engine::Vec3 size(1.5f + 2 * Hash01(seed), 1.2f + 1.5f * Hash01(seed + 1), 1.5f + 2 * Hash01(seed + 2));
        engine::Vec3 at((Hash01(seed + 3) - 0.5f) * (f.x - 5), shape.height + size.y * 0.5f,
                        (Hash01(seed + 4) - 0.5f) * (f.y - 5));
        paint.Box(at, size, {0.6f, 0.62f, 0.64f, 1});
    }
}

}  // namespace content::kit
