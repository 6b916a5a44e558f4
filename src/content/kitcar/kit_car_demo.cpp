/*
 * Registers the demo scene together with the function that builds it. The build lays the grounds
 * first, then the painted lines and the props, and only then puts the car down on the tarmac. The
 * car builder hands back a controller, and both the cameras and the dashboard are made from it, so
 * they have to come after the car. The heights fit together: tarmac, gravel and concrete have
 * their tops at 0, the grass runs beneath them, and the paint lies a few millimetres above.
 */
#include "content/kitcar/kit_car_demo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/kitcar/kit_car.h"
#include "content/kitcar/kit_dashboard.h"
#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "engine/core/time.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/kitcar/camera/cam_controller.h"
#include "game/kitcar/camera/car_audio_setter.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/demo/ceiling_fan.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace content {

namespace {

constexpr float kPhysicsStep = 0.01f;  ///< s: the kit's per-step rates are tuned for 100 steps a second
constexpr float kStripWidth = 30;      ///< m
constexpr float kStripFrom = -120;     ///< m along z
constexpr float kStripTo = 3000;       ///< m along z
// The grass runs on under the other grounds, so the gap keeps the two surfaces from flickering
// through each other and lets a wheel meet the tarmac first.
constexpr float kGrassBelow = 0.02f;   ///< m the grass lies under the tarmac
constexpr float kStartLift = 0.05f;    ///< m above the ground the car is let down from

/// A flat stretch of ground whose top lies at `top`, drawn in `colour` and made of `material`. Its collider is its
/// drawn mesh: a thin box kilometres long misses rays.
void Ground(const std::string& name, Vec3 centre, Vec2 size, float top, Vec4 colour,
            const engine::PhysicsMaterial& material, float glossiness = 0.1f) {
    constexpr float kCell = 25;  ///< m: cells of about this size
    Object& ground = engine::NewObject(name);
    ground.SetPosition({centre.x, top, centre.z});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    // Counted on the longer side and held to 1 to 64. The 60 m skid pad gets 60 / 25 = 2 cells;
    // the straight would get 3120 / 25 = 124 and is held to 64, so its cells come out longer than
    // kCell.
    const int cells = std::clamp(static_cast<int>(std::max(size.x, size.y) / kCell), 1, 64);
    MeshBuilder(*mesh).Plane(size, cells).Done();
    auto look = std::make_shared<engine::Material>("terrain");
    look->SetColor("_Color", colour);
    look->SetFloat("_Glossiness", glossiness);
    ground.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {look};
        renderer.castShadows = false;
    });
    // The collider takes the same mesh the renderer draws, so a change to the cells or the size
    // changes what the wheels touch as well.
    ground.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetMesh(mesh);
        collider.SetMaterial(material);
    });
}

/// Lane dashes down the straight and a start line.
void Markings() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "markings";
    MeshBuilder build(*mesh);
    // Each dash is 5 m long and the next starts 12 m on, which leaves gaps of 7 m. The two rows
    // lie at x = -5 and x = 5 and split the 30 m strip into three lanes of 10 m. The 4 mm of
    // height keeps the paint from flickering against the tarmac.
    for (float z = kStripFrom + 10; z < kStripTo - 10; z += 12) {
        build.Plane({0.18f, 5}, 1, {.at = {-kStripWidth / 6, 0.004f, z}});
        build.Plane({0.18f, 5}, 1, {.at = {kStripWidth / 6, 0.004f, z}});
    }
    // The start line is 28 m wide, 1 m short of the tarmac's edge on either side, and lies 6 m
    // ahead of the car's origin.
    build.Plane({kStripWidth - 2, 0.5f}, 1, {.at = {0, 0.004f, 6}});
    build.Done();
    Object& markings = engine::NewObject("markings");
    markings.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {kit::PaintLook(kit::Linear({0.92f, 0.92f, 0.88f, 1}), 0.2f)};
        renderer.castShadows = false;
    });
}

