/*
 * Runs the map's cannon: moving and aiming it, firing, and switching the camera rig between it and
 * the car. cannonMove and rotateCannon each hold their own Euler angles and write them over their
 * transform, one on the physics step and the other on the frame. Firing copies the ball template
 * and poses it at the muzzle, and the ball takes its velocity from that pose when it starts.
 */
#include "game/world/cannon/cannon.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {

constexpr float kReloadMin = 0.6f, kReloadMax = 1.9f;  ///< s

}  // namespace

void cameraChangeCannon::OnCreate() { Listen(gameplayManager::OnChangeCar, &cameraChangeCannon::CarChanged); }

void cameraChangeCannon::OnStart() {
    if (gameplayManager::HasPlayerCar()) car = &gameplayManager::instance->car->Owner();
    ShowView();
}

void cameraChangeCannon::ShowView() {
    for (engine::Ref<engine::Object>& shown : atCannon)
        if (engine::Object* each = shown.Get()) each->SetActive(n == 0);
}

void cameraChangeCannon::CarChanged(drive::CarController& changed) {
    car = &changed.Owner();
    engine::Object* rig = camHolder.Get();
    // At the cannon's view the rig stays put; the stored car is used at the next clickCam.
    if (n == 1 && rig && rig->Parent() != car.Get()) rig->SetParent(car.Get(), false);
}

void cameraChangeCannon::clickCam() {
    n = n == 0 ? 1 : 0;
    ShowView();
    engine::Object* rig = camHolder.Get();
    engine::Object* holder = n == 1 ? car.Get() : cannon.Get();
    if (!rig || !holder) return;
    rig->SetParent(holder, true);
    rig->SetLocalPosition(engine::Vec3(0));
    // Only the local yaw survives the move: angles of (10, 35, 4) become (0, 35, 0).
    rig->SetLocalEulerAngles({0, rig->LocalEulerAngles().y, 0});
}

void cannonMove::OnPhysicsStep() {
    float dt = engine::Time::PhysicsStep();
    Place().SetPosition(Place().Position() + Place().Up() * speed * static_cast<float>(gasN) * dt);
    rot.y += speedRot * static_cast<float>(rotN) * dt;
    // `rot` overwrites the local rotation on every step, so a turn made elsewhere does not last.
    // At the default speeds a 0.02 s step moves the cannon 0.1 m and turns it 0.9 degrees.
    Place().SetLocalEulerAngles(rot);
}

void rotateCannon::OnFrame() {
    // The slider's value is used directly as degrees of pitch; without a slider `rot.x` keeps its
    // value.
    if (engine::Slider* elevation = slider.Get()) rot.x = elevation->Value();
    Place().SetLocalEulerAngles(rot);
}

void checkCannonShot::OnCreate() { shotTime = engine::Random::Range(kReloadMin, kReloadMax); }

void checkCannonShot::Paint(const engine::Vec4& colour) {
    for (engine::Ref<engine::MeshRenderer>& lamp : renders)
        if (engine::MeshRenderer* shown = lamp.Get(); shown && !shown->materials.empty())
            shown->OwnMaterial(0).SetColor("_Color", colour);
}

void checkCannonShot::OnFrame() {
    if (shotTime <= 0) return;
    shotTime -= engine::Time::Delta();
    // A reload of 1 s shows the first colour until 0.4 s are left, then the second. The frame that
    // passes zero still paints the second, which then remains.
    Paint(shotTime >= kReadyBefore ? colors[0] : colors[1]);
}

void checkCannonShot::fire() {
    if (shoted || !cannonBall) return;
    engine::Transform* muzzle = shotPos.Get();
    engine::Object& ball = engine::Instantiate(*cannonBall);
    if (muzzle) {
        ball.SetPosition(muzzle->Position());
        // This rotation aims the shot, as CannonBallFlight launches along the ball's forward.
        ball.SetRotation(muzzle->Rotation());
    }
    shotTime = engine::Random::Range(kReloadMin, kReloadMax);
}

void CannonBallFlight::OnStart() {
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) body->SetVelocity(Place().Forward() * speed);
}

void cannonbalCam::OnCreate() {
    // A newer ball replaces the target of the one before.
    if (cameraChangeCannon* cameras = cameraChangeCannon::instance.Get()) cameras->cannonBallTarget = target;
}
