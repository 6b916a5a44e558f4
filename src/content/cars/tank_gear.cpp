#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/car_description.h"
#include "content/cars/special_cars.h"
#include "content/shapes/mesh_builder.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/special/tank/slip_torque_limiter.h"
#include "game/special/tank/static_track_belt_builder.h"
#include "game/special/tank/tank_drive_control.h"
#include "game/special/tank/turret_rotator.h"
#include "game/special/tank/turret_shot.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

constexpr int kRoadWheelPairs = 2;           ///< between the front and rear wheels, each side
constexpr float kMountAboveCentre = 0.085f;  ///< m, as the car's own wheels
constexpr float kRoadWheelWidth = 0.16f;     ///< m
// The belts: 13 pieces to each arc at 15 degrees a piece and 16 to each run make 58 a side; the pitch is chosen so
// that the arcs' centres sit on the front and rear axles, round the wheels, which the tank's record makes as large
// as the arcs.
constexpr int kBeltRunPieces = 16;
constexpr float kBeltStepAngle = 15;           ///< degrees
constexpr float kBeltPlateWider = 0.1f;        ///< m the plates reach past the tyres' width
constexpr float kBeltPlateThickness = 0.045f;  ///< m
// Turns tuned on the car: the hull pivots at 50 degrees a second, as a toy tank does, and turns a little slower on
// the move so that it holds a line.
constexpr float kPivotTurn = 50;                  ///< degrees per second
constexpr float kMovingTurn = 30;                 ///< degrees per second
constexpr float kCoastingTurn = 40;               ///< degrees per second
constexpr float kTurretHeightAboveRoof = -0.04f;  ///< m: the turret ring sits into the roof
constexpr float kTurretRadius = 0.62f;
constexpr float kTurretHeight = 0.36f;
constexpr float kBarrelLength = 2.2f;
constexpr float kBarrelRadius = 0.075f;
constexpr float kBarrelDroop = 3;      ///< degrees down: the fixed gun meets a car 20 m ahead and the ground at 40 m
constexpr float kTrackDrag = 450;      ///< N m per wheel: tracks and road wheels stop a tank that coasts
constexpr float kTrackBrakes = 11000;  ///< N m over the whole tank at full pedal, for its 3.4 tonnes

std::shared_ptr<engine::Material> Steel(Vec3 colour, float metallic, float gloss, const char* name) {
    auto material = std::make_shared<engine::Material>("standard");
    material->name = name;
    material->SetColor("_Color", {colour.x, colour.y, colour.z, 1});
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

void Draw(Object& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = {std::move(material)};
    });
}

/// The curve of speed rate over the faster track: a soft start, then full speed from three quarters.
SpeedCurve TankAcceleration() { return {.keys = {{0, 0, 0, 1.6f}, {0.75f, 1, 0.4f, 0}, {1, 1, 0, 0}}}; }

/// Road wheels between the front and rear axles, each a wheel of the drive, with its drawn disc.
std::vector<engine::Ref<engine::Transform>> AddRoadWheels(const CarDescription& car, Object& root, bool left) {
    std::vector<engine::Ref<engine::Transform>> drawn;
    Object* mounts = root.Find("Wheel Colliders");
    if (!mounts) return drawn;
    Object& holder = *(root.Find("Road Wheels") ? root.Find("Road Wheels") : &engine::NewObject("Road Wheels", &root));
    auto disc = std::make_shared<engine::Mesh>();
    disc->name = "road wheel";
    MeshBuilder(*disc)
        .Cylinder(car.wheelRadius * 0.92f, kRoadWheelWidth, 20, {.euler = {0, 0, 90}})
        .Cylinder(car.wheelRadius * 0.35f, kRoadWheelWidth + 0.04f, 10, {.euler = {0, 0, 90}})
        .Done();
    auto rubber = Steel({0.05f, 0.05f, 0.055f}, 0.2f, 0.3f, "road wheel");
    for (int i = 0; i < kRoadWheelPairs; ++i) {
        const float t = (i + 1.0f) / (kRoadWheelPairs + 1);
        const float z = car.FrontAxle() + (car.RearAxle() - car.FrontAxle()) * t;
        const float x = (left ? -1.0f : 1.0f) * car.track / 2;
        const std::string name = std::string(left ? "ML" : "MR") + std::to_string(i + 1);
        Object& model = engine::NewObject("Road wheel " + name, &holder);
        model.SetLocalPosition({x, car.wheelRadius, z});
        Draw(engine::NewObject("disc", &model), disc, rubber);
        Object& mount = engine::NewObject("Wheel_" + name, mounts);
        mount.SetLocalPosition({x, car.wheelRadius + kMountAboveCentre, z});
        mount.Add<drive::CarWheel>([&](drive::CarWheel& wheel) { wheel.visual = model; });
        drawn.emplace_back(model);
    }
    return drawn;
}

