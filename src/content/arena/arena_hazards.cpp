/*
 * Builds the arena's dangers and rewards, and sets them out on the floor. RegisterArenaHazards
 * ties four builders to their paths and has to run before PlaceArenaHazards, which finds the rock,
 * barrel and pickup by path; the pickup in turn finds its bonus by path. Craters are built
 * directly, as they need a pool and an interval of their own scene. One rock pool serves the
 * shower and the craters alike. Meshes are function-local statics, made on first use and shared by
 * later copies, so changing one in place changes it for all of them.
 */
#include "content/arena/arena_hazards.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/arena/meteors/meteor_crater.h"
#include "game/arena/meteors/meteor_shower.h"
#include "game/arena/meteors/meteors_pool.h"
#include "game/arena/pickups/arena_bonus_activator.h"
#include "game/arena/props/barel_explode.h"
#include "game/world/movers/steady_movers.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

constexpr float kRockRadius = 0.55f;  ///< m
constexpr float kRockMass = 180;      ///< kg: heavy enough to fold a roof
constexpr float kRockLife = 7;        ///< s in flight and rolling before it goes back to the pool
// Shared by the shower and the craters. At the default timing with one crater, a 7 s life and a
// rock each 3.5 s give two or three shower rocks at a time, and a burst adds at most 5, so about 8
// of the 12 are out.
constexpr int kRocksKept = 12;
constexpr float kDrumRadius = 0.42f;   ///< m
constexpr float kDrumHeight = 1.15f;   ///< m
constexpr float kDrumMass = 60;        ///< kg: a car shoves it aside
constexpr float kPickupHeight = 1.3f;  ///< m above the floor
constexpr float kPickupReach = 1.7f;   ///< m: radius of its trigger
constexpr float kCraterRadius = 7;     ///< m at its foot
constexpr float kCraterHeight = 1.5f;  ///< m: low enough to drive over
constexpr float kMouthRadius = 1.6f;   ///< m
/// A solid of revolution turned from the builder's x axis to the vertical.
constexpr Placement kUpright{.euler = {0, 0, 90}};

std::shared_ptr<engine::Material> Glow(Vec4 colour) {
    auto material = std::make_shared<engine::Material>("unlit");
    material->SetColor("_Color", colour);
    return material;
}

// The mesh and looks are taken by value and moved on, so a caller's static pointers keep their own
// hold. The looks go by mesh slot: entry 0 paints slot 0, and so on.
void Draw(Object& object, std::shared_ptr<engine::Mesh> mesh, std::vector<std::shared_ptr<engine::Material>> looks,
          bool shadows = true) {
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = std::move(looks);
        drawn.castShadows = shadows;
    });
}

// The emitter gets a child of its own, so it can be turned or shifted without moving the parent.
// Effects meant to rise pass {-90, 0, 0}. For steady emitters, rate times lifetime is the number
// alive, which maxParticles has to exceed: the fire trail needs 70 * 0.5 = 35 of its 140.
engine::ParticleEmitter& Emitter(Object& parent, const char* name, Vec3 euler) {
    Object& holder = engine::NewObject(name, &parent);
    holder.SetLocalEulerAngles(euler);
    return holder.Add<engine::ParticleEmitter>();
}

/// A lumpy ball of dark rock with glowing cracks: a sphere pushed in and out by noise over its direction.
std::shared_ptr<engine::Mesh> RockMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Sphere(kRockRadius, 10).Done();
    for (Vec3& at : mesh->positions) {
        const Vec3 dir = engine::Normalised(at);
        // The noise depends on the direction alone, so vertices that share a place move together
        // and the surface doesn't split at a seam.
        const float lump = kit::LayeredNoise({dir.x * 2.3f + dir.z, dir.y * 2.3f - dir.z}, 2, 19);
        // With a lump of 0.5 the factor is 0.86 + 0.16 = 1.02, which puts the vertex at 0.561 m.
        // The core in BuildRock has a factor of 0.93, so it shows through where the lump is below
        // about 0.22.
        at = dir * kRockRadius * (0.86f + 0.32f * lump);
    }
    // The vertices moved after the builder had finished, so its normals still belong to the smooth
    // sphere and have to be worked out again before the mesh is marked as changed.
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

