#include "content/cars/car_effects.h"

#include <string>

#include "content/cars/car_live_state.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/garage/visuals/burnout_size.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/effects/improved_particles.h"
#include "game/level/effects/neon_rainbow.h"
#include "game/level/effects/nitro_holder.h"
#include "packages/drive/ground_kind.h"

namespace content {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kExhaustSpread = 0.28f;  ///< share of the car's width between the two tail pipes
constexpr float kExhaustHeight = 0.75f;  ///< share of the sill's height the pipes sit at
constexpr float kExhaustInset = 0.05f;   ///< metres in front of the tail
constexpr float kExhaustDroop = -4;      ///< degrees the jet points below level
constexpr int kWheels = 4;
constexpr float kNeonAboveGround = 0.03f;  ///< metres, clear of the road's own surface
constexpr float kNeonWider = 1.5f;         ///< the glow's width against the body's: it spills out at the sides
constexpr float kNeonLonger = 1.05f;       ///< its length against the body's

/// A hot jet out of a tail pipe: blue at the pipe, orange and thinning towards its tip.
void Flame(engine::ParticleEmitter& flame) {
    flame.emitting = false;
    flame.rate = 110;
    flame.maxParticles = 60;
    flame.lifetime = 0.14f;
    flame.lifetimeJitter = 0.35f;
    flame.speed = 7;
    flame.spread = 5;
    flame.gravity = {0, 0, 0};
    flame.startSize = 0.2f;
    flame.endSize = 0.06f;
    flame.startColour = {0.25f, 0.4f, 1.0f, 0.8f};
    flame.endColour = {1.0f, 0.35f, 0.05f, 0};
    flame.additive = true;
    flame.worldSpace = false;
}

struct Spray {
    drive::GroundKind ground;
    Vec4 colour;  ///< sRGB with alpha, at birth
};

/// Loose ground that a fast wheel throws up; asphalt, grass, mud and ice throw nothing that reads from the car.
constexpr Spray kSprays[] = {
    {drive::GroundKind::Dirt, {0.55f, 0.43f, 0.30f, 0.3f}},
    {drive::GroundKind::Sand, {0.86f, 0.76f, 0.56f, 0.28f}},
    {drive::GroundKind::Gravel, {0.62f, 0.6f, 0.56f, 0.25f}},
    {drive::GroundKind::Snow, {0.96f, 0.97f, 1.0f, 0.4f}},
};

/// A cloud kicked up behind a tyre, which hangs in the air where the car has been.
void Dust(engine::ParticleEmitter& dust, Vec4 colour) {
    dust.emitting = false;
    dust.rate = 50;
    dust.maxParticles = 120;
    dust.lifetime = 1.6f;
    dust.speed = 2.2f;
    dust.spread = 35;
    dust.gravity = {0, 0.25f, 0};
    dust.drag = 1.4f;
    dust.startSize = 0.5f;
    dust.endSize = 2.4f;
    dust.startColour = colour;
    dust.endColour = {colour.x, colour.y, colour.z, 0};
}

void AddFlames(Object& root, const CarDescription& car) {
    Object& exhaust = engine::NewObject("Exhaust Flames", &root);
    nitroHolder& holder = exhaust.Add<nitroHolder>();
    for (float side : {-1.0f, 1.0f}) {
        Object& pipe = engine::NewObject(side < 0 ? "flame L" : "flame R", &exhaust);
        pipe.SetLocalPosition(
            {side * car.width * kExhaustSpread, car.sillHeight * kExhaustHeight, car.Tail() + kExhaustInset});
        pipe.SetLocalEulerAngles({-kExhaustDroop, 180, 0});
        holder.particles.emplace_back(&pipe.Add<engine::ParticleEmitter>(Flame));
    }
}

void AddSprays(Object& root) {
    for (const Spray& spray : kSprays) {
        Object& holder = engine::NewObject("Spray " + std::to_string(static_cast<int>(spray.ground)), &root);
        improvedParticles& wheels = holder.Add<improvedParticles>(
            [&](improvedParticles& made) { made.groundIndex = static_cast<int>(spray.ground); });
        for (int i = 0; i < kWheels; ++i) {
            Object& emitter = engine::NewObject("spray " + std::to_string(i), &holder);
            // Back from the tyre and up, like what a tread flings off.
            emitter.SetLocalEulerAngles({-25, 180, 0});
            wheels.particlesSyst.emplace_back(&emitter.Add<engine::ParticleEmitter>(
                [&](engine::ParticleEmitter& dust) { Dust(dust, spray.colour); }));
        }
    }
}

/// Grey-white smoke that a spinning or sliding tyre leaves hanging over the road.
void TyreSmoke(engine::ParticleEmitter& smoke) {
    smoke.emitting = false;
    smoke.rate = 40;
    smoke.maxParticles = 90;
    smoke.lifetime = 2.2f;
    smoke.speed = 0.8f;
    smoke.spread = 60;
    smoke.gravity = {0, 0.35f, 0};
    smoke.drag = 1.2f;
    smoke.endSize = 2.8f;
    smoke.startColour = {0.86f, 0.86f, 0.88f, 0.45f};
    smoke.endColour = {0.9f, 0.9f, 0.92f, 0};
}

void AddTyreSmoke(Object& root) {
    Object& holder = engine::NewObject("Tyre Smoke", &root);
    for (int i = 0; i < kWheels; ++i) {
        Object& emitter = engine::NewObject("smoke " + std::to_string(i), &holder);
        emitter.SetLocalEulerAngles({-10, 180, 0});
        emitter.Add<engine::ParticleEmitter>(TyreSmoke);
        emitter.Add<burnoutSize>([i](burnoutSize& made) { made.wheelIndex = i; });
    }
}

/// A pool of light on the road under the car, dark and switched off until the slot's neon lights it.
void AddNeon(Object& root, const CarDescription& car) {
    bodyMesh* state = root.GetInChildren<bodyMesh>(true);
    if (!state) return;
    state->neonGlow = &AddNeonGlow(root, car);
}

}  // namespace

neonRainbow& AddNeonGlow(Object& root, const CarDescription& car) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "neon";
    float halfWidth = car.width * kNeonWider / 2, halfLength = car.length * kNeonLonger / 2;
    float middle = (car.Nose() + car.Tail()) / 2;
    mesh->positions = {{-halfWidth, 0, middle - halfLength},
                       {halfWidth, 0, middle - halfLength},
                       {halfWidth, 0, middle + halfLength},
                       {-halfWidth, 0, middle + halfLength}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->normals = std::vector<Vec3>(4, Vec3(0, 1, 0));
    mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
    mesh->MarkChanged();
    std::shared_ptr<engine::Material> glow = GlowMaterial("neon");
    Object& neon = engine::NewObject("Neon", &root);
    neon.SetLocalPosition({0, kNeonAboveGround, 0});
    neon.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {glow};
        renderer.castShadows = false;
    });
    neonRainbow& rainbow = neon.Add<neonRainbow>();
    neon.SetActive(false);
    return rainbow;
}

void AddCarEffects(Object& root, const CarDescription& car, bool electric) {
    if (!electric) AddFlames(root, car);
    AddSprays(root);
    AddTyreSmoke(root);
    AddNeon(root, car);
}

}  // namespace content