/// The muzzle's flash and the smoke that hangs after it.
void AddMuzzleParticles(Object& muzzle) {
    muzzle.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& flash) {
        flash.rate = 0;
        flash.burst = 40;
        flash.duration = 0.1f;
        flash.lifetime = 0.18f;
        flash.speed = 9;
        flash.spread = 14;
        flash.gravity = Vec3(0);
        flash.startSize = 0.5f;
        flash.endSize = 1.1f;
        flash.startColour = {1, 0.82f, 0.4f, 1};
        flash.endColour = {1, 0.35f, 0.05f, 0};
        flash.additive = true;
    });
    Object& smoke = engine::NewObject("smoke", &muzzle);
    smoke.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& puff) {
        puff.rate = 0;
        puff.burst = 30;
        puff.duration = 0.2f;
        puff.lifetime = 2.2f;
        puff.speed = 3;
        puff.spread = 35;
        puff.gravity = {0, 0.4f, 0};
        puff.drag = 1.2f;
        puff.startSize = 0.6f;
        puff.endSize = 2.4f;
        puff.startColour = {0.55f, 0.55f, 0.53f, 0.75f};
        puff.endColour = {0.6f, 0.6f, 0.6f, 0};
    });
}

TurretRotator& AddTurret(const CarDescription& car, Object& root, TurretShot*& shot) {
    auto armour = Steel({car.paint.x, car.paint.y, car.paint.z}, 0.35f, 0.45f, "turret");
    auto dark = Steel({0.06f, 0.065f, 0.06f}, 0.6f, 0.4f, "gun steel");
    Object& turret = engine::NewObject("turret", &root);
    turret.SetLocalPosition({0, car.height + kTurretHeightAboveRoof, car.bPillar});
    auto shell = std::make_shared<engine::Mesh>();
    shell->name = "turret";
    MeshBuilder(*shell)
        .Cylinder(kTurretRadius, kTurretHeight, 28, {.at = {0, kTurretHeight / 2, 0}})
        .Box({kTurretRadius * 1.5f, kTurretHeight * 0.8f, kTurretRadius * 1.3f}, 0.05f,
             {.at = {0, kTurretHeight * 0.55f, -kTurretRadius * 0.45f}})
        .Cylinder(0.16f, 0.12f, 12, {.at = {0.22f, kTurretHeight + 0.06f, -0.1f}})
        .Done();
    Draw(turret, shell, armour);
    Object& barrel = engine::NewObject("barrel", &turret);
    barrel.SetLocalPosition({0, kTurretHeight * 0.5f, kTurretRadius * 0.7f});
    barrel.SetLocalEulerAngles({kBarrelDroop, 0, 0});
    auto tube = std::make_shared<engine::Mesh>();
    tube->name = "barrel";
    MeshBuilder(*tube)
        .Cylinder(kBarrelRadius, kBarrelLength, 16, {.at = {0, 0, kBarrelLength / 2}, .euler = {90, 0, 0}})
        .Cylinder(kBarrelRadius * 1.6f, 0.3f, 16, {.at = {0, 0, kBarrelLength - 0.15f}, .euler = {90, 0, 0}})
        .Cylinder(kBarrelRadius * 2.2f, 0.25f, 16, {.at = {0, 0, 0.1f}, .euler = {90, 0, 0}})
        .Done();
    Draw(barrel, tube, dark);
    Object& muzzle = engine::NewObject("muzzle", &barrel);
    muzzle.SetLocalPosition({0, 0, kBarrelLength + 0.1f});
    AddMuzzleParticles(muzzle);
    shot = &root.Add<TurretShot>([&](TurretShot& gun) {
        gun._shotParticle = muzzle;
        gun._shotOrigin = muzzle;
    });
    return turret.Add<TurretRotator>([&](TurretRotator& rotator) { rotator._root = root; });
}

