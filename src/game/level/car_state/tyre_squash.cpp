#include "game/level/car_state/tyre_squash.h"

#include <algorithm>
#include <cmath>

namespace carState {

namespace {
constexpr engine::Vec3 kAxle{1, 0, 0};
constexpr float kLeastRadial = 1e-5f;  ///< metres: a vertex on the axle has no radial direction
}  // namespace

TyreRadii RadiiOf(std::span<const engine::Vec3> rest) {
    if (rest.empty()) return {};
    TyreRadii radii{std::numeric_limits<float>::infinity(), 0};
    for (const engine::Vec3& v : rest) {
        float r = std::hypot(v.y, v.z);
        radii.inner = std::min(radii.inner, r);
        radii.outer = std::max(radii.outer, r);
    }
    return radii;
}

std::vector<float> AxleDistances(std::span<const engine::Vec3> rest) {
    std::vector<float> distances;
    distances.reserve(rest.size());
    for (const engine::Vec3& v : rest) distances.push_back(std::hypot(v.y, v.z));
    return distances;
}

void SquashTyre(std::span<const engine::Vec3> rest, const TyreSquash& squash, std::span<engine::Vec3> out) {
    SquashTyre(rest, AxleDistances(rest), squash, out);
}

void SquashTyre(std::span<const engine::Vec3> rest, std::span<const float> fromAxle, const TyreSquash& squash,
                std::span<engine::Vec3> out) {
    // Only the part of `down` across the axle squashes a wheel; a tyre lying on its side keeps its shape.
    engine::Vec3 down = squash.down - kAxle * glm::dot(squash.down, kAxle);
    float across = glm::length(down);
    size_t count = std::min({rest.size(), fromAxle.size(), out.size()});
    if (across < kLeastRadial || !std::isfinite(across)) {
        std::copy_n(rest.begin(), count, out.begin());
        return;
    }
    down /= across;
    float plane = std::max(squash.ground, squash.leastRadius);
    float wall = std::max(kLeastRadial, squash.outerRadius - squash.innerRadius);
    for (size_t i = 0; i < count; ++i) {
        engine::Vec3 v = rest[i];
        float radial = fromAxle[i];
        float along = glm::dot(v, down);
        if (along > 0 && radial > kLeastRadial) {
            // The sag is whole at the bottom of the tread and fades towards the axle's height and towards the rim.
            float facing = along / radial;
            float stretch = std::clamp((radial - squash.innerRadius) / wall, 0.0f, 1.0f);
            v += down * (squash.sag * facing * stretch);
        }
        float depth = glm::dot(v, down) - plane;
        if (depth > 0) {
            v -= down * depth;
            float side = v.x > 0 ? 1.0f : v.x < 0 ? -1.0f : 0.0f;
            v += kAxle * (side * squash.bulge * depth);
        }
        out[i] = v;
    }
}

}  // namespace carState
