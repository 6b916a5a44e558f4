#include "content/scenarios/chase/chase_hazards.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/water_surface.h"
#include "content/scenarios/chase/chase_rules.h"
#include "content/shapes/mesh_builder.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/layers/game_layers.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/hazards/disable_parenting.h"
#include "game/scenarios/hazards/lava_damage.h"
#include "game/scenarios/hazards/lava_damage_visuals.h"
#include "game/scenarios/hazards/lava_underwater_color_change.h"
#include "game/scenarios/hazards/pool_returner.h"
#include "game/scenarios/hazards/saw_depth_sparks.h"
#include "game/scenarios/hazards/thorns_zone.h"
#include "game/scenarios/props/spawn_system_manager.h"
#include "game/world/movers/steady_movers.h"
#include "game/world/movers/step_tweens.h"
#include "game/world/props/car_wheel_detect.h"
#include "game/world/props/trash_particle.h"
#include "game/world/water/underwater_view.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr const char* kSpitPath = "effects/chase/lava spit";
constexpr const char* kSmokePath = "effects/chase/burst smoke";
constexpr const char* kCratePath = "props/chase/crate";
constexpr const char* kBarrelPath = "props/chase/barrel";
constexpr const char* kTyresPath = "props/chase/tyres";

// Lava pits: on the verges, one side then the other, where a shove off the road ends in them.
constexpr float kPitRadius = 10;     ///< metres
constexpr float kPitAcross = 20;     ///< metres from the road's centre to a pit's: its rim starts past the shoulder
constexpr float kPitDepth = 3.2f;    ///< metres from the surface down to the pit's floor
constexpr float kLavaBelow = 0.12f;  ///< metres the surface lies below the ground's rim
constexpr float kPitAlong[] = {120, 200, 290, 370, 450, 530};

engine::Object& Drawn(const std::string& name, Object* parent, std::shared_ptr<engine::Mesh> mesh,
                      std::vector<std::shared_ptr<engine::Material>> materials) {
    Object& object = engine::NewObject(name, parent);
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = std::move(materials);
    });
    return object;
}

/// Molten rock: bright veins of yellow and orange between dark crusts, seamless, in sRGB.
std::shared_ptr<engine::Texture> LavaPicture() {
    static std::shared_ptr<engine::Texture> made;
    if (made) return made;
    constexpr int kSide = 128;
    made = std::make_shared<engine::Texture>(kSide, kSide);
    made->name = "lava";
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Vec2 p = Vec2(static_cast<float>(x), static_cast<float>(y)) / static_cast<float>(kSide);
            // Sums of whole-period waves tile without a seam.
            float t = 6.2831853f;
            float vein = std::sin(t * (p.x * 2 + 0.3f * std::sin(t * p.y * 3))) +
                         std::sin(t * (p.y * 3 + 0.4f * std::sin(t * p.x * 2))) +
                         0.5f * std::sin(t * (p.x * 5 + p.y * 4));
            float heat = std::clamp(1 - std::abs(vein) * 0.7f, 0.0f, 1.0f);
            heat = heat * heat;
            Vec3 crust(0.22f, 0.05f, 0.02f), glow(1.0f, 0.45f, 0.05f), white(1.0f, 0.88f, 0.4f);
            Vec3 c = heat < 0.6f ? glm::mix(crust, glow, heat / 0.6f) : glm::mix(glow, white, (heat - 0.6f) / 0.4f);
            auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            made->SetPixel(x, y, byte(c.x) << 24 | byte(c.y) << 16 | byte(c.z) << 8 | 0xffu);
        }
    made->Apply();
    return made;
}

std::shared_ptr<engine::Material> LavaLook() {
    auto look = std::make_shared<engine::Material>("unlit");
    look->name = "lava";
    look->SetColor("_Color", {1, 1, 1, 1});
    look->SetTexture("_MainTex", LavaPicture());
    return look;
}

