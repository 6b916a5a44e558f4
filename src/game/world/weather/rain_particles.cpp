/*
 * Each frame moves the drops, and the late frame rebuilds one mesh from them. Simulate trims to
 * the cap, emits what the rate owes, reads the kill zone's bounds, moves every drop and removes
 * the dead ones. Draw reuses the bounds and the flag left by that step, so streaks are cut by the
 * same box as the drops. Vertices are worked out in world space and turned into this object's
 * space last.
 */
#include "game/world/weather/rain_particles.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace {
/// sRGB: a pale blue-grey that reads against both a dark sky and a light road.
constexpr engine::Vec4 kDropColour{0.8f, 0.85f, 0.92f, 0.5f};
/// A fixed point in the cube from -0.5 to 0.5 for streak `k` of a drop's pattern.
engine::Vec3 Scatter(uint32_t pattern, int k) {
    // Mixes the bits so that neighbouring seeds give unrelated results, then maps the low 16 bits:
    // 0 becomes -0.5 and 65535 becomes 0.5.
    auto unit = [](uint32_t value) {
        value ^= value >> 16;
        value *= 0x7feb352dU;
        value ^= value >> 15;
        value *= 0x846ca68bU;
        value ^= value >> 16;
        return static_cast<float>(value & 0xffffU) / 65535.0f - 0.5f;
    };
    // Unsigned arithmetic wraps, which is harmless here. The same pattern and streak give the same
    // offset every frame, so a sheaf keeps its shape as it falls.
    auto seed = pattern * 2654435761U + static_cast<uint32_t>(k) * 40503U;
    return {unit(seed), unit(seed + 1), unit(seed + 2)};
}

bool Inside(engine::Vec3 point, engine::Vec3 min, engine::Vec3 max) {
    return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
           point.z <= max.z;
}
}  // namespace

void rainParticles::OnCreate() {
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = "rain";
    // Draw writes its triangles into submesh 0, so it has to exist before the first draw.
    mesh_->subMeshes.emplace_back();
    auto look = std::make_shared<engine::Material>("unlit");
    look->name = "rain";
    look->blend = engine::Material::Blend::Alpha;
    // Transparent streaks must not hide what is drawn behind them later.
    look->depthWrite = false;
    look->cull = engine::Material::Cull::None;
    look->SetColor("_Color", kDropColour);
    Owner().Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh_;
        renderer.materials = {look};
        renderer.castShadows = false;
        renderer.receiveShadows = false;
    });
}

void rainParticles::OnDisable() { drops_.clear(); }

void rainParticles::OnFrame() { Simulate(engine::Time::Delta()); }

void rainParticles::Emit(engine::Vec3 centre) {
    // With a height of 10 a drop is born 3 to 5 m above the centre and dies 5 m below it. That
    // bottom is stored with the drop, so it stays put when the viewer moves.
    engine::Vec3 half = area * 0.5f;
    engine::Vec3 at{centre.x + engine::Random::Range(-half.x, half.x), centre.y + half.y,
                    centre.z + engine::Random::Range(-half.z, half.z)};
    // Drops are born at staggered heights so that the first second of rain is not one falling sheet.
    at.y -= engine::Random::Range(0.0f, area.y * 0.2f);
    drops_.push_back({at, centre.y - half.y, static_cast<uint32_t>(engine::Random::Range(0, 1 << 30))});
}

void rainParticles::Simulate(float seconds) {
    if (seconds <= 0) return;
    int cap = std::max(0, maxParticles);
    // Drops are appended and removal keeps their order, so the front holds the oldest; a lowered
    // cap takes those first.
    if (Count() > cap) drops_.erase(drops_.begin(), drops_.begin() + (Count() - cap));
    engine::Transform* centre = follow.Get();
    if (centre && cap > 0) {
        // Whole drops are emitted and the fraction is kept. At 320 per second and 0.02 s a frame,
        // 6.4 are owed each time, so three frames emit 6, 6 and 7.
        owed_ += rate * seconds;
        int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        engine::Vec3 forward = centre->Forward();
        // The view is flattened, so looking up or down does not lift or sink the rain.
        engine::Vec3 middle = centre->Position() + engine::Normalised({forward.x, 0, forward.z}) * ahead;
        // Births the cap refuses are lost, not saved up, so room freed later brings no burst.
        for (int i = 0; i < due && Count() < cap; ++i) Emit(middle);
    } else {
        owed_ = 0;
    }
    engine::Vec3 step = (wind + engine::Vec3(0, -fallSpeed, 0)) * seconds;
    engine::Collider* zone = killZone.Get();
    if (zone) zone->WorldBounds(killMin_, killMax_);
    // Bounds without any extent count as no zone.
    killing_ = zone && killMax_ != killMin_;
    // Drops born in this step move with the rest, before the test for death.
    for (Drop& drop : drops_) drop.position += step;
    std::erase_if(drops_, [&](const Drop& drop) {
        return drop.position.y < drop.bottom || (killing_ && Inside(drop.position, killMin_, killMax_));
    });
}

bool rainParticles::AnyInside(engine::Vec3 min, engine::Vec3 max) const {
    return std::any_of(drops_.begin(), drops_.end(), [&](const Drop& drop) { return Inside(drop.position, min, max); });
}

void rainParticles::OnLateFrame() { Draw(); }

void rainParticles::Draw() {
    engine::Mesh& mesh = *mesh_;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    std::vector<uint32_t>& triangles = mesh.subMeshes[0];
    triangles.clear();
    engine::Transform* eye = follow.Get();
    // Includes the wind, so streaks slant along the path the drops really take.
    engine::Vec3 fall = engine::Normalised(wind + engine::Vec3(0, -fallSpeed, 0));
    const engine::Transform& place = Place();
    for (const Drop& drop : drops_)
        for (int streak = 0; streak < streaksPerDrop; ++streak) {
            engine::Vec3 head = drop.position + Scatter(drop.pattern, streak) * sheafSize;
            engine::Vec3 tail = head - fall * streakLength;
            // A streak of the sheaf that reaches into the car is left out, like the drops themselves.
            if (killing_ && (Inside(head, killMin_, killMax_) || Inside(tail, killMin_, killMax_))) continue;
            engine::Vec3 toEye = eye ? eye->Position() - head : engine::Vec3(0, 0, -1);
            // Right in front of the lens a streak would be a blurred bar across the view.
            if (glm::length(toEye) < nearest) continue;
            // Perpendicular to both the fall and the line to the eye, so the flat strip shows its
            // full width to the viewer.
            engine::Vec3 side = engine::Normalised(glm::cross(fall, toEye)) * (streakWidth * 0.5f);
            auto first = static_cast<uint32_t>(mesh.positions.size());
            // The tail fades out, so a streak reads as a falling drop rather than a stick.
            const engine::Vec3 corners[4] = {head - side, head + side, tail + side, tail - side};
            const float alpha[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k) {
                mesh.positions.push_back(place.InverseTransformPoint(corners[k]));
                mesh.normals.push_back(toEye);
                mesh.uvs.push_back({0, 0});
                mesh.colors.push_back({1, 1, 1, alpha[k]});
            }
            // Two triangles share the corner pair 0 and 2; the offset points them at this streak's
            // own four vertices.
            for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(first + index);
        }
    mesh.MarkChanged();
}
