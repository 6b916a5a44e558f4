#include "content/cars/rocket_nozzles.h"

#include <memory>
#include <string>

#include "content/shapes/mesh_builder.h"
#include "content/sounds/car_sounds.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/special/rocket/nozzle_surface_smoke.h"
#include "game/special/rocket/rocket_downforce.h"
#include "game/special/rocket/rocket_landing_smoke.h"
#include "game/special/rocket/rocket_nozzle_instance.h"

namespace content {

using engine::Object;
using engine::Vec3;
using engine::Vec4;
using L = ThrusterNozzleLocation;

namespace {

// The drawn flame under a bottom nozzle: a white-hot bulb at the mouth that tapers into a long orange tongue, long
// enough to read from the chase camera and in the showroom's light.
constexpr float kFlameLength = 1.2f;  ///< m
constexpr float kFlameRadius = 0.11f;
constexpr float kCoreLength = 0.4f;  ///< m
constexpr float kCoreRadius = 0.125f;
constexpr float kNozzleRadius = 0.07f;  ///< m of the nozzle bell
constexpr float kBellHeight = 0.08f;

struct NozzlePlace {
    L location;
    const char* name;
    Vec3 at;     ///< shares of half the car's width, of its height and of half its length
    Vec3 euler;  ///< the jet's direction: the nozzle's forward axis
};

// Bottom nozzles point down (+z turned to -y), the mains back, the tops up, the sides out.
constexpr NozzlePlace kPlaces[] = {
    {L::RearMainLeft, "nozzle rear main L", {-0.35f, 0.32f, -1.0f}, {0, 180, 0}},
    {L::RearMainRight, "nozzle rear main R", {0.35f, 0.32f, -1.0f}, {0, 180, 0}},
    {L::FrontLeftTop, "nozzle front top L", {-0.7f, 0.7f, 0.62f}, {-90, 0, 0}},
    {L::FrontRightTop, "nozzle front top R", {0.7f, 0.7f, 0.62f}, {-90, 0, 0}},
    {L::FrontLeftBottom, "nozzle front bottom L", {-0.72f, 0.2f, 0.55f}, {90, 0, 0}},
    {L::FrontRightBottom, "nozzle front bottom R", {0.72f, 0.2f, 0.55f}, {90, 0, 0}},
    {L::RearLeftTop, "nozzle rear top L", {-0.7f, 0.72f, -0.72f}, {-90, 0, 0}},
    {L::RearRightTop, "nozzle rear top R", {0.7f, 0.72f, -0.72f}, {-90, 0, 0}},
    {L::RearLeftBottom, "nozzle rear bottom L", {-0.72f, 0.2f, -0.62f}, {90, 0, 0}},
    {L::RearRightBottom, "nozzle rear bottom R", {0.72f, 0.2f, -0.62f}, {90, 0, 0}},
    {L::SideLeft, "nozzle side L", {-1.02f, 0.42f, 0}, {0, -90, 0}},
    {L::SideRight, "nozzle side R", {1.02f, 0.42f, 0}, {0, 90, 0}},
};

/// A cold-gas jet: white-blue and short for the small nozzles, a long orange flame for the mains and the lifters.
void Jet(engine::ParticleEmitter& jet, bool hot) {
    jet.emitting = false;
    jet.rate = hot ? 140 : 90;
    jet.maxParticles = hot ? 90 : 50;
    jet.lifetime = hot ? 0.22f : 0.16f;
    jet.lifetimeJitter = 0.3f;
    jet.speed = hot ? 9 : 6;
    jet.spread = hot ? 7 : 10;
    jet.gravity = Vec3(0);
    jet.startSize = hot ? 0.26f : 0.16f;
    jet.endSize = hot ? 0.08f : 0.35f;
    jet.startColour = hot ? Vec4{0.35f, 0.55f, 1.0f, 0.9f} : Vec4{0.9f, 0.95f, 1.0f, 0.55f};
    jet.endColour = hot ? Vec4{1.0f, 0.45f, 0.08f, 0} : Vec4{0.8f, 0.85f, 0.9f, 0};
    jet.additive = hot;
    jet.worldSpace = false;
}

/// Grey dust blown out flat where a jet meets the ground.
void GroundSmoke(engine::ParticleEmitter& smoke) {
    smoke.emitting = false;
    smoke.rate = 45;
    smoke.maxParticles = 80;
    smoke.lifetime = 1.1f;
    smoke.speed = 3.2f;
    smoke.spread = 80;
    smoke.gravity = {0, 0.3f, 0};
    smoke.drag = 1.8f;
    smoke.startSize = 0.35f;
    smoke.endSize = 1.8f;
    smoke.startColour = {0.78f, 0.76f, 0.72f, 0.45f};
    smoke.endColour = {0.8f, 0.78f, 0.75f, 0};
}

/// The shimmer of the magnets holding the car to a wall: pale blue motes drawn in under the sills.
void Suction(engine::ParticleEmitter& puff) {
    puff.emitting = false;
    puff.rate = 30;
    puff.maxParticles = 40;
    puff.lifetime = 0.5f;
    puff.speed = 1.2f;
    puff.spread = 40;
    puff.gravity = Vec3(0);
    puff.startSize = 0.25f;
    puff.endSize = 0.05f;
    puff.startColour = {0.4f, 0.8f, 1.0f, 0.5f};
    puff.endColour = {0.4f, 0.8f, 1.0f, 0};
    puff.additive = true;
}

std::shared_ptr<engine::Material> Lit(Vec4 colour, float metallic, float gloss) {
    auto material = std::make_shared<engine::Material>("standard");
    material->SetColor("_Color", colour);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

void Draw(Object& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
          bool shadows = true) {
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = {std::move(material)};
        drawn.castShadows = shadows;
    });
}

}  // namespace

