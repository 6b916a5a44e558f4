/*
 * Builds a complete drivable car under one root object: physics, engine and tyre figures, drawn
 * body and wheels, lamps, smoke and dust. One description feeds the generated geometry, the
 * materials, the collider and the axle positions, so these stay in step when the outline changes.
 * The wheel colliders are made first, and the drawn wheels are then matched to them by name and
 * stored in the controller's slots in axle order. The dust effect comes from a registered
 * template, so RegisterKitCarResources has to run before a car is built. The dial's two pictures
 * are also registered here and drawn pixel by pixel.
 */
#include "content/kitcar/kit_car.h"

#include <array>
#include <cmath>
#include <string>

#include "content/cars/car_description.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "content/cars/car_style.h"
#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/effects/kit_visual_effect.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace content::kitcar {

namespace {

// ---- the car ----
constexpr float kMass = 1150;                 ///< kg
constexpr float kWheelMass = 18;              ///< kg
constexpr float kTravel = 0.2f;               ///< m of suspension travel
constexpr float kSpring = 32000;              ///< N/m
// A quarter of the car is 287.5 kg; on a 32000 N/m spring its critical damping is 2 * sqrt(32000 *
// 287.5), about 6070 N s/m. This value is about 0.6 of that, so the body settles quickly with a
// small overshoot.
constexpr float kDamper = 3600;               ///< N s/m
constexpr float kRelaxedAt = 0.25f;           ///< share of the travel where the spring is relaxed
// Follows from the constants above: the relaxed point is 0.25 * 0.2 = 0.05 m, and a quarter of the
// weight presses the spring by 1150 * 9.81 / 4 / 32000, about 0.088 m, together 0.138 m. Work it
// out again when the mass, spring, travel or relaxed point changes, or the car will start above or
// below its resting height.
constexpr float kMountAboveCentre = 0.138f;   ///< m from a wheel's centre at rest up to its mount: the travel used
                                              ///< at rest
constexpr float kCentreOfMassHeight = 0.48f;  ///< m above the ground
constexpr float kCentreOfMassAhead = 0.2f;    ///< m ahead of the axles' middle: the engine sits in front

// Starts from the hatchback's outline and sets only identity and looks, so the dimensions used for
// the collider, axles and lamps all come from that outline. The rim number counts from 0: 3 is the
// fourth design.
CarDescription Description() {
    CarDescription car = StyleOutline(BodyStyle::Hatchback);
    car.id = 2000;
    car.name = "Kestrel";
    car.paint = {0.02f, 0.18f, 0.42f};
    car.paint2 = {0.03f, 0.03f, 0.035f};
    car.finish = 0.8f;
    car.rim = 3;
    car.plate = "KIT 39";
    return car;
}

// ---- grounds ----
engine::PhysicsMaterial Ground(const char* name, int surface, float grip, float slide) {
    engine::PhysicsMaterial material;
    material.name = name;
    material.surface = surface;
    material.staticFriction = grip;
    material.dynamicFriction = slide;
    return material;
}

// What all grounds share is fixed here: dust starts white and nearly opaque, fades to nothing by
// the end of its life, and grows from 0.5 to 2.5 in size. The tint, density and the two switches
// are what differ from ground to ground.
GroundMaterial Kind(const char* name, engine::PhysicsMaterial ground, Vec4 dust, bool burnout, bool marks,
                    float density) {
    GroundMaterial kind;
    kind.Name = name;
    kind.PhysicMaterial = std::move(ground);
    kind.ColorForVfxDust = dust;
    kind.GradientForVfxDust.colourKeys = {{Vec3(1), 0}, {Vec3(0.9f), 1}};
    kind.GradientForVfxDust.alphaKeys = {{0.8f, 0}, {0, 1}};
    kind.EnableTireBurnout = burnout;
    kind.EnableSkidMarks = marks;
    kind.DustDensity = density;
    kind.SizeOverLifeTime = {{{0, 0.5f}, {1, 2.5f}}};
    return kind;
}

// Burnouts are allowed on asphalt and on the default ground, skid marks on all four. Gravel is the
// dustiest at 2.5 and grass the least at 0.5.
std::vector<GroundMaterial> Grounds() {
    // "default" is any ground nothing else names: it behaves as tarmac.
    return {Kind("Asphalt", Asphalt(), {0.75f, 0.75f, 0.78f, 0.55f}, true, true, 1),
            Kind("Grass", Grass(), {0.45f, 0.5f, 0.3f, 0.35f}, false, true, 0.5f),
            Kind("Gravel", Gravel(), {0.72f, 0.62f, 0.48f, 0.7f}, false, true, 2.5f),
            Kind("default", Ground("", 0, 0.9f, 0.75f), {0.7f, 0.7f, 0.7f, 0.5f}, true, true, 1)};
}

// ---- engine, gears and curves: a 1.6 litre four of about 90 kW ----
void Drivetrain(KitCarController& car) {
    car.MaxEnginePower = 85;
    car.MinEngineRpm = 850;
    car.MaxEngineRpm = 6800;
    // The first key lies at 850 / 6800 = 0.125, the idle speed as a share of the highest, and the
    // peak at 0.86, about 5850 rpm. A change to either rpm limit shifts these points, so the keys
    // need checking with it.
    car.HpCurve = {{{0.125f, 0.14f}, {0.3f, 0.42f}, {0.5f, 0.7f}, {0.7f, 0.92f}, {0.86f, 1}, {1, 0.9f}}};
    car.GasPedalEfficiency = KitCurve::Constant(1);
    car.CRCurve = {{{0, 1}, {1, 0}}};  // pedal down, clutch open
    car.innerForce = {{{0, 0.05f}, {1, 0.3f}}};
    car.AccCoEff = 1.2f;
    car.DecCoEff = 0.01f;
    // The steps shrink on the way up, from 3.6 / 2.15 = 1.67 between the first two gears to 0.82 /
    // 0.7 = 1.17 between the last two, so the engine loses fewer revs with each higher change.
    car.GearRatios = {3.6f, 2.15f, 1.52f, 1.18f, 0.97f, 0.82f, 0.7f};
    car.rearRatio = 3.4f;
    car.finalRatio = 3.9f;
    car.gearShiftTime = 0.25f;
    car.cutOffRpm = 250;
    car.highGearRpmRate = 0.88f;
    car.lowGearRpmRate = 0.38f;
    car.LaunchControlMode = Enums::LaunchControlMode::ReadyToGo;
    car.MaxBrakeTorque = 900;
    car.PowerDistributionRate = 0.2f;  // front-driven: the front axle takes 80 % of torque and brakes
    car.MaxSteerAngle = 34;
    car.SteerCoEffAc = {{{0, 0}, {1, 1}}};
    car.ExtremumSlipRate = {{{0, 0.32f}, {1, 0.18f}}};
    car.cDrag = 0.3f;
    car.crosSection = 2.2f;
    car.cWheel = 0.000016f;
    car.CDownForce = 0.6f;
    car.ForwardSkidRateTreshold = 0.25f;
    car.SideSkidRateTreshold = 0.12f;
    car.TireHeatingCoEff = 8;
    car.tireDustParticleCount = 60;
    car.TireBurnOutParticleSystemIntensity = 400;
}

// ---- looks ----
void DrawBody(Object& root, const CarGeometry& geometry, const CarMaterials& materials) {
    Object& body = engine::NewObject("Body", &root);
    for (const CarPart& part : geometry.parts) {
        // The geometry has these parts, but this car does not draw them. The test is on exact
        // names, so a renamed part would appear in the body.
        if (part.name == "Engine" || part.name == "Radiator") continue;
        Object& panel = engine::NewObject(part.name, &body);
        panel.SetLocalPosition(part.origin);
        DrawCarMesh(panel, part.mesh, part.name == "glass" ? materials.windscreen : materials.list);
    }
}

/// A drawn wheel that the controller puts where its collider's wheel is, and its calliper.
void DrawWheel(Object& root, const CarGeometry& geometry, const CarMaterials& materials, const CarWheel& wheel,
               engine::Ref<engine::Transform>& tyre, engine::Ref<engine::Transform>& brake) {
    // A half turn about the vertical carries a mesh's outer face from +x to -x, which lets both
    // sides share the same meshes.
    const Vec3 outward(0, wheel.left ? 180.0f : 0.0f, 0);  // the meshes are made for the right side
    Object& spin = engine::NewObject("Wheel " + wheel.name, &root);
    spin.SetLocalPosition(wheel.centre);
    // The half turn sits on this child because the controller is given the parent to move and
    // spin; a rotation written to the parent then leaves the side's turn intact.
    Object& look = engine::NewObject("Tire", &spin);
    look.SetLocalEulerAngles(outward);
    for (const auto& piece : {geometry.tyre, geometry.rim, geometry.disc, geometry.cap})
        DrawCarMesh(engine::NewObject("piece", &look), piece, materials.wheel);
    // Hangs from the root and not from the wheel, so it stays still while the wheel rolls.
    Object& calliper = engine::NewObject("Calliper " + wheel.name, &root);
    calliper.SetLocalPosition(wheel.centre);
    Object& turned = engine::NewObject("calliper", &calliper);
    turned.SetLocalEulerAngles(outward);
    DrawCarMesh(turned, geometry.calliper, materials.wheel);
    tyre = &spin;
    brake = &calliper;
}

std::shared_ptr<engine::Material> Unlit(Vec4 colour, engine::Material::Blend blend) {
    auto material = std::make_shared<engine::Material>("unlit");
    material->blend = blend;
    material->SetColor("_Color", colour);
    // A see-through surface that wrote depth would hide other see-through things drawn after it,
    // such as overlapping glows or skid strips.
    if (blend != engine::Material::Blend::Opaque) material->depthWrite = false;
    return material;
}

std::shared_ptr<engine::Mesh> LampMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Box({0.05f, 0.05f, 0.12f}, 0.015f);
    return mesh;
}

