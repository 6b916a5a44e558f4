/*
 * Keeps yaw and pitch as two running angles and rebuilds the object's rotation from them each
 * frame. The angles are read from the object at the start and on each enabling, so turning
 * continues from its current pose.
 */
#include "game/kitcar/demo/demo_mouse_look.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/kitcar/demo/demo_input.h"

// Wraps just once: 370 becomes 10, but 800 becomes 440 and is then clamped to `max`.
float DemoMouseLook::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void DemoMouseLook::TakeRotation() {
    const engine::Vec3 angles = Owner().LocalEulerAngles();
    // Only the roll is kept here, as Turn applies yaw and pitch again. Pitch is negated because
    // Turn rotates about -x.
    originalRotation = engine::AngleAxis(angles.z, engine::Vec3(0, 0, 1));
    rotationY = -angles.x;
    rotationX = angles.y;
}

void DemoMouseLook::OnStart() {
    // Stops physics from rotating the body against the mouse; the constraints it already has are
    // kept.
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>())
        body->SetConstraints(body->Constraints() | engine::FreezeRotation);
    TakeRotation();
}

void DemoMouseLook::OnEnable() { TakeRotation(); }

void DemoMouseLook::OnFrame() { Turn(DemoInput::MouseAxes()); }

void DemoMouseLook::Turn(engine::Vec2 mouse) {
    const bool turnX = axes != RotationAxes::MouseY, turnY = axes != RotationAxes::MouseX;
    if (turnX) rotationX = ClampAngle(rotationX + mouse.x * sensitivityX, minimumX, maximumX);
    if (turnY) rotationY = ClampAngle(rotationY + mouse.y * sensitivityY, minimumY, maximumY);
    engine::Quat turn = originalRotation;
    if (turnX) turn = turn * engine::AngleAxis(rotationX, engine::Vec3(0, 1, 0));
    if (turnY) turn = turn * engine::AngleAxis(rotationY, engine::Vec3(-1, 0, 0));
    Owner().SetLocalRotation(turn);
}

void MouseSwitcher::OnFrame() {
    if (DemoMouseLook* look = Owner().Get<DemoMouseLook>()) look->SetEnabled(DemoInput::MouseButtonHeld());
}