void AddRocketNozzles(Object& root, const CarDescription& car) {
    Object& rig = engine::NewObject("Rocket Nozzles", &root);
    auto bell = std::make_shared<engine::Mesh>();
    bell->name = "nozzle bell";
    // Along the nozzle's forward axis: the bell's mouth faces the way the jet goes.
    MeshBuilder(*bell).Cylinder(kNozzleRadius, kBellHeight, 12, {.at = {0, 0, 0}, .euler = {90, 0, 0}}).Done();
    auto flame = std::make_shared<engine::Mesh>();
    flame->name = "nozzle flame";
    MeshBuilder(*flame)
        .Sphere(kFlameRadius, 10, {.at = {0, 0, kFlameLength * 0.5f}}, {1, 1, kFlameLength / (2 * kFlameRadius)})
        .Done();
    auto core = std::make_shared<engine::Mesh>();
    core->name = "nozzle flame core";
    MeshBuilder(*core)
        .Sphere(kCoreRadius, 10, {.at = {0, 0, kCoreLength * 0.5f}}, {1, 1, kCoreLength / (2 * kCoreRadius)})
        .Done();
    auto steel = Lit({0.18f, 0.18f, 0.2f, 1}, 0.9f, 0.6f);
    auto glow = std::make_shared<engine::Material>("unlit");
    glow->name = "rocket flame";
    glow->SetColor("_Color", {1.0f, 0.45f, 0.08f, 1});
    auto white = std::make_shared<engine::Material>("unlit");
    white->name = "rocket flame core";
    white->SetColor("_Color", {1.0f, 0.93f, 0.7f, 1});
    float halfWidth = car.width / 2, halfLength = car.length / 2, middle = (car.Nose() + car.Tail()) / 2;
    for (const NozzlePlace& place : kPlaces) {
        Object& nozzle = engine::NewObject(place.name, &rig);
        nozzle.SetLocalPosition({place.at.x * halfWidth, place.at.y * car.height, middle + place.at.z * halfLength});
        nozzle.SetLocalEulerAngles(place.euler);
        Draw(engine::NewObject("bell", &nozzle), bell, steel);
        bool lifter = IsBottomNozzle(place.location);
        bool hot = lifter || !IsAttitudeNozzle(place.location);
        engine::ParticleEmitter& jet = nozzle.Add<engine::ParticleEmitter>([&](auto& made) { Jet(made, hot); });
        nozzle.Add<RocketNozzleInstance>([&](RocketNozzleInstance& made) {
            made.location = place.location;
            made._particle = jet;
            made._nozzleSoundPath = std::string(SoundPaths::kTurbo);
        });
        if (!lifter) continue;
        Object& fire = engine::NewObject("flame", &nozzle);
        Draw(fire, flame, glow, false);
        Draw(engine::NewObject("core", &fire), core, white, false);
        fire.SetActive(false);  // lit by its jet only
        Object& smoke = engine::NewObject("ground smoke", &nozzle);
        engine::ParticleEmitter& dust = smoke.Add<engine::ParticleEmitter>(GroundSmoke);
        nozzle.Add<NozzleSurfaceSmoke>([&](NozzleSurfaceSmoke& made) {
            made._jet = jet;
            made._jetVisual = fire.Get<engine::MeshRenderer>();
            made._smoke = dust;
        });
    }
    root.Add<RocketLandingSmoke>();
    Object& suction = engine::NewObject("Wall Suction", &root);
    std::vector<engine::Ref<engine::ParticleEmitter>> puffs;
    for (float side : {-1.0f, 1.0f}) {
        Object& sill = engine::NewObject(side < 0 ? "suction L" : "suction R", &suction);
        sill.SetLocalPosition({side * halfWidth * 0.8f, car.sillHeight * 0.3f, middle});
        sill.SetLocalEulerAngles({90, 0, 0});
        puffs.emplace_back(&sill.Add<engine::ParticleEmitter>(Suction));
    }
    root.Add<RocketDownforce>([&](RocketDownforce& made) {
        made._suctionParticles = puffs;
        made.suctionSoundEvent = std::string(SoundPaths::kTurbo);
    });
}

}  // namespace content
