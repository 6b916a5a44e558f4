#include <array>
#include <memory>

#include "content/cars/car_description.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "content/cars/special_cars.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/layers/game_layers.h"
#include "game/special/flying/flying_car.h"
#include "game/special/flying/wing.h"
#include "packages/drive/car_controller.h"

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kWingSpan = 1.35f;       ///< m out from the sill
constexpr float kWingChord = 1.5f;       ///< m front to back at the root
constexpr float kWingTipChord = 0.7f;    ///< m at the tip
constexpr float kWingThickness = 0.05f;  ///< m
constexpr float kWingMass = 14;          ///< kg
constexpr float kFoldedAngle = 82;       ///< degrees the wing folds up against the door on the ground
constexpr float kFreeSwing = 12;         ///< degrees a wing knocked loose may flap either way of its pose
/// Degrees a second at full steer: a wide, calm turn, a full circle in twelve seconds.
constexpr float kYawTurnSpeed = 30;
// Flight tuned on the car: a gentle hop at lift-off, a climb it can stop at its ceiling, and a firm hand that brings
// it back under the ceiling when it overshoots, so that it cruises 6 m up instead of bobbing from the ground to twice
// that.
constexpr float kLift = 5;            ///< m/s given at lift-off
constexpr float kThrust = 4;          ///< m/s² at full throttle
constexpr float kMaxClimb = 8;        ///< m/s
constexpr float kCeilingZone = 3;     ///< m
constexpr float kCeilingReturn = 24;  ///< m/s²

/// A swept wing, its root along the hinge at local zero, reaching out along +x, with a fin standing up at its tip.
std::shared_ptr<engine::Mesh> WingMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "wing";
    constexpr float kSweep = 0.45f;  ///< m the tip's middle lies behind the root's
    constexpr float kFinHeight = 0.28f;
    const std::array<engine::Vec2, 4> plan = {
        engine::Vec2{0, kWingChord / 2}, engine::Vec2{kWingSpan, kWingTipChord / 2 - kSweep},
        engine::Vec2{kWingSpan, -kWingTipChord / 2 - kSweep}, engine::Vec2{0, -kWingChord / 2}};
    const std::array<engine::Vec2, 4> fin = {engine::Vec2{0, kWingTipChord / 2}, engine::Vec2{kFinHeight, 0},
                                             engine::Vec2{kFinHeight, -kWingTipChord / 2 + 0.1f},
                                             engine::Vec2{0, -kWingTipChord / 2}};
    MeshBuilder(*mesh)
        .Slab(plan, kWingThickness)
        .Slab(fin, kWingThickness * 0.6f, {.at = {kWingSpan, kWingThickness / 2, -kSweep}, .euler = {0, 0, 90}})
        .Done();
    return mesh;
}

/// The wings wear the car's own paint.
std::shared_ptr<engine::Material> WingPaint(const CarDescription& car) {
    return MakeCarMaterials(car).list[PaintSurface];
}

Wing& AddWing(const CarDescription& car, Object& root, bool left, const std::shared_ptr<engine::Mesh>& mesh,
              const std::shared_ptr<engine::Material>& paint) {
    const float side = left ? -1.0f : 1.0f;
    Object& panel = engine::NewObject(left ? "wing L" : "wing R", &root);
    panel.SetLayer(gameLayers::kCarParts);
    panel.SetLocalPosition({side * car.width / 2, car.sillHeight + 0.22f, 0.1f});
    if (left) panel.SetLocalEulerAngles({0, 180, 0});  // the mesh reaches out along +x: turned to reach out left
    panel.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {paint};
    });
    panel.Add<engine::RigidBody>([](engine::RigidBody& body) {
        body.SetMass(kWingMass);
        body.SetKinematic(true);  // riding until its hinge first moves
    });
    panel.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetCentre({kWingSpan / 2, 0, 0});
        box.SetSize({kWingSpan, kWingThickness, kWingChord});
        box.SetTrigger(true);
        box.SetEnabled(false);
    });
    panel.Add<engine::HingeJoint>([](engine::HingeJoint& hinge) {
        hinge.SetAxis({0, 0, 1});
        hinge.SetUseLimits(true);
        hinge.SetLimits({0, 0});
        hinge.SetEnabled(false);
    });
    // Open folds the wing up to the car's side, shut holds it out flat: flight on asks the hinge to shut. It wears
    // the car's paint in its one slot, and has no glass.
    doorJoint& joint = panel.Add<doorJoint>([&](doorJoint& hinge) {
        hinge.minLimit = 0;
        hinge.maxLimit = kFoldedAngle;
        hinge.dontHaveOpenable = true;
        hinge.haveGlass = false;
    });
    return panel.Add<Wing>([&](Wing& wing) {
        wing._joint = joint;
        wing._openLimits = {-kFreeSwing, kFreeSwing};
        wing._closedLimits = {kFoldedAngle - kFreeSwing, kFoldedAngle + kFreeSwing};
    });
}

}  // namespace

void AddFlyingCarGear(const CarDescription& car, Object& root) {
    auto mesh = WingMesh();
    auto paint = WingPaint(car);
    Wing& left = AddWing(car, root, true, mesh, paint);
    Wing& right = AddWing(car, root, false, mesh, paint);
    root.Add<FlyingCar>([&](FlyingCar& flying) {
        flying._car = root.Get<drive::CarController>();
        // The ceiling is measured from the ground under the car, never from the car itself.
        flying._groundCheckMask = ~(gameLayers::kCarLayers | engine::LayerMask{1} << gameLayers::kWorldZones);
        flying._yawTurnSpeed = kYawTurnSpeed;
        flying._liftAcceleration = kLift;
        flying._forwardAcceleration = kThrust;
        flying._maxVerticalSpeed = kMaxClimb;
        flying._altitudeSoftZone = kCeilingZone;
        flying._altitudeReturnAcceleration = kCeilingReturn;
        flying._wings = {left, right};
    });
}

}  // namespace content