/// Glowing drops thrown up where something lies in the lava.
void BuildSpit(Object& root) {
    root.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
        e.rate = 0;
        e.burst = 6;
        e.lifetime = 0.7f;
        e.speed = 3.5f;
        e.spread = 35;
        e.gravity = {0, -9, 0};
        e.startSize = 0.16f;
        e.endSize = 0.05f;
        e.startColour = {1, 0.75f, 0.2f, 1};
        e.endColour = {0.9f, 0.2f, 0.02f, 0};
        e.additive = true;
    });
    root.SetEulerAngles({-90, 0, 0});
    Object& smoke = engine::NewObject("smoke", &root);
    smoke.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
        e.rate = 0;
        e.burst = 2;
        e.lifetime = 1.4f;
        e.speed = 0.8f;
        e.gravity = {0, 1.2f, 0};
        e.startSize = 0.5f;
        e.endSize = 1.6f;
        e.startColour = {0.25f, 0.2f, 0.18f, 0.5f};
        e.endColour = {0.3f, 0.28f, 0.26f, 0};
    });
}

/// The puff and scraps of a bin that bursts.
void BuildBurstSmoke(Object& root) {
    root.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
        e.rate = 0;
        e.burst = 14;
        e.lifetime = 1.6f;
        e.speed = 2.5f;
        e.spread = 80;
        e.gravity = {0, 0.8f, 0};
        e.drag = 1.2f;
        e.startSize = 0.6f;
        e.endSize = 2.2f;
        e.startColour = {0.55f, 0.52f, 0.48f, 0.75f};
        e.endColour = {0.6f, 0.58f, 0.55f, 0};
    });
    root.SetEulerAngles({-90, 0, 0});
    Object& scraps = engine::NewObject("scraps", &root);
    scraps.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
        e.rate = 0;
        e.burst = 18;
        e.lifetime = 1.1f;
        e.speed = 6;
        e.spread = 60;
        e.startSize = e.endSize = 0.12f;
        e.startColour = {0.35f, 0.5f, 0.25f, 1};
        e.endColour = {0.3f, 0.3f, 0.25f, 1};
    });
    root.Add<PoolReturner>();
}

/// A loose prop: a body light enough to be shoved, heavy enough to jolt a car that hits it.
void Loose(Object& root, std::shared_ptr<engine::Mesh> mesh, std::vector<std::shared_ptr<engine::Material>> looks,
           Vec3 box, float mass) {
    root.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = std::move(looks);
    });
    root.Add<engine::BoxCollider>([&](engine::BoxCollider& collider) {
        collider.SetSize(box);
        collider.SetCentre({0, box.y / 2, 0});
    });
    root.Add<engine::RigidBody>().SetMass(mass);
}

void BuildCrate(Object& root) {
    static auto mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Box({1.2f, 1.2f, 1.2f}, 0.03f, {{0, 0.6f, 0}});
        build.Slot(1);
        for (float side : {-1.0f, 1.0f}) build.Box({1.24f, 0.14f, 1.24f}, 0.01f, {{0, 0.6f + side * 0.45f, 0}});
        build.Done();
        return made;
    }();
    Loose(root, mesh, {kit::PaintLook({0.72f, 0.5f, 0.28f, 1}, 0.1f), kit::PaintLook({0.45f, 0.3f, 0.17f, 1}, 0.1f)},
          {1.2f, 1.2f, 1.2f}, 60);
}

void BuildBarrel(Object& root) {
    static auto mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Cylinder(0.42f, 1.1f, 20, {{0, 0.55f, 0}});
        build.Slot(1);
        for (float y : {0.2f, 0.9f}) build.Ring(0.43f, 0.03f, 20, 6, {{0, y, 0}});
        build.Done();
        return made;
    }();
    Loose(root, mesh, {kit::PaintLook({0.85f, 0.18f, 0.1f, 1}, 0.35f), kit::PaintLook({0.2f, 0.2f, 0.22f, 1}, 0.5f, 1)},
          {0.84f, 1.1f, 0.84f}, 45);
}

void BuildTyres(Object& root) {
    static auto mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made);
        for (int i = 0; i < 4; ++i) build.Ring(0.36f, 0.17f, 20, 8, {{0, 0.17f + 0.3f * static_cast<float>(i), 0}});
        build.Done();
        return made;
    }();
    Loose(root, mesh, {kit::PaintLook({0.07f, 0.07f, 0.08f, 1}, 0.15f)}, {1.05f, 1.25f, 1.05f}, 40);
}

