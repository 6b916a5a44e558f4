#pragma once

// The least kit car the kit's tests need: a 1200 kg box on two axles of two wheel colliders, front-driven, a
// tarmac and a grass ground, on a floor whose top is at y = 0; and the ways the tests hold its pedals.

#include <functional>
#include <string>

#include "../../engine/physics/physics_fixture.h"
#include "engine/input/input.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_system.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/effects/kit_visual_effect.h"

namespace kitcar_test {

inline constexpr float kMass = 1200;          ///< kg
inline constexpr float kRadius = 0.3f;        ///< m
inline constexpr float kWheelbase = 2.6f;     ///< m
inline constexpr float kTrack = 1.5f;         ///< m
inline constexpr float kMountHeight = 0.45f;  ///< m above the car's origin
inline constexpr char kDustPath[] = "test/kit dust";

inline engine::PhysicsMaterial Surface(const std::string& name, float grip = 1, float slide = 0.8f) {
    engine::PhysicsMaterial material;
    material.name = name;
    material.staticFriction = grip;
    material.dynamicFriction = slide;
    return material;
}

inline GroundMaterial GroundOf(const std::string& name, const std::string& material) {
    GroundMaterial ground;
    ground.Name = name;
    ground.PhysicMaterial = Surface(material);
    return ground;
}

/// A floor of `material`, `size` across (x and z), its top at y = 0, centred at `at`: two triangles, as roads are,
/// whose ray hits are exact.
inline engine::Object& Floor(const engine::PhysicsMaterial& material, engine::Vec3 at = engine::Vec3(0),
                             engine::Vec2 size = {200, 3000}) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float x = size.x / 2, z = size.y / 2;
    mesh->positions = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
    mesh->MarkChanged();
    engine::Object& floor = engine::NewObject(material.name + " floor");
    floor.SetPosition(at);
    floor.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetMesh(mesh);
        collider.SetMaterial(material);
    });
    return floor;
}

inline void RegisterDust() {
    if (engine::Resources::FindTemplate(kDustPath)) return;
    engine::Resources::RegisterTemplate(kDustPath, [](engine::Object& root) {
        root.Add<KitVisualEffect>();
        engine::NewObject("particles", &root).Add<engine::ParticleEmitter>().rate = 0;
    });
}

struct KitCarOptions {
    engine::Vec3 at{0, 0.05f, 0};
    std::function<void(KitCarController&)> tune;  ///< after the defaults, before the car starts
    bool axles = true;
};

/// A kit car standing at `options.at`. Its start runs at the next frame.
inline KitCarController& MakeKitCar(const KitCarOptions& options = {}) {
    RegisterDust();
    engine::Object& root = engine::NewObject("kit car");
    root.SetPosition(options.at);
    root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({1.7f, 0.8f, 4});
        box.SetCentre({0, 0.75f, 0});
    });
    root.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetMass(kMass); });
    engine::Object* axles[2] = {nullptr, nullptr};
    if (options.axles) {
        axles[0] = &engine::NewObject("front axle", &root);
        axles[1] = &engine::NewObject("rear axle", &root);
        axles[0]->SetLocalPosition({0, kMountHeight, kWheelbase / 2});
        axles[1]->SetLocalPosition({0, kMountHeight, -kWheelbase / 2});
        for (engine::Object* axle : axles)
            for (float side : {-1.0f, 1.0f}) {
                engine::Object& wheel = engine::NewObject(side < 0 ? "left" : "right", axle);
                wheel.SetLocalPosition({side * kTrack / 2, 0, 0});
                wheel.Add<engine::WheelCollider>([](engine::WheelCollider& c) {
                    c.radius = kRadius;
                    c.suspensionDistance = 0.25f;
                });
            }
    }
    engine::Object& dust = engine::Instantiate(*engine::Resources::FindTemplate(kDustPath), &root);
    dust.name = "dust template";
    return root.Add<KitCarController>([&](KitCarController& car) {
        car.MaxEnginePower = 95;
        car.MinEngineRpm = 900;
        car.MaxEngineRpm = 6800;
        car.HpCurve = {{{0.1f, 0.2f}, {0.8f, 1}, {1, 0.9f}}};
        car.GasPedalEfficiency = KitCurve::Constant(1);
        car.CRCurve = {{{0, 1}, {1, 0}}};
        car.AccCoEff = 1.2f;
        car.DecCoEff = 0.01f;
        car.GearRatios = {3.6f, 2.1f, 1.5f, 1.15f, 0.95f, 0.8f, 0.7f};
        car.finalRatio = 3.9f;
        car.LaunchControlMode = Enums::LaunchControlMode::ReadyToGo;
        car.PowerDistributionRate = 0.2f;
        car.MaxBrakeTorque = 900;
        car.SteerCoEffAc = {{{0, 0}, {1, 1}}};
        car.ExtremumSlipRate = KitCurve::Constant(0.3f);
        car.CamSetup.SoundsAtCamPositions = {SoundFilters{}, SoundFilters{}, SoundFilters{}};
        car.GroundMaterials = {GroundOf("Asphalt", "asphalt"), GroundOf("Grass", "grass"), GroundOf("default", "")};
        car.TireDustVfx = &dust;
        if (axles[0]) {
            car.wheelProperties.Axles = {axles[0], axles[1]};
            car.wheelProperties.isPowered = {true, true, false, false};
        }
        if (options.tune) options.tune(car);
    });
}

/// Holds a key down from the next frame on (`Release` lets it go).
inline void Hold(const std::string& key) {
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
}
inline void Release(const std::string& key) {
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = key});
}

/// The kit car's tests: a clean world stepping 100 times a second, as the demo does, a frame a step.
class KitCarTest : public physics_test::PhysicsTest {
protected:
    static constexpr float kKitStep = 0.01f;
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Time::SetPhysicsStep(kKitStep);
        // Keys are read as the game reads them, at each frame's start: the same whichever test ran before.
        engine::Ui::Install();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        PhysicsTest::TearDown();
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kKitStep)), kKitStep); }
};

}  // namespace kitcar_test
