/*
 * Builds a drivable car on an object from a shape's numbers and works out the mount height at
 * which such a car rests. Later parts take references to earlier ones, which fixes the order: the
 * marker before its setter, the wheels before the drive, the drive before the grip settings.
 */
#include "game/bots/car/bot_car_assembly.h"

#include <algorithm>
#include <array>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/bots/car/car_wheel_stability_settings.h"
#include "game/bots/car/center_of_mass_setter.h"
#include "game/bots/car/coarse_wheel_rate.h"
#include "game/bots/car/wheel_collider_car_controller.h"

namespace {
constexpr float kRelaxedAt = 0.3f;  ///< share of the travel
constexpr float kMaxSpin = 50;      ///< rad/s the body may turn at: a rolled car tumbles freely
}  // namespace

// The default shape sags 3433.5 / 38000, about 0.09 m, on top of 0.3 * 0.3 = 0.09 m, so the result
// is 0.34 + 0.3 - 0.18, about 0.46 m. AssembleBotCar does not call this; a caller that wants this
// height puts it in `mountHeight`.
float RestingMountHeight(const BotCarShape& shape) {
    constexpr float kGravity = 9.81f;  ///< m/s²
    constexpr int kWheels = 4;
    // Without a spring the wheel counts as fully compressed, which also avoids dividing by zero;
    // the height is then just the wheel radius.
    float sag = shape.spring > 0 ? shape.mass * kGravity / kWheels / shape.spring : shape.travel;
    float compressed = std::min(kRelaxedAt * shape.travel + sag, shape.travel);
    return shape.wheelRadius + shape.travel - compressed;
}

WheelColliderCarController& AssembleBotCar(engine::Object& root, const BotCarShape& shape) {
    root.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(shape.bodySize);
        // The defaults give 0.3 + 0.45 - 0.35 + 0.1 = 0.5 m, so the box spans 0.15 to 0.85 m. A
        // taller body grows downwards, as its top does not depend on its height.
        box.SetCentre({0, shape.mountHeight + shape.bodyLift - shape.bodySize.y / 2 + 0.1f, 0});
    });
    engine::Object& marker = engine::NewObject("centre of mass", &root);
    marker.SetLocalPosition({0, shape.centreOfMassHeight, 0});
    root.Add<engine::RigidBody>([&](engine::RigidBody& body) {
        body.SetMass(shape.mass);
        body.SetMaxAngularSpeed(kMaxSpin);
    });
    root.Add<CenterOfMassSetter>([&](CenterOfMassSetter& setter) { setter._centerOfMass = marker; });

    engine::Object& holder = engine::NewObject("Wheel Colliders", &root);
    const std::array<const char*, 4> names{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    std::array<engine::WheelCollider*, 4> wheels{};
    for (size_t i = 0; i < names.size(); ++i) {
        engine::Object& mount = engine::NewObject(names[i], &holder);
        // Even indices are left and the first two are front, matching the order of `names` and of
        // the drive's wheels below: index 1 lands at x 0.78, z 1.325.
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * shape.track;
        float z = (i < 2 ? 0.5f : -0.5f) * shape.wheelbase;
        mount.SetLocalPosition({x, shape.mountHeight, z});
        wheels[i] = &mount.Add<engine::WheelCollider>([&](engine::WheelCollider& wheel) {
            wheel.radius = shape.wheelRadius;
            wheel.suspensionDistance = shape.travel;
            // RestingMountHeight counts on this same relaxed share, so the two must change
            // together.
            wheel.suspension = {.spring = shape.spring, .damper = shape.damper, .targetPosition = kRelaxedAt};
            wheel.meetsZones = shape.tyresMeetZones;
            // A wheel stands on what its car's body meets: not on the scratch and paint meshes over another car,
            // which nothing meets and only rays look into.
            wheel.groundMask = engine::Physics::CollisionMask(root.Layer());
        });
    }
    auto& drive = root.Add<WheelColliderCarController>([&](WheelColliderCarController& car) {
        car.frontLeftWheel = wheels[0];
        car.frontRightWheel = wheels[1];
        car.rearLeftWheel = wheels[2];
        car.rearRightWheel = wheels[3];
    });
    root.Add<CarWheelStabilitySettings>([&](CarWheelStabilitySettings& settings) { settings.carController = drive; });
    if (shape.coarseWheels) root.Add<CoarseWheelRate>();
    return drive;
}