/// An empty object on the road's surface, `along` it and `across` from its centre, turned with it.
Object& OnRoad(const std::string& name, const kit::Road& road, float along, float across) {
    Object& placed = engine::NewObject(name);
    placed.SetPosition(road.SurfaceAt(along, across));
    placed.SetEulerAngles({0, road.HeadingAt(along), 0});
    return placed;
}

// Lava ------------------------------------------------------------------------------------------------------------

Vec2 PitCentre(const kit::Road& road, size_t i) {
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    Vec3 at = road.PointAt(kPitAlong[i], side * kPitAcross);
    return {at.x, at.z};
}

/// A pit in the ground: its floor the depth below its rim, its sides easing up to the rim.
void DigPit(kit::HeightGrid& ground, Vec2 centre, float rim) {
    ground.ForPointsIn(centre - Vec2(kPitRadius * 1.3f), centre + Vec2(kPitRadius * 1.3f), [&](int i, int j, Vec2 xz) {
        float d = glm::length(xz - centre) / kPitRadius;
        if (d >= 1.25f || ground.Held(i, j)) return;  // the road keeps its own ground
        float fall = 1 - glm::smoothstep(0.55f, 1.25f, d);
        ground.At(i, j) = std::min(ground.At(i, j), rim - (kPitDepth + kLavaBelow) * fall);
    });
}

void LavaPit(HazardsOn& on, Vec2 centre, float rim, chase::LavaCameraDip& dip) {
    float level = rim - kLavaBelow;
    Object& pit = engine::NewObject("lava pit");
    pit.SetPosition({centre.x, level, centre.y});
    // A flat sheet whose corners lie under the ground round the pit; its picture repeats every 6 m.
    static auto surface = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Plane(Vec2(kPitRadius * 2.2f), 8).Done();
        for (Vec2& uv : made->uvs) uv /= 6.0f;
        return made;
    }();
    Drawn("lava surface", &pit, surface, {LavaLook()});
    // The trigger reaches from the floor to a car's roof over the surface: a car with its wheels in the lava burns.
    constexpr float kOver = 1.8f;
    pit.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({kPitRadius * 2.2f, kPitDepth + kOver, kPitRadius * 2.2f});
        box.SetCentre({0, (kOver - kPitDepth) / 2, 0});
        box.SetTrigger(true);
    });
    on.lavas.emplace_back(&pit.Add<LavaDamage>());
    pit.Add<LavaDamageVisuals>([](LavaDamageVisuals& visuals) {
        visuals.lavaParticlePrefabs = {engine::Resources::FindTemplate(kSpitPath)};
        visuals.surfaceTolerance = 0.6f;
        visuals.burnRate = 0.12f;
        // The car's nodes and scratch colliders are no bodies of their own to burn.
        visuals.targetLayers =
            engine::Physics::kAllLayers & ~(engine::LayerMask{1} << 14) & ~(engine::LayerMask{1} << 24);
    });
    // Heat: embers rising over the whole pit, readable from far off, and a haze of smoke.
    Object& embers = engine::NewObject("embers", &pit);
    embers.SetLocalEulerAngles({-90, 0, 0});
    embers.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
        e.rate = 14;
        e.lifetime = 2.2f;
        e.speed = 1.6f;
        e.spread = 70;
        e.gravity = {0, 0.6f, 0};
        e.startSize = 0.12f;
        e.endSize = 0.04f;
        e.startColour = {1, 0.6f, 0.15f, 1};
        e.endColour = {1, 0.25f, 0.05f, 0};
        e.additive = true;
    });
    Object& haze = engine::NewObject("haze", &pit);
    haze.SetLocalEulerAngles({-90, 0, 0});
    haze.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
        e.rate = 2.5f;
        e.lifetime = 5;
        e.speed = 1.2f;
        e.spread = 50;
        e.gravity = {0, 0.3f, 0};
        e.startSize = 2.5f;
        e.endSize = 7;
        e.startColour = {0.32f, 0.24f, 0.2f, 0.35f};
        e.endColour = {0.4f, 0.36f, 0.33f, 0};
    });
    dip._pits.push_back({Vec3(centre.x, level, centre.y), kPitRadius});
}

// Blades ----------------------------------------------------------------------------------------------------------

