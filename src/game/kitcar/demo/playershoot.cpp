/*
 * Walks and turns a first-person view and fires timed shots from it. On each frame Playershoot
 * moves, turns, fires and only then reads the wheel, so a shot leaves along the aim just set, with
 * the power as it stood before this frame's scrolling. The shot is an instance of the template,
 * thrown by its Bullet, which counts its own life down and then removes its object.
 */
#include "game/kitcar/demo/playershoot.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/kitcar/car/kit_input.h"
#include "game/kitcar/demo/demo_input.h"

namespace {
constexpr float kMostPower = 10, kLeastPower = 2, kBelowLeast = 1;
constexpr float kPowerToSpeed = 2;  ///< m/s of shot per unit of power
}  // namespace

void Bullet::Shoot(float force) {
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>())
        body->AddForce(Owner().Forward() * force, engine::ForceMode::VelocityChange);
}

void Bullet::OnFrame() {
    killTime -= engine::Time::Delta();
    if (killTime <= 0) engine::Destroy(Owner());
}

// There is no value between 1 and 2: 1.5 gives 1, and a step down from 1 asks for 0 and gets 1
// again. One step up from there is 2.
float Playershoot::LimitPower(float power) {
    if (power > kMostPower) return kMostPower;
    if (power < kLeastPower) return kBelowLeast;
    return power;
}

void Playershoot::ShowPower() {
    if (shotPowerText) shotPowerText->text = std::to_string(static_cast<int>(shotPower)) + " (Scroll to change)";
}

void Playershoot::OnStart() {
    // OnFrame adds the mouse to these two angles and writes them back, so the look starts from the
    // object's own pose.
    const engine::Vec3 angles = Owner().LocalEulerAngles();
    rotX = angles.x;
    rotY = angles.y;
    cursorLocked = true;
    shotPower = LimitPower(shotPower);
    ShowPower();
}

void Playershoot::Scroll(float steps) {
    if (steps == 0) return;
    shotPower = LimitPower(shotPower + (steps > 0 ? 1.0f : -1.0f));
    ShowPower();
}

void Playershoot::Fire() {
    cursorLocked = true;
    if (!bulletTemplate) return;
    engine::Object& shot = engine::Instantiate(*bulletTemplate, nullptr);
    shot.SetPosition(Owner().Position());
    shot.SetRotation(Owner().Rotation());
    // Power 10 leaves at 20 m/s, the bottom power 1 at 2 m/s.
    if (Bullet* bullet = shot.Get<Bullet>()) bullet->Shoot(shotPower * kPowerToSpeed);
}

void Playershoot::OnFrame() {
    const float dt = engine::Time::Delta();
    engine::Transform& self = Owner();
    self.Translate(movespeed * dt * (self.Forward() * KitInput::Vertical() + self.Right() * KitInput::Horizontal()));
    const engine::Vec2 mouse = DemoInput::MouseAxes();
    rotY += mouse.x * mouseSensitivity * dt;
    rotX = std::clamp(rotX - mouse.y * mouseSensitivity * dt, -clampAngle, clampAngle);
    self.SetEulerAngles({rotX, rotY, 0});
    if (DemoInput::MouseButtonDown()) Fire();
    if (engine::Input::KeyDown("Escape")) cursorLocked = !cursorLocked;
    Scroll(DemoInput::ScrollSteps());
}
