/*
 * Casts a ray down each frame to find the surface under the blade, works out how far the blade's
 * lowest point is below it, and places and turns the two emitters there. The spark rate follows
 * that depth and drops to 0 when nothing is hit or the cut is too shallow.
 */
#include "game/scenarios/hazards/saw_depth_sparks.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/particles/particle_emitter.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"

void SawDepthSparks::OnCreate() { SetRates(0); }

void SawDepthSparks::SetRates(float rate) {
    if (engine::ParticleEmitter* left = sparksLeft.Get()) left->rate = rate;
    if (engine::ParticleEmitter* right = sparksRight.Get()) right->rate = rate;
}

void SawDepthSparks::OnFrame() {
    engine::Transform* origin = rayOrigin.Get();
    engine::RaycastHit hit;
    if (!origin || !engine::Physics::Raycast(origin->Position(), {0, -1, 0}, hit, rayDistance, groundLayer)) {
        SetRates(0);
        return;
    }
    const engine::Transform& saw = Place();
    // With the centre 0.4 m above the surface and a radius of 0.5, the depth is 0.1, the factor
    // 0.2 and the rate 8 of 40.
    float depth = (saw.Position().y - diskRadius) - hit.point.y;
    if (depth <= minPenetration) {
        SetRates(0);
        return;
    }
    float factor = std::clamp(depth / diskRadius, 0.0f, 1.0f);
    engine::Vec3 along = saw.Forward();
    // Takes out the part of the forward direction that points into the surface, so the sparks run
    // along it.
    if (glm::dot(hit.normal, hit.normal) >= std::numeric_limits<float>::epsilon())
        along -= hit.normal * glm::dot(along, hit.normal);
    float length = glm::length(along);
    along = length > 1e-5f ? along / length : engine::Vec3(0);
    engine::Quat facing = engine::LookRotation(along, hit.normal);
    engine::Vec3 side = saw.Right() * (diskThickness / 2);
    if (engine::ParticleEmitter* left = sparksLeft.Get()) {
        left->Owner().SetPosition(hit.point - side);
        left->Owner().SetRotation(facing);
    }
    if (engine::ParticleEmitter* right = sparksRight.Get()) {
        right->Owner().SetPosition(hit.point + side);
        right->Owner().SetRotation(facing);
    }
    SetRates(factor * maxSparkRate);
}
