#pragma once

// A plain car on four wheel colliders for the wheel's tests: a 1500 kg box with its centre of mass low, wheels at the
// corners, and a small component that sets their torques and steering every physics step.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace physics_test {

inline constexpr float kCarMass = 1500;       ///< kg
inline constexpr float kWheelRadius = 0.35f;  ///< m
inline constexpr float kTwoPi = 6.28318531f;

/// Runs `step` at every physics step, before the wheels below it step.
class StepDriver : public engine::Component {
public:
    std::function<void()> step;

private:
    void OnPhysicsStep() override {
        if (step) step();
    }
};

struct WheelCar {
    engine::Object* root = nullptr;
    engine::RigidBody* body = nullptr;
    StepDriver* driver = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};  ///< front left, front right, rear left, rear right

    void Launch(float metresPerSecond) const {
        body->SetVelocity(root->Forward() * metresPerSecond);
        for (engine::WheelCollider* wheel : wheels) wheel->SetRpm(metresPerSecond / (kTwoPi * kWheelRadius) * 60);
    }
    void Brake(float torque) const {
        for (engine::WheelCollider* wheel : wheels) wheel->brakeTorque = torque;
    }
    void Steer(float degrees) const { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }
};

/// A flat road of two triangles, `width` m across, from z = -20 to `length` - 20 m, its top at y = 0: a mesh, as
/// roads are, whose ray hits are exact.
inline engine::Object& FlatRoad(float width = 40, float length = 3000) {
    auto mesh = std::make_shared<engine::Mesh>();
    float half = width / 2, back = -20, front = length - 20;
    mesh->positions = {{-half, 0, back}, {-half, 0, front}, {half, 0, front}, {half, 0, back}};
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
    mesh->MarkChanged();
    engine::Object& road = engine::NewObject("road");
    road.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
    return road;
}

/// The car standing with its wheels' mounts `clearance` m above y = `ground`, facing +z.
inline WheelCar MakeWheelCar(engine::Vec3 at, bool kinematic = false) {
    WheelCar car;
    engine::Object& root = engine::NewObject("car");
    root.SetPosition(at);
    car.root = &root;
    root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({1.8f, 0.6f, 4.2f});
        box.SetCentre({0, 0.55f, 0});
    });
    car.body = &root.Add<engine::RigidBody>([&](engine::RigidBody& body) {
        body.SetMass(kCarMass);
        body.SetKinematic(kinematic);
        body.SetCentreOfMass({0, 0.25f, 0});
        body.SetMaxAngularSpeed(50);
    });
    car.driver = &root.Add<StepDriver>();
    const std::array<engine::Vec3, 4> mounts{
        {{-0.8f, 0.3f, 1.35f}, {0.8f, 0.3f, 1.35f}, {-0.8f, 0.3f, -1.35f}, {0.8f, 0.3f, -1.35f}}};
    const std::array<const char*, 4> names{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (size_t i = 0; i < mounts.size(); ++i) {
        engine::Object& mount = engine::NewObject(names[i], &root);
        mount.SetLocalPosition(mounts[i]);
        car.wheels[i] = &mount.Add<engine::WheelCollider>([](engine::WheelCollider& wheel) {
            wheel.radius = kWheelRadius;
            wheel.suspension = {.spring = 40000, .damper = 4000, .targetPosition = 0.3f};
            wheel.forwardFriction.stiffness = 1.5f;
            wheel.sidewaysFriction.stiffness = 1.5f;
        });
    }
    return car;
}

}  // namespace physics_test