std::shared_ptr<engine::Mesh> GlowMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Sphere(0.13f, 12);
    return mesh;
}

/// The amber signal lamps at the four corners: the lamp bodies, whose material the blinker changes, and a glow
/// beside each that it switches on and off.
void SignalLamps(KitCarController& car, Object& root, const CarDescription& shape) {
    car.LightsOffMaterial = kit::PaintLook(kit::Linear({0.35f, 0.16f, 0.02f, 1}), 0.7f);
    // The factor lifts red from 1 to 3, beyond plain white, so a lit lamp stands out from the
    // painted one. Both lamp materials must exist before the loop below, which gives each lamp
    // body the unlit one.
    car.LightsOnMaterial = Unlit(kit::Linear({1, 0.62f, 0.08f, 1}) * 3.0f, engine::Material::Blend::Opaque);
    const auto glowLook = Unlit(kit::Linear({1, 0.55f, 0.05f, 0.55f}) * 2.0f, engine::Material::Blend::Additive);
    const float side = shape.width / 2 - 0.02f;
    const float lampHeight = shape.noseHeight - 0.12f;
    const std::shared_ptr<engine::Mesh> lamp = LampMesh(), glow = GlowMesh();
    struct Corner {
        const char* name;
        float x, z;
        engine::Ref<engine::Object>* light;
    };
    // Each corner carries the address of its own field in the controller, so one loop can fill all
    // four. The rear pair is placed from the tail and the front pair from the nose.
    const std::array<Corner, 4> corners{{{"front left", -side, shape.Nose() - 0.25f, &car.SignalLightFrontLeft},
                                         {"rear left", -side, shape.Tail() + 0.2f, &car.SignalLightRearLeft},
                                         {"front right", side, shape.Nose() - 0.25f, &car.SignalLightFrontRight},
                                         {"rear right", side, shape.Tail() + 0.2f, &car.SignalLightRearRight}}};
    Object& left = engine::NewObject("Signal lamps left", &root);
    Object& right = engine::NewObject("Signal lamps right", &root);
    for (const Corner& corner : corners) {
        // Lamp bodies are grouped by side, so the controller can be handed a whole side as one
        // object. The glows hang from the root instead and are handed over one by one.
        Object& side_ = corner.x < 0 ? left : right;
        Object& body = engine::NewObject("lamp " + std::string(corner.name), &side_);
        body.SetLocalPosition({corner.x, lampHeight, corner.z});
        body.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = lamp;
            r.materials = {car.LightsOffMaterial};
        });
        Object& light = engine::NewObject("signal light " + std::string(corner.name), &root);
        // Sets the glow slightly further out than its lamp: with a lamp at x = 0.80 the glow sits
        // at 0.832, about 3 cm outside, and the same on the negative side.
        light.SetLocalPosition({corner.x * 1.04f, lampHeight, corner.z});
        light.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = glow;
            r.materials = {glowLook};
            r.castShadows = false;
        });
        // Starts dark, in step with the lamp bodies, which begin with the material for lights off.
        light.SetActive(false);
        *corner.light = &light;
    }
    car.LeftSignalLightObject = &left;
    car.RightSignalLightObject = &right;
}