/// A bed of thorns across one half of the road, fenced in hazard stripes so that it reads from afar.
void ThornBed(const kit::Road& road, float along, float across) {
    Object& bed = OnRoad("thorns", road, along, across);
    static auto spikes = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Box({5, 0.12f, 5.5f}, 0.04f, {{0, 0.06f, 0}});
        build.Slot(1);
        // A fixed scatter of its own, so that the bed looks the same every time and leaves the game's dice alone.
        uint32_t state = 7;
        auto next = [&state](float low, float high) {
            state = state * 1664525u + 1013904223u;
            return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 70; ++i) {
            Vec3 at(next(-2.3f, 2.3f), 0.1f, next(-2.5f, 2.5f));
            float height = next(0.35f, 0.7f);
            build.Lathe({{0.07f, 0}, {0.0f, height}}, 8, Placement{at, Vec3(next(-15, 15), 0, 90 + next(-15, 15))});
        }
        build.Done();
        return made;
    }();
    Drawn("spikes", &bed, spikes,
          {kit::PaintLook({0.16f, 0.12f, 0.1f, 1}, 0.1f), kit::PaintLook({0.55f, 0.08f, 0.06f, 1}, 0.5f, 0.6f)});
    static auto fence = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        for (int i = 0; i < 12; ++i) {
            build.Slot(i % 2);
            float z = -2.75f + 0.46f * static_cast<float>(i) + 0.23f;
            for (float x : {-2.6f, 2.6f}) build.Box({0.12f, 0.3f, 0.46f}, 0, {{x, 0.15f, z}});
        }
        build.Done();
        return made;
    }();
    Drawn("stripes", &bed, fence,
          {kit::PaintLook({0.98f, 0.78f, 0.1f, 1}, 0.3f), kit::PaintLook({0.06f, 0.06f, 0.07f, 1}, 0.3f)});
    bed.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({5, 1.6f, 5.5f});
        box.SetCentre({0, 0.8f, 0});
        box.SetTrigger(true);
    });
    bed.Add<ThornsZone>();
}