void BuildRock(Object& root) {
    static const auto mesh = RockMesh();
    static const auto rock = kit::PaintLook({0.16f, 0.12f, 0.1f, 1}, 0.15f);
    Draw(root, mesh, {rock});
    // Its hot side: a glowing core seen through the lumps.
    Object& core = engine::NewObject("core", &root);
    static const auto coreMesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Sphere(kRockRadius * 0.93f, 8).Done();
        return made;
    }();
    Draw(core, coreMesh, {Glow({1, 0.45f, 0.08f, 1})}, false);
    // BuildBarrel lists this same tag among those that set a barrel off; the two strings have to
    // stay equal.
    root.tag = "Meteor";
    // Collision uses the plain sphere, not the lumps, so a rock rolls evenly and its bulges may
    // dip slightly into the floor.
    root.Add<engine::SphereCollider>([](engine::SphereCollider& ball) { ball.SetRadius(kRockRadius); });
    // Kept by reference because the Meteor component below is given this body, so the body has to
    // be added first.
    auto& body = root.Add<engine::RigidBody>([](engine::RigidBody& made) {
        made.SetMass(kRockMass);
        made.SetContinuous(true);  // at 55 m/s it would pass through a thin roof between two steps
        made.SetAngularDrag(0.3f);
    });
    engine::ParticleEmitter& fire = Emitter(root, "fire trail", {0, 0, 0});
    fire.rate = 70;
    fire.maxParticles = 140;
    fire.lifetime = 0.5f;
    fire.speed = 0.6f;
    fire.spread = 180;
    fire.startSize = 1.1f;
    fire.endSize = 0.3f;
    fire.startColour = {1, 0.6f, 0.18f, 0.9f};
    fire.endColour = {0.9f, 0.18f, 0.03f, 0};
    fire.additive = true;
    engine::ParticleEmitter& smoke = Emitter(root, "smoke trail", {0, 0, 0});
    smoke.rate = 30;
    smoke.maxParticles = 90;
    smoke.lifetime = 1.6f;
    smoke.speed = 0.4f;
    smoke.spread = 180;
    smoke.gravity = {0, 0.8f, 0};
    // Born about 1.5 m apart at its usual speed: each puff as wide as that, so that they join into one trail.
    smoke.startSize = 1.6f;
    smoke.endSize = 3.2f;
    smoke.startColour = {0.16f, 0.14f, 0.13f, 0.7f};
    smoke.endColour = {0.35f, 0.33f, 0.32f, 0};
    root.Add<arena::Meteor>([&](arena::Meteor& meteor) {
        meteor._lifeTime = kRockLife;
        meteor.Rigidbody = body;
    });
}

/// A red drum with white hazard bands, knocked about by what hits it; a car or a rock that touches it arms it.
void BuildBarrel(Object& root) {
    static const auto mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        // Three slots, in the order of the looks below: the red shell, the pale bands and the
        // metal cap on the lid.
        MeshBuilder build(*made, 3);
        build.Slot(0).Cylinder(kDrumRadius, kDrumHeight, 20);
        build.Slot(1);
        // Bands are given as shares of the height from the bottom: 0.28 becomes (0.28 - 0.5) *
        // 1.15 = -0.253 m from the centre and 0.72 becomes +0.253 m. They stand 12 mm proud of the
        // shell so that the two surfaces don't flicker through each other.
        for (float band : {0.28f, 0.72f})
            build.Cylinder(kDrumRadius + 0.012f, 0.09f, 20, {.at = {0, (band - 0.5f) * kDrumHeight, 0}});
        build.Slot(2).Cylinder(kDrumRadius * 0.28f, 0.04f, 10, {.at = {kDrumRadius * 0.45f, kDrumHeight / 2, 0}});
        build.Done();
        return made;
    }();
    static const std::vector<std::shared_ptr<engine::Material>> looks = {
        kit::PaintLook({0.78f, 0.1f, 0.06f, 1}, 0.45f), kit::PaintLook({0.95f, 0.92f, 0.85f, 1}, 0.4f),
        kit::PaintLook({0.2f, 0.2f, 0.22f, 1}, 0.6f, 0.8f)};
    // Only the drawing sits on the child; the collider, body and trigger logic stay together on
    // the root.
    Object& drum = engine::NewObject("drum", &root);
    Draw(drum, mesh, looks);
    // A warning fuse light on the lid, flickering once armed is left to the blast: the drum itself reads as danger.
    root.Add<engine::CapsuleCollider>([](engine::CapsuleCollider& shape) {
        shape.SetRadius(kDrumRadius);
        shape.SetHeight(kDrumHeight);
    });
    root.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetMass(kDrumMass); });
    // "Bot" has the same text as kArenaBotTag and "Meteor" is set in BuildRock; a tag renamed
    // there has to be renamed here too, or its owner no longer sets the barrel off.
    root.Add<BarelExplode>([](BarelExplode& barrel) { barrel._triggerTags = {"Player", "Bot", "Meteor"}; });
}