/// Smoke that pours off the driven tyres in a burnout.
void BurnoutSmoke(KitCarController& car, Object& root, const CarGeometry& geometry) {
    Object& holder = engine::NewObject("Burnout smoke", &root);
    for (const CarWheel& wheel : geometry.wheels) {
        if (wheel.centre.z < 0) continue;  // the front wheels drive
        Object& puff = engine::NewObject("smoke " + wheel.name, &holder);
        puff.SetLocalPosition({wheel.centre.x, 0.1f, wheel.centre.z - 0.3f});
        // A pitch of -90 would point straight up, so -70 leans the jet 20 degrees off the
        // vertical, and the yaw of 180 turns that lean towards the rear.
        puff.SetLocalEulerAngles({-70, 180, 0});
        puff.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& smoke) {
            // Gives no smoke when built; the controller receives the parent of these emitters
            // through TireBurnOutParticleSystem.
            smoke.rate = 0;
            smoke.lifetime = 2.6f;
            smoke.speed = 1.2f;
            smoke.spread = 55;
            smoke.gravity = {0, 0.5f, 0};
            smoke.drag = 0.8f;
            smoke.startSize = 0.5f;
            smoke.endSize = 2.8f;
            smoke.startColour = {0.92f, 0.92f, 0.94f, 0.55f};
            smoke.endColour = {0.85f, 0.85f, 0.88f, 0};
            // With a life of 2.6 s this cap allows a steady 400 / 2.6, about 154 particles a
            // second from one emitter. Higher rates reach the cap before the oldest puffs have
            // faded.
            smoke.maxParticles = 400;
        });
    }
    car.TireBurnOutParticleSystem = &holder;
}

