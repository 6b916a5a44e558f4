/*
 * Scatters hills on a jittered ring round the map and lays one wide plain at their feet, all in
 * the caller's batch. Each hill's place and size are hashed from its own seed, so the same shape
 * gives the same horizon again. The second function places by the same formula but hands each spot
 * to a callback.
 */
#include "content/maps/kit/far_ring.h"

#include <cmath>

#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"

namespace content::kit {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kPlainSize = 6000;  ///< metres across
constexpr float kSunk = 6;          ///< metres the hills' feet stand below the plain
}  // namespace

void FarRing(PropBatch& batch, const FarRingShape& shape) {
    for (int k = 0; k < shape.count; ++k) {
        auto seed = shape.seed + static_cast<uint32_t>(k);
        // Each hill moves only within the first half of its own slice of the circle, so neighbours
        // keep apart: 24 hills have 15 degrees each and shift by at most 7.5.
        float angle = (static_cast<float>(k) + 0.5f * Hash01(seed)) / static_cast<float>(shape.count) * kTwoPi;
        float distance = shape.distance + shape.depth * Hash01(seed * 3U);
        engine::Vec2 xz = engine::Vec2(std::cos(angle), std::sin(angle)) * distance;
        ButteShape hill = shape.look;
        hill.at = {xz.x, shape.base - kSunk, xz.y};
        hill.radius = shape.radius.x + shape.radius.y * Hash01(seed * 5U);
        hill.height = shape.height.x + shape.height.y * Hash01(seed * 7U);
        hill.seed = seed;
        hill.sides = shape.sides;
        Butte(batch, hill);
    }
    // Taken before the plane is added, so that the tint starts at the plane's vertices and leaves
    // the hills' colours alone.
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh()).Plane({kPlainSize, kPlainSize}, 4, {.at = {0, shape.base, 0}});
    batch.Tint(first, shape.plain);
}

void AroundTheHorizon(int count, uint32_t seed, float distance, float spread,
                      const std::function<void(uint32_t seed, engine::Vec2 xz)>& place) {
    for (int k = 0; k < count; ++k) {
        auto own = static_cast<uint32_t>(seed + static_cast<uint32_t>(k));
        float angle = (static_cast<float>(k) + 0.5f * Hash01(own)) / static_cast<float>(count) * 6.2831853f;
        float out = distance + spread * Hash01(own * 3U);
        place(own, engine::Vec2(std::cos(angle), std::sin(angle)) * out);
    }
}

}  // namespace content::kit
