#include "game/damage/props/damage_calculation.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/parallel.h"

static constexpr float kLeastDentRadius = 0.1f;  ///< metres
static constexpr float kNoiseScale = 5;          ///< ripples per metre of the prop's frame
static constexpr float kRippleReach = 3;         ///< the ripple reaches this many dent radii
static constexpr int kBatch = 256;               ///< vertices a worker takes at a time

/// Smooth noise of the plane, 0..1.
static float SurfaceNoise(float x, float y) { return 0.5f + 0.5f * glm::perlin(engine::Vec2(x, y)); }

float DamageCalculation::DentRadius() const {
    float radius = 0.5f * impactVelocity;
    if (std::isnan(radius) || radius > maxRadius) radius = maxRadius;
    return std::max(radius, kLeastDentRadius);
}

void DamageCalculation::Execute(int i) const {
    const auto at = static_cast<size_t>(i);
    engine::Vec3 p = OriginalVerties[at];
    const float r = DentRadius();
    const float d = glm::distance(impactPoint, p);
    if (d < r) p += normal * std::min(deformationStrength, r * impactVelocity) * std::exp(-d * d / (2 * r * r));
    if (!collider) {
        const float e = glm::distance(impactPoint, p);
        const float reach = kRippleReach * r;
        const float w = e < reach ? std::exp(-e * e / (2 * reach * reach)) : 0;
        p += engine::Vec3(SurfaceNoise(p.x * kNoiseScale, p.z * kNoiseScale) * noizeSize * w);
    }
    NewVerties[at] = p;
}

void DamageCalculation::Run() const {
    engine::ParallelFor(0, static_cast<int>(NewVerties.size()), kBatch, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) Execute(i);
    });
}
