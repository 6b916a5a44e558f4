/*
 * Sweeps a side profile across x into flat quads: each pair of neighbouring points gives one deck
 * quad and two side walls down to `base`, and an optional wall closes the far end.
 */
#include "content/maps/kit/profile_strip.h"

#include <cmath>

#include "content/maps/kit/flat_quad.h"

namespace content::kit {

void AddProfileStrip(engine::Mesh& mesh, const ProfileStrip& strip) {
    float half = strip.width * 0.5f;
    float along = 0;
    for (size_t k = 0; k + 1 < strip.profile.size(); ++k) {
        engine::Vec2 p = strip.profile[k], q = strip.profile[k + 1];
        engine::Vec2 step = q - p;
        // Up, away from the solid: the surface's normal in the (z, y) plane.
        engine::Vec3 up = engine::Normalised(engine::Vec3(0, step.x, -step.y));
        float length = glm::length(step);
        // A quad has one colour, chosen at its middle: with a 1 m stripe, a step from 0.8 to 1.4 m
        // has its middle at 1.1, so band 1, dark.
        auto band = static_cast<int>(std::floor((along + length * 0.5f) / strip.stripe));
        along += length;
        FlatQuad(mesh, {-half, p.y, p.x}, {half, p.y, p.x}, {-half, q.y, q.x}, {half, q.y, q.x}, up,
                 band % 2 ? strip.dark : strip.light);
        for (float sign : {-1.0f, 1.0f}) {
            float x = sign * half;
            FlatQuad(mesh, {x, p.y, p.x}, {x, q.y, q.x}, {x, strip.base, p.x}, {x, strip.base, q.x}, {sign, 0, 0},
                     strip.side);
        }
    }
    if (!strip.closeEnd || strip.profile.empty()) return;
    engine::Vec2 end = strip.profile.back();
    // This wall faces +z, so the profile has to run towards +z; the first point gets no wall.
    FlatQuad(mesh, {-half, end.y, end.x}, {half, end.y, end.x}, {-half, strip.base, end.x}, {half, strip.base, end.x},
             {0, 0, 1}, strip.side);
}

}  // namespace content::kit