void AddBelts(const CarDescription& car, Object& root, const std::vector<engine::Ref<engine::Transform>>& leftRoad,
              const std::vector<engine::Ref<engine::Transform>>& rightRoad) {
    const float spacing = car.wheelbase / (kBeltRunPieces + 1);
    const float arcRadius = spacing / (2 * std::tan(glm::radians(kBeltStepAngle) / 2));
    const float plateWidth = car.tyreWidth + kBeltPlateWider;
    Object& belts = engine::NewObject("Track Belts", &root);
    // The arcs' centres at the axles' height; the lowest pieces then lie on the ground.
    belts.SetLocalPosition({0, car.wheelRadius - arcRadius + kBeltPlateThickness / 2, car.FrontAxle()});
    auto plate = std::make_shared<engine::Mesh>();
    plate->name = "track plate";
    MeshBuilder(*plate)
        .Box({plateWidth, kBeltPlateThickness, spacing * 0.9f}, 0.008f)
        .Box({plateWidth * 0.9f, 0.03f, 0.035f}, 0.004f, {.at = {0, -kBeltPlateThickness * 0.8f, 0}})
        .Done();
    auto link = std::make_shared<engine::Mesh>();
    link->name = "track plate, guide horn";
    MeshBuilder(*link)
        .Box({plateWidth, kBeltPlateThickness, spacing * 0.9f}, 0.008f)
        .Box({0.05f, 0.06f, spacing * 0.5f}, 0.006f, {.at = {0, kBeltPlateThickness, 0}})
        .Done();
    // Dark plates and bright, worn guide horns by turns: against the road's grey the links read as a moving chain.
    auto steel = Steel({0.2f, 0.19f, 0.18f}, 0.7f, 0.35f, "track steel");
    auto worn = Steel({0.5f, 0.48f, 0.45f}, 0.85f, 0.55f, "track steel, worn");
    Object* frontLeft = root.Find("Wheel Models/Wheel FL");
    Object* frontRight = root.Find("Wheel Models/Wheel FR");
    auto anchors = [&](const char* front, const std::vector<engine::Ref<engine::Transform>>& road, const char* rear) {
        std::vector<engine::Ref<engine::Transform>> wheels;
        if (Object* f = root.Find(front)) wheels.emplace_back(f);
        wheels.insert(wheels.end(), road.begin(), road.end());
        if (Object* r = root.Find(rear)) wheels.emplace_back(r);
        return wheels;
    };
    StaticTrackBeltBuilder& builder = belts.Add<StaticTrackBeltBuilder>([&](StaticTrackBeltBuilder& made) {
        made.shapeMode = tank::TrackShapeMode::ArcLoop;
        made.distance = car.track;
        made.spacing = spacing;
        made.straightPieces = kBeltRunPieces;
        made.frontArcStepAngle = made.rearArcStepAngle = kBeltStepAngle;
        made.leftTrackMesh = made.rightTrackMesh = plate;
        made.useSecondPiece = true;
        made.leftSecondTrackMesh = made.rightSecondTrackMesh = link;
        made.trackMaterials = {steel};
        made.secondTrackMaterials = {worn};
        // The pieces are drawn only: a box on each would ride on the ground under the hull's wheels.
        made.addBoxCollider = false;
        if (frontLeft) made.leftReferenceWheel = *frontLeft;
        if (frontRight) made.rightReferenceWheel = *frontRight;
        made.leftAnchorWheels = anchors("Wheel Models/Wheel FL", leftRoad, "Wheel Models/Wheel RL");
        made.rightAnchorWheels = anchors("Wheel Models/Wheel FR", rightRoad, "Wheel Models/Wheel RR");
        made.anchorEffectiveRange = arcRadius;
        made.lowerLineWheelRadius = car.wheelRadius;
        // The bottom run lies on the ground under the tyres: its pieces' middles half a plate up.
        made.lowerLineClearance = 0;
        made.lowerLineOffset = kBeltPlateThickness / 2;
    });
    builder.Build();
}

}  // namespace

void AddTankGear(const CarDescription& car, Object& root) {
    auto leftRoad = AddRoadWheels(car, root, true);
    auto rightRoad = AddRoadWheels(car, root, false);
    TurretShot* shot = nullptr;
    TurretRotator& turret = AddTurret(car, root, shot);
    AddBelts(car, root, leftRoad, rightRoad);
    drive::CarController* controller = root.Get<drive::CarController>();
    controller->settings.suspension.rollingResistanceTorque = kTrackDrag;
    controller->settings.brakes.maxTorque = kTrackBrakes;
    root.Add<SlipTorqueLimiter>([&](SlipTorqueLimiter& limiter) { limiter._carController = controller; });
    root.Add<TankDriveControl>([&](TankDriveControl& tank) {
        tank._carController = controller;
        tank._turretRotator = turret;
        tank._pivotTurnTorque = kPivotTurn;
        tank._movingTurnTorque = kMovingTurn;
        tank._coastingTurnTorque = kCoastingTurn;
        // Pivoting, the hull's middle swings round at half a metre a second: standing is up to a metre a second.
        tank._movingPivotSpeedThreshold = 1;
        tank.Acceleration_Flag = true;
        tank.Acceleration_Time = 1.5f;
        tank.Deceleration_Time = 0.8f;
        // The tracks hold the hull to where they run, and a hull whose tracks have stopped stops with them.
        tank.Use_AntiSlip = true;
        tank.AntiSlip_Max_Speed = 3;
        tank.AntiSlip_Min_Speed = 0.5f;
        tank.Acceleration_Curve = TankAcceleration();
    });
}

}  // namespace content