void BuildTireDust(Object& root) {
    root.Add<KitVisualEffect>();
    Object& particles = engine::NewObject("particles", &root);
    particles.SetLocalEulerAngles({-80, 0, 0});
    particles.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& dust) {
        dust.rate = 0;
        // Idle until something starts it, so a freshly built car raises no dust.
        dust.emitting = false;
        dust.spread = 70;
        dust.gravity = {0, 0.3f, 0};
        dust.maxParticles = 300;
    });
}

/// A white band between `inner` and `outer` (shares of the picture's width from its centre); colours multiply it.
std::shared_ptr<engine::Texture> Ring(const char* name, float inner, float outer) {
    constexpr int kSize = 256;
    auto ring = std::make_shared<engine::Texture>(kSize, kSize);
    ring->name = name;
    // The band reaches the very edge of the picture, and a repeating texture would blend in pixels
    // from the opposite side there.
    ring->wrap = engine::Texture::Wrap::Clamp;
    ring->filter = engine::Texture::Filter::Linear;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Adding 0.5 measures from the pixel's centre, which keeps the ring symmetrical about
            // the middle of the picture.
            const float r = glm::length(Vec2(x + 0.5f, y + 0.5f) / float(kSize) - Vec2(0.5f));
            // Distance in pixels to the nearer border, negative outside the band. Adding 0.5 and
            // clamping softens the border over one pixel: exactly on it alpha is 127, half a pixel
            // inside it is 255, half a pixel outside it is 0.
            const float edge = std::min(outer - r, r - inner) * kSize;
            const auto alpha = static_cast<uint8_t>(std::clamp(edge + 0.5f, 0.0f, 1.0f) * 255);
            uint8_t* pixel = ring->Pixels() + (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
            // White even where alpha is 0, so filtering across the border brings in no dark
            // fringe.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = alpha;
        }
    return ring;
}

}  // namespace

// Grounds() uses these three functions too, so a changed number reaches both the car's own list
// and whatever else asks for the material.
engine::PhysicsMaterial Asphalt() { return Ground("asphalt", 1, 1.0f, 0.85f); }
engine::PhysicsMaterial Grass() { return Ground("grass", 2, 0.7f, 0.55f); }
engine::PhysicsMaterial Gravel() { return Ground("gravel", 3, 0.75f, 0.6f); }

void RegisterKitCarResources() {
    engine::Resources::RegisterTemplate(kTireDustPath, BuildTireDust);
    // The dial's segments are a band; its face a whole disc.
    engine::Resources::Register<engine::Texture>(kDialPicture, [] { return Ring(kDialPicture, 0.41f, 0.5f); });
    // An inner radius of -1 can never be the nearer border, since r is not negative, so the band
    // closes into a disc without a hole.
    engine::Resources::Register<engine::Texture>(kDialFace, [] { return Ring(kDialFace, -1, 0.5f); });
}