/// Cones round the skid pad, every few metres, and a row of boards with distances down the straight.
void Props() {
    // One mesh and one material serve all the cones. The props are given renderers but no
    // colliders, so the car drives through them.
    auto cone = std::make_shared<engine::Mesh>();
    MeshBuilder(*cone).Lathe({{0.2f, 0}, {0.2f, 0.03f}, {0.04f, 0.7f}, {0, 0.72f}}, 20, {.euler = {0, 0, 90}}).Done();
    const auto orange = kit::PaintLook(kit::Linear({1, 0.42f, 0.08f, 1}), 0.35f);
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) / 24 * 6.2831855f;
        Object& c = engine::NewObject("cone");
        // The ring has the skid pad's centre, (-60, 40), and a radius of 22 m, which leaves 8 m to
        // the pad's edges. The cones stand 15 degrees or about 5.8 m apart; i = 6 gives a quarter
        // turn and lands at (-60, 62). Move the pad and these numbers must move with it.
        c.SetPosition({-60 + 22 * std::cos(a), 0, 40 + 22 * std::sin(a)});
        c.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = cone;
            r.materials = {orange};
        });
    }
    // A wind turbine on the grass, its blades turning slowly.
    auto tower = std::make_shared<engine::Mesh>(), blades = std::make_shared<engine::Mesh>();
    MeshBuilder(*tower).Cylinder(0.9f, 38, 20, {.at = {0, 19, 0}}).Done();
    MeshBuilder blade(*blades);
    for (int b = 0; b < 3; ++b) blade.Box({0.6f, 16, 0.25f}, 0.1f, {.at = {0, 0, 0}, .euler = {0, 0, b * 120.0f}});
    blade.Box({0.6f, 16, 0.25f}, 0.1f);
    blade.Done();
    const auto white = kit::PaintLook(kit::Linear({0.93f, 0.94f, 0.95f, 1}), 0.4f);
    Object& turbine = engine::NewObject("wind turbine");
    turbine.SetPosition({-140, 0, 260});
    turbine.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
        r.mesh = tower;
        r.materials = {white};
    });
    Object& hub = engine::NewObject("rotor", &turbine);
    // The tower is 38 m tall and centred at 19, so it ends at the height where the rotor sits, 1 m
    // out from its axis.
    hub.SetLocalPosition({0, 38, 1});
    hub.SetLocalEulerAngles({90, 0, 0});
    hub.Add<CeilingFan>([](CeilingFan& fan) { fan.speed = 40; });
    Object& rotor = engine::NewObject("blades", &hub);
    rotor.SetLocalPosition({0, 0, 0});
    rotor.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
        r.mesh = blades;
        r.materials = {white};
    });
}

/// The camera and its three positions: a chase position behind the car, the hood and the driver's seat. C steps.
void Cameras(KitCarController& car) {
    Object& root = car.Owner();
    // The positions and their look targets are children of the car, so they are given in its own
    // space and move with it.
    Object& positions = engine::NewObject("Camera positions", &root);
    Object& chase = engine::NewObject("chase", &positions);
    chase.SetLocalPosition({0, 2, -6});
    Object& hood = engine::NewObject("hood", &positions);
    hood.SetLocalPosition({0, 1.12f, 1.35f});
    Object& seat = engine::NewObject("driver's seat", &positions);
    seat.SetLocalPosition({-0.36f, 1.16f, -0.3f});
    Object& look = engine::NewObject("look at", &root);
    // Seen from the chase position this point is 0.9 m lower and 7.2 m further forward, so the
    // view tips down by about 7 degrees.
    look.SetLocalPosition({0, 1.1f, 1.2f});
    Object& hoodLook = engine::NewObject("hood look", &root);
    // With the target 30 m out, the hood view drops only 0.12 m on the way and stays almost level.
    // The seat's target keeps the seat's own x, so that view runs straight ahead and not across
    // the car.
    hoodLook.SetLocalPosition({0, 1.0f, 30});
    Object& seatLook = engine::NewObject("seat look", &root);
    seatLook.SetLocalPosition({-0.36f, 1.0f, 30});
    positions.Add<CarAudioSetter>([&](CarAudioSetter& setter) { setter.CarObject = &root; });
    // Only the chase position starts active, in step with its place as the first entry of
    // CamPositions below.
    hood.SetActive(false);
    seat.SetActive(false);

    Object& eye = engine::NewObject("Main Camera");
    eye.tag = "MainCamera";
    // The camera is no child of the car, so the chase offset is turned into world space here. It
    // starts at the chase position, not at the world's origin.
    eye.SetPosition(root.TransformPoint({0, 2, -6}));
    eye.Add<engine::Camera>([](engine::Camera& camera) {
        camera.fieldOfView = 55;
        camera.farPlane = 3000;
    });
    eye.Add<CamController>([&](CamController& cam) {
        // The body is looked up on the car's root, so the car must be built before its cameras.
        cam.rb = root.Get<engine::RigidBody>();
        cam.CamSetup.CamPositions = {{.PositionTarget = &chase, .LookAtTarget = &look, .Lerp = 0.12f},
                                     {.PositionTarget = &hood, .LookAtTarget = &hoodLook, .Lerp = 1, .IsFixed = true},
                                     {.PositionTarget = &seat, .LookAtTarget = &seatLook, .Lerp = 1, .IsFixed = true}};
    });
}