/// A saw blade spinning over a slot across the road, swept from side to side, its teeth just clear of the slot's
/// floor, throwing sparks off it.
void Saw(const kit::Road& road, float along, float period) {
    constexpr float kRadius = 1.3f, kSweep = 5.2f;
    constexpr float kClearance = 0.08f;  ///< metres from the teeth down to the slot's floor: the sparks' measure
    Object& slot = OnRoad("saw slot", road, along, 0);
    static auto groove = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Box({12.4f, 0.02f, 0.5f}, 0, {{0, 0.01f, 0}});
        build.Slot(1);
        for (float z : {-0.4f, 0.4f}) build.Box({12.4f, 0.03f, 0.12f}, 0, {{0, 0.015f, z}});
        build.Done();
        return made;
    }();
    Drawn("groove", &slot, groove,
          {kit::PaintLook({0.05f, 0.05f, 0.05f, 1}, 0.2f), kit::PaintLook({0.98f, 0.78f, 0.1f, 1}, 0.3f)});
    // The slot's floor, level with the road, which the sparks look down to: found by rays only, so that nothing else
    // meets it and the blade's own body is not in the way of its ray.
    Object& floor = engine::NewObject("slot floor", &slot);
    floor.SetLocalPosition({0, -0.01f, 0});
    floor.SetLayer(gameLayers::kScratch);
    floor.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({12.4f, 0.02f, 0.5f}); });

    Object& carriage = engine::NewObject("saw", &slot);
    carriage.SetLocalPosition({-kSweep, kRadius + kClearance, 0});
    carriage.Add<engine::RigidBody>().SetKinematic(true);
    carriage.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({0.2f, 2 * kRadius, 2 * kRadius}); });
    carriage.Add<MoveTween>([&](MoveTween& move) {
        move._activeSequence = {{"sweep",
                                 {{.TargetPosition = {kSweep, kRadius + kClearance, 0}, .Duration = period},
                                  {.TargetPosition = {-kSweep, kRadius + kClearance, 0}, .Duration = period}}}};
    });
    Object& blade = engine::NewObject("blade", &carriage);
    blade.SetLocalEulerAngles({0, 0, 90});  // the disc's axis along the road's width
    static auto disc = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Cylinder(kRadius, 0.06f, 40);
        build.Slot(1);
        for (int i = 0; i < 16; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / 16;
            build.Box({0.22f, 0.07f, 0.22f}, 0,
                      {{std::cos(a) * kRadius, 0, std::sin(a) * kRadius}, {0, -glm::degrees(a) + 45, 0}});
        }
        build.Cylinder(0.25f, 0.14f, 16);
        build.Done();
        return made;
    }();
    Drawn("disc", &blade, disc,
          {kit::PaintLook({0.72f, 0.74f, 0.78f, 1}, 0.8f, 1), kit::PaintLook({0.85f, 0.2f, 0.1f, 1}, 0.5f, 0.5f)});
    blade.Add<RotateBehaviourFixed>([](RotateBehaviourFixed& spin) { spin.RotationAmount = {0, 900, 0}; });
    auto sparks = [&](const char* name) -> engine::ParticleEmitter& {
        Object& at = engine::NewObject(name, &carriage);
        return at.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) {
            e.rate = 0;
            e.lifetime = 0.45f;
            e.speed = 7;
            e.spread = 25;
            e.gravity = {0, -9.81f, 0};
            e.startSize = 0.2f;  // metres: a spark reads as one from the driver's seat a few lengths back
            e.endSize = 0.06f;
            e.startColour = {1, 0.85f, 0.4f, 1};
            e.endColour = {1, 0.35f, 0.05f, 0};
            e.additive = true;
        });
    };
    engine::ParticleEmitter& left = sparks("sparks left");
    engine::ParticleEmitter& right = sparks("sparks right");
    carriage.Add<SawDepthSparks>([&](SawDepthSparks& cut) {
        cut.diskRadius = kRadius;
        cut.diskThickness = 0.12f;
        cut.rayOrigin = carriage;
        cut.sparksLeft = left;
        cut.sparksRight = right;
        cut.rayDistance = kRadius + kClearance + 0.5f;
        cut.groundLayer = engine::LayerMask{1} << gameLayers::kScratch;
        cut.maxSparkRate = 500;  // about 30 a second a side at the blade's clearance
    });
}

// Spring plates ---------------------------------------------------------------------------------------------------

constexpr float kPlateLift = 0.4f;    ///< metres the plate jumps
constexpr float kPlateJump = 0.25f;   ///< s of the jump's main steps
constexpr float kPlateReach = 2.5f;   ///< metres from the plate's middle to the centre of the car that sets it off
constexpr float kPlateProud = 0.04f;  ///< metres its face stands over the road
constexpr Vec3 kPlateSize{3.6f, 0.12f, 6};