KitCarController& BuildKitCar(Object& root) {
    const CarDescription shape = Description();
    const CarGeometry geometry = GenerateCarGeometry(shape);
    const CarMaterials materials = MakeCarMaterials(shape);
    root.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        // The box stops short of the sills and the roof. With a sill at 0.25 m and a height of 1.4
        // m it runs from 0.20 to 1.33 m, leaving the space below to the wheels.
        const float bottom = shape.sillHeight * 0.8f, top = shape.height * 0.95f;
        box.SetSize({shape.width, top - bottom, shape.length});
        box.SetCentre({0, (bottom + top) / 2, (shape.Nose() + shape.Tail()) / 2});
    });
    root.Add<engine::RigidBody>([](engine::RigidBody& body) {
        body.SetMass(kMass);
        body.SetAngularDrag(0.05f);
    });
    KitCarController& car = root.Add<KitCarController>([&](KitCarController& c) {
        Drivetrain(c);
        c.GroundMaterials = Grounds();
        // The strips' vertices are black with the skid as alpha; the material keeps the darkest a worn-rubber grey.
        c.SkidController.Material = Unlit({1, 1, 1, 0.8f}, engine::Material::Blend::Alpha);
        c.CamSetup.SoundsAtCamPositions = {SoundFilters{}, SoundFilters{.EngineLowPassCutOffHigh = 9000},
                                           SoundFilters{.EngineLowPassCutOffHigh = 6000}};
    });
    Object& centre = engine::NewObject("centre of mass", &root);
    centre.SetLocalPosition({0, kCentreOfMassHeight, kCentreOfMassAhead});
    car.centerOfMass = &centre;

    // The axles, front first, each with its left and right wheel in that order.
    std::array<Object*, 2> axles{&engine::NewObject("Front Axle", &root), &engine::NewObject("Rear Axle", &root)};
    // The axles stand at the height of the suspension mounts, not of the wheel centres, so
    // colliders placed on them need no further offset in height.
    axles[0]->SetLocalPosition({0, shape.wheelRadius + kMountAboveCentre, shape.FrontAxle()});
    axles[1]->SetLocalPosition({0, shape.wheelRadius + kMountAboveCentre, shape.RearAxle()});
    for (size_t w = 0; w < geometry.wheels.size() && w < kKitWheelCount; ++w) {
        const CarWheel& wheel = geometry.wheels[w];
        Object& axle = wheel.centre.z > 0 ? *axles[0] : *axles[1];
        // The drawn wheels are matched to their colliders through this name further down; change
        // the prefix in both places or no wheel is drawn.
        Object& collider = engine::NewObject("Wheel_" + wheel.name, &axle);
        // Worked out in the root's space and set as a world position, so the collider lands
        // correctly although its parent is the axle, and also when the root itself is moved or
        // turned.
        collider.SetPosition(root.TransformPoint(wheel.centre + Vec3(0, kMountAboveCentre, 0)));
        collider.Add<engine::WheelCollider>([&](engine::WheelCollider& c) {
            c.radius = shape.wheelRadius;
            c.mass = kWheelMass;
            c.suspensionDistance = kTravel;
            c.suspension = {.spring = kSpring, .damper = kDamper, .targetPosition = kRelaxedAt};
        });
    }
    DrawBody(root, geometry, materials);
    // Wheels in the controller's order: front axle's children, then the rear's.
    int index = 0;
    for (Object* axle : axles)
        for (Object* child : axle->Children())
            for (const CarWheel& wheel : geometry.wheels)
                if ("Wheel_" + wheel.name == child->name) {
                    // The index moves on only when a collider finds its wheel, so other children
                    // of an axle would take no slot. It stays below kKitWheelCount because no more
                    // colliders than that were made, provided wheel names are unique.
                    car.wheelProperties.isPowered[static_cast<size_t>(index)] = axle == axles[0];
                    DrawWheel(root, geometry, materials, wheel,
                              car.wheelProperties.TireMeshes[static_cast<size_t>(index)],
                              car.wheelProperties.BrakeMeshes[static_cast<size_t>(index)]);
                    ++index;
                }
    car.wheelProperties.Axles = {axles[0], axles[1]};
    Object& squat = engine::NewObject("launch squat", &root);
    squat.SetLocalPosition({0, 0.3f, shape.RearAxle()});
    car.LaunchControlGO = &squat;
    SignalLamps(car, root, shape);
    BurnoutSmoke(car, root, geometry);
    // Without the registered template the car is still built, but TireDustVfx is left unset.
    if (const engine::Template* dust = engine::Resources::FindTemplate(kTireDustPath)) {
        Object& template_ = engine::Instantiate(*dust, &root);
        template_.name = "tire dust";
        template_.SetLocalPosition({0, 0.15f, shape.FrontAxle() - 0.4f});
        car.TireDustVfx = &template_;
    }
    return car;
}

}  // namespace content::kitcar