void BuildDemo(engine::Scene&) {
    // Set when the scene is built, not when it is registered, so registering the demo leaves the
    // physics step alone.
    engine::Time::SetPhysicsStep(kPhysicsStep);
    Object& sun = engine::NewObject("Sun");
    sun.SetEulerAngles({42, 140, 0});
    sun.Add<engine::Light>();
    engine::Environment sky;
    sky.fogDensity = 0.0012f;
    engine::Environment::Set(sky);

    const float stripLength = kStripTo - kStripFrom;
    // The grass reaches from z = -1600 to 4400 and 3000 m to either side, so it lies under all the
    // other grounds and catches a car that leaves them.
    Ground("grass", {0, 0, 1400}, {6000, 6000}, -kGrassBelow, {0.36f, 0.5f, 0.22f, 1}, kitcar::Grass(), 0.05f);
    Ground("straight", {0, 0, (kStripFrom + kStripTo) / 2}, {kStripWidth, stripLength}, 0, {0.2f, 0.205f, 0.215f, 1},
           kitcar::Asphalt(), 0.25f);
    // The pad spans x = -90 to -30 and the straight ends at -15, so 15 m of grass lie between
    // them. The gravel starts at x = 20, 5 m from the tarmac.
    Ground("skid pad", {-60, 0, 40}, {60, 60}, 0, {0.23f, 0.235f, 0.245f, 1}, kitcar::Asphalt(), 0.25f);
    Ground("gravel patch", {45, 0, 40}, {50, 50}, 0, {0.62f, 0.54f, 0.42f, 1}, kitcar::Gravel(), 0.05f);
    // Concrete that no ground of the car names: its wheels take the "default" ground there.
    engine::PhysicsMaterial concrete;
    concrete.name = "concrete";
    concrete.staticFriction = 0.95f;
    concrete.dynamicFriction = 0.8f;
    // Spans z = -175 to -125, behind the car's start and 5 m short of where the straight begins.
    Ground("concrete apron", {0, 0, -150}, {60, 50}, 0, {0.55f, 0.55f, 0.53f, 1}, concrete, 0.2f);
    Markings();
    Props();

    Object& root = engine::NewObject("Kit Car");
    root.SetPosition({0, kStartLift, 0});
    KitCarController& car = kitcar::BuildKitCar(root);
    Cameras(car);
    kitcar::BuildKitDashboard(car);
}

}  // namespace

void RegisterKitCarDemo() {
    // The resources go in first, because the scene's build relies on the dust template and the
    // dial pictures being found by their paths.
    kitcar::RegisterKitCarResources();
    engine::Scenes::Register(kKitCarDemoScene, BuildDemo);
}

}  // namespace content