/// A steel plate in one lane that jumps when a car rolls onto it and throws the car over the junk beyond. It is set
/// off as the car's middle nears its own, and jumps while a car of up to about 60 km/h has both axles on it.
void SpringPlate(const kit::Road& road, float along, float across) {
    Object& pit = OnRoad("spring plate", road, along, across);
    static auto frame = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made);
        for (float side : {-1.0f, 1.0f})
            build.Box({0.2f, 0.05f, kPlateSize.z + 0.4f}, 0.02f,
                      {{side * (kPlateSize.x / 2 + 0.1f), 0.025f, kPlateSize.z / 2}});
        build.Box({kPlateSize.x + 0.4f, 0.05f, 0.2f}, 0.02f, {{0, 0.025f, kPlateSize.z + 0.1f}});
        build.Box({kPlateSize.x + 0.4f, 0.05f, 0.2f}, 0.02f, {{0, 0.025f, -0.1f}});
        build.Done();
        return made;
    }();
    Drawn("frame", &pit, frame, {kit::PaintLook({0.2f, 0.2f, 0.22f, 1}, 0.5f, 1)});
    Object& plate = engine::NewObject("plate", &pit);
    plate.SetLocalPosition({0, kPlateProud - kPlateSize.y, 0});
    static auto face = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Box(kPlateSize, 0.03f, {{0, kPlateSize.y / 2, kPlateSize.z / 2}});
        // Chevrons pointing the way the car goes, so that a driver reads the plate from afar.
        build.Slot(1);
        for (int i = 0; i < 3; ++i) {
            float z = 1 + 1.4f * static_cast<float>(i);
            for (float side : {-1.0f, 1.0f})
                build.Box({1.5f, 0.02f, 0.35f}, 0, {{side * 0.62f, kPlateSize.y + 0.01f, z}, {0, side * -35, 0}});
        }
        build.Done();
        return made;
    }();
    Drawn("face", &plate, face,
          {kit::PaintLook({0.45f, 0.47f, 0.5f, 1}, 0.55f, 1), kit::PaintLook({0.98f, 0.78f, 0.1f, 1}, 0.3f)});
    engine::RigidBody& body = plate.Add<engine::RigidBody>();
    body.SetKinematic(true);
    body.SetMovesWithVelocity(true);  // it throws the car rather than jumping into it
    plate.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize(kPlateSize);
        box.SetCentre({0, kPlateSize.y / 2, kPlateSize.z / 2});
    });
    Object& middle = engine::NewObject("middle", &pit);
    middle.SetLocalPosition({0, 0, kPlateSize.z / 2});
    plate.Add<CarWheelDetect>([&](CarWheelDetect& spring) {
        spring.animationType = CarWheelDetect::AnimationType::Move;
        spring.targetMove = {0, kPlateLift, 0};
        spring.delayTime = 0.02f;  // s: the car must still be on it when it jumps
        spring.duration = kPlateJump;
        spring.easeType = tween::Ease::Linear;  // a steady shove: a bounce would throw the car out of sight
        spring.triggerTags = {"Player"};
        spring.useDistanceDetection = true;
        spring.proximityPivot = &middle;
        spring.detectionRadius = kPlateReach;
    });
}

}  // namespace

void RegisterChaseEffects() {
    engine::Resources::RegisterTemplate(kSpitPath, BuildSpit);
    engine::Resources::RegisterTemplate(kSmokePath, BuildBurstSmoke);
    engine::Resources::RegisterTemplate(kCratePath, BuildCrate);
    engine::Resources::RegisterTemplate(kBarrelPath, BuildBarrel);
    engine::Resources::RegisterTemplate(kTyresPath, BuildTyres);
}

void LavaHazards(HazardsOn& on) {
    if (on.Prepare) {
        for (size_t i = 0; i < std::size(kPitAlong); ++i) {
            Vec2 centre = PitCentre(*on.road, i);
            DigPit(on.ground, centre, 0);
        }
        return;
    }
    UnderwaterView& view = kit::BuildUnderwaterView();
    view.murkZenith = {0.5f, 0.12f, 0.02f, 1};
    view.murkHorizon = {0.7f, 0.2f, 0.03f, 1};
    view.murkDensity = 0.5f;
    chase::LavaCameraDip& dip = engine::NewObject("lava dip").Add<chase::LavaCameraDip>();
    dip._view = view;
    for (size_t i = 0; i < std::size(kPitAlong); ++i) LavaPit(on, PitCentre(*on.road, i), 0, dip);
    engine::NewObject("lava overlay").Add<LavaUnderwaterColorChange>([](LavaUnderwaterColorChange& overlay) {
        overlay.underwaterColor = {1, 0.62f, 0.4f, 0.88f};
        overlay.underwaterSprite = LavaPicture();
        overlay.pixelsPerUnitMultiplier = 0.5f;
    });
}

void BladeHazards(HazardsOn& on) {
    if (on.Prepare) return;
    const kit::Road& road = *on.road;
    const float beds[][2] = {{130, -3}, {215, 3}, {300, -3}, {385, 3}, {470, -3}};
    for (const auto& bed : beds) ThornBed(road, bed[0], bed[1]);
    const float saws[][2] = {{170, 2.4f}, {255, 1.8f}, {340, 2.1f}, {425, 1.6f}, {515, 1.9f}};
    for (const auto& saw : saws) Saw(road, saw[0], saw[1]);
}