/// What the pickup puts on the car: a ring of sparks and a flame crown that ride with it while the bonus lasts.
void BuildBonus(Object& root) {
    // Leaving drag aside, a spark shot straight up climbs 3.5 * 0.9 - 1.5 * 0.81 = 1.94 m and dies
    // while still rising, so the pull of -3 bends the spray without bringing it back to the car.
    engine::ParticleEmitter& sparks = Emitter(root, "bonus sparks", {-90, 0, 0});
    sparks.rate = 55;
    sparks.maxParticles = 160;
    sparks.lifetime = 0.9f;
    sparks.speed = 3.5f;
    sparks.spread = 75;
    sparks.gravity = {0, -3, 0};
    sparks.startSize = 0.16f;
    sparks.endSize = 0.04f;
    sparks.startColour = {0.5f, 0.95f, 1, 1};
    sparks.endColour = {0.1f, 0.5f, 1, 0};
    sparks.additive = true;
    engine::ParticleEmitter& crown = Emitter(root, "bonus glow", {-90, 0, 0});
    crown.rate = 30;
    crown.maxParticles = 60;
    crown.lifetime = 0.7f;
    crown.speed = 1.2f;
    crown.spread = 180;
    crown.startSize = 1.6f;
    crown.endSize = 2.8f;
    crown.startColour = {0.3f, 0.8f, 1, 0.35f};
    crown.endColour = {0.2f, 0.5f, 1, 0};
    crown.additive = true;
}

/// A spinning gem in a glowing ring, floating over the floor.
void BuildPickup(Object& root) {
    // A trigger, so cars pass through instead of bumping into it. Its centre floats 1.3 m up and
    // its radius is 1.7 m, so it cuts the floor in a circle of about 1.1 m and is wider at the
    // height of a car's body.
    root.Add<engine::SphereCollider>([](engine::SphereCollider& reach) {
        reach.SetRadius(kPickupReach);
        reach.SetTrigger(true);
    });
    // Only the gem and ring hang under the spinner, so the trigger and the motes on the root don't
    // turn with them.
    Object& spinner = engine::NewObject("spinner", &root);
    static const auto gem = [] {
        auto made = std::make_shared<engine::Mesh>();
        // Profile points are radius, then height: a point at -0.55 m, a waist of 0.42 m and a
        // point at 0.55 m, turned in 6 steps so that the facets show.
        MeshBuilder(*made).Lathe({{0, -0.55f}, {0.42f, 0}, {0, 0.55f}}, 6, kUpright).Done();
        return made;
    }();
    static const auto ring = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Ring(0.85f, 0.07f, 40, 8, {.euler = {90, 0, 0}}).Done();
        return made;
    }();
    Object& stone = engine::NewObject("gem", &spinner);
    Draw(stone, gem, {Glow({0.35f, 0.9f, 1, 1})});
    Object& halo = engine::NewObject("ring", &spinner);
    Draw(halo, ring, {Glow({1, 0.85f, 0.3f, 1})}, false);
    spinner.Add<RotateBehaviourFixed>([](RotateBehaviourFixed& spin) { spin.RotationAmount = {0, 90, 0}; });
    engine::ParticleEmitter& motes = Emitter(root, "motes", {-90, 0, 0});
    motes.rate = 12;
    motes.maxParticles = 40;
    motes.lifetime = 1.4f;
    motes.speed = 0.8f;
    motes.spread = 40;
    motes.startSize = 0.12f;
    motes.endSize = 0.02f;
    motes.startColour = {0.5f, 0.95f, 1, 1};
    motes.endColour = {0.3f, 0.7f, 1, 0};
    motes.additive = true;
    // The bonus is looked up when a pickup is built, so its template has to be registered by then.
    root.Add<ArenaBonusActivator>(
        [](ArenaBonusActivator& pickup) { pickup._bonusObject = engine::Resources::FindTemplate(kArenaBonusPath); });
}

/// A low cone of black rock, drivable over, with a pool of lava in its mouth and smoke rising from it.
Object& Crater(Vec3 at, arena::MeteorsPool& pool, float interval, Object* parent) {
    Object& crater = engine::NewObject("meteor crater", parent);
    crater.SetPosition(at);
    static const auto cone = [] {
        auto made = std::make_shared<engine::Mesh>();
        // From the foot inwards the profile runs (7, 0), (4.2, 0.93), (2.1, 1.5), then dips to
        // (1.6, 1.35) and (0, 1.275). The slopes are about 18 and 15 degrees, which keeps the cone
        // drivable; a greater height or smaller foot steepens them.
        MeshBuilder(*made)
            .Lathe({{kCraterRadius, 0},
                    {kCraterRadius * 0.6f, kCraterHeight * 0.62f},
                    {kMouthRadius + 0.5f, kCraterHeight},
                    {kMouthRadius, kCraterHeight * 0.9f},
                    {0, kCraterHeight * 0.85f}},
                   28, kUpright)
            .Done();
        return made;
    }();
    Object& mound = engine::NewObject("mound", &crater);
    Draw(mound, cone, {kit::PaintLook({0.12f, 0.1f, 0.09f, 1}, 0.1f)});
    // Wheels meet the very mesh that is drawn, so the two can't drift apart. The lambda names cone
    // without a capture because it is static.
    mound.Add<engine::MeshCollider>([](engine::MeshCollider& shape) { shape.SetMesh(cone); });
    static const auto lava = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Cylinder(kMouthRadius, 0.05f, 24).Done();
        return made;
    }();
    Object& pool_ = engine::NewObject("lava", &crater);
    // 1.32 m up, between the bowl's bottom at 1.275 m and its lip at 1.35 m, so the lava fills the
    // mouth without standing over it. It has no collider: a car crossing it rides on the cone
    // beneath.
    pool_.SetLocalPosition({0, kCraterHeight * 0.88f, 0});
    Draw(pool_, lava, {Glow({1, 0.4f, 0.05f, 1})}, false);
    engine::ParticleEmitter& smoke = Emitter(crater, "crater smoke", {-90, 0, 0});
    smoke.Owner().SetLocalPosition({0, kCraterHeight, 0});
    smoke.rate = 8;
    smoke.maxParticles = 60;
    smoke.lifetime = 5;
    smoke.speed = 1.6f;
    smoke.spread = 14;
    smoke.gravity = {0, 0.3f, 0};
    smoke.startSize = 1.4f;
    smoke.endSize = 6;
    smoke.startColour = {0.2f, 0.17f, 0.15f, 0.55f};
    smoke.endColour = {0.42f, 0.4f, 0.38f, 0};
    // Rocks start 0.8 m over the rim, more than their 0.55 m radius, so that they don't begin
    // inside the cone's collider.
    Object& mouth = engine::NewObject("mouth", &crater);
    mouth.SetLocalPosition({0, kCraterHeight + 0.8f, 0});
    crater.Add<arena::MeteorCrater>([&](arena::MeteorCrater& made) {
        made._meteorsPool = pool;
        made._spawnPoint = mouth;
        made._spawnCountRange = {3, 5};
        made._coneAngle = 38;
        made._speedRange = {13, 20};
        made._autoSpawn = true;
        made._autoSpawnInterval = interval;
    });
    return crater;
}

}  // namespace

void RegisterArenaHazards() {
    engine::Resources::RegisterTemplate(kArenaMeteorPath, BuildRock);
    engine::Resources::RegisterTemplate(kArenaBarrelPath, BuildBarrel);
    // Registered ahead of the pickup, whose builder looks this path up.
    engine::Resources::RegisterTemplate(kArenaBonusPath, BuildBonus);
    engine::Resources::RegisterTemplate(kArenaPickupPath, BuildPickup);
}

void PlaceArenaHazards(const ArenaHazards& hazards, Object* parent) {
    Object& root = engine::NewObject("arena hazards", parent);
    // With neither shower nor craters there is nobody to use a pool, so none is made.
    if (hazards.shower || !hazards.craters.empty()) {
        // Made before the shower and the craters, as both are handed a reference to it.
        arena::MeteorsPool& pool =
            engine::NewObject("meteors", &root).Add<arena::MeteorsPool>([](arena::MeteorsPool& made) {
                made._meteorPrefab = engine::Resources::FindTemplate(kArenaMeteorPath);
                made._initialMeteorsCount = kRocksKept;
            });
        if (hazards.shower)
            engine::NewObject("meteor shower", &root).Add<arena::MeteorShower>([&](arena::MeteorShower& made) {
                made._meteorsPool = pool;
                made._spawnInterval = hazards.showerInterval;
                made._aimRadius = 9;
            });
        for (Vec3 at : hazards.craters) Crater(at, pool, hazards.craterInterval, &root);
    }
    const engine::Template* barrel = engine::Resources::FindTemplate(kArenaBarrelPath);
    // A missing template ends the loop before its first turn, so the arena is simply left without
    // barrels; the pickups below do the same.
    for (size_t i = 0; i < hazards.barrels.size() && barrel; ++i) {
        Object& made = engine::Instantiate(*barrel, &root);
        // The given point is on the floor while the root is the drum's middle, hence the lift of
        // 0.575 + 0.42 = 0.995 m. It follows the drum's size constants.
        made.SetPosition(hazards.barrels[i] + Vec3(0, kDrumHeight / 2 + kDrumRadius, 0));
        made.name = "barrel " + std::to_string(i);
    }
    const engine::Template* pickup = engine::Resources::FindTemplate(kArenaPickupPath);
    for (size_t i = 0; i < hazards.pickups.size() && pickup; ++i) {
        Object& made = engine::Instantiate(*pickup, &root);
        made.SetPosition(hazards.pickups[i] + Vec3(0, kPickupHeight, 0));
        made.name = "bonus pickup " + std::to_string(i);
    }
}

}  // namespace content