void JunkHazards(HazardsOn& on) {
    if (on.Prepare) return;
    const kit::Road& road = *on.road;
    // Random props on markers down the road: a new spread each try.
    Object& spawner = engine::NewObject("junk");
    SpawnSystemManager::SpawnSystem junk;
    junk.systemName = "road junk";
    for (int i = 0; i < 24; ++i) {
        float along = 110 + 17.0f * static_cast<float>(i);
        float across = (i * 7 % 5 - 2) * 2.4f;
        Object& marker = engine::NewObject("junk place " + std::to_string(i), &spawner);
        marker.SetPosition(road.SurfaceAt(along, across) + Vec3(0, 0.05f, 0));
        junk.positions.emplace_back(&marker);
    }
    junk.prefabsToSpawn = {engine::Resources::FindTemplate(kCratePath), engine::Resources::FindTemplate(kBarrelPath),
                           engine::Resources::FindTemplate(kTyresPath)};
    junk.spawnCount = 14;
    junk.randomRotation = true;
    junk.maxRotation = {0, 360, 0};
    junk.rotationStep = 15;
    spawner.Add<SpawnSystemManager>([&](SpawnSystemManager& manager) { manager.spawnSystems = {junk}; });

    // Stacks of crates on low stands at the verge: whatever touches a crate sends it tumbling.
    for (float along : {150.0f, 260.0f, 370.0f, 480.0f}) {
        float across = static_cast<int>(along) % 2 == 0 ? 7.5f : -7.5f;
        Object& stand = OnRoad("stack stand", road, along, across);
        static auto plinth = [] {
            auto made = std::make_shared<engine::Mesh>();
            MeshBuilder(*made).Box({2.8f, 0.3f, 2.8f}, 0.04f, {{0, 0.15f, 0}}).Done();
            return made;
        }();
        Drawn("plinth", &stand, plinth, {kit::PaintLook({0.35f, 0.33f, 0.3f, 1}, 0.1f)});
        for (int level = 0; level < 3; ++level)
            for (int slot = 0; slot < 3 - level; ++slot) {
                Object& crate = engine::Instantiate(*engine::Resources::FindTemplate(kCratePath), &stand);
                crate.SetLocalPosition(
                    {(static_cast<float>(slot) - (2 - level) * 0.5f) * 1.25f * 0.9f, 0.3f + 1.2f * level, 0});
                crate.Get<engine::RigidBody>()->SetKinematic(true);
                Object& touch = engine::NewObject("touch", &crate);
                touch.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
                    box.SetSize({1.5f, 1.5f, 1.5f});
                    box.SetCentre({0, 0.6f, 0});
                });
                touch.Add<DisableParenting>([&](DisableParenting& fall) { fall._triggerTags = {""}; });
            }
    }

    // Spring plates in the lanes ahead of the stacks: a car that takes one sails over the junk beyond.
    for (const auto& at : {Vec2(200, -3), Vec2(315, 3), Vec2(440, -3)}) SpringPlate(road, at.x, at.y);

    // Bins at the lane edges that burst into smoke and scraps when a car clips them.
    ObjectPool& pool = engine::NewObject("effects pool").Add<ObjectPool>([](ObjectPool& p) {
        p._pools = {{"Explosion", engine::Resources::FindTemplate(kSmokePath), 6}};
    });
    (void)pool;
    static auto bin = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Cylinder(0.45f, 1.1f, 18, {{0, 0.55f, 0}});
        build.Slot(1).Cylinder(0.5f, 0.08f, 18, {{0, 1.12f, 0}});
        build.Done();
        return made;
    }();
    for (int i = 0; i < 8; ++i) {
        float along = 135 + 48.0f * static_cast<float>(i);
        float across = i % 2 == 0 ? 5.2f : -5.2f;
        Object& can =
            Drawn("bin", nullptr, bin,
                  {kit::PaintLook({0.2f, 0.45f, 0.25f, 1}, 0.3f), kit::PaintLook({0.15f, 0.3f, 0.18f, 1}, 0.3f)});
        can.SetPosition(road.SurfaceAt(along, across));
        can.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.SetSize({1.1f, 1.2f, 1.1f});
            box.SetCentre({0, 0.6f, 0});
            box.SetTrigger(true);
        });
        can.Add<TrashParticle>([](TrashParticle& trash) {
            trash._triggerTags = {"Player"};
            trash._initialDelay = 0.1f;
            trash._spawnInterval = 0.15f;
            trash._initialPoolSize = 3;
        });
    }
}

}  // namespace content
