/*
 * Fires the cannon as one routine per shot. Shot starts it unless the gun is cooling down; the
 * routine pushes the hull back, strikes along the muzzle's forward, plays particles and sound,
 * then waits and frees the gun. Recoil and Strike both take their aim from Muzzle, so a change of
 * origin affects them alike.
 */
#include "game/special/tank/turret_shot.h"

#include <limits>

#include "engine/math/random.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/special/tank/turret_shot_buttton.h"

using engine::Vec3;

void TurretShot::OnCreate() {
    if (!_tankRigidbody)
        if (engine::RigidBody* body = Owner().GetInParent<engine::RigidBody>()) _tankRigidbody = body;
}

void TurretShot::OnStart() {
    engine::Object* holder = _shotParticle.Get();
    if (!holder) return;
    for (engine::ParticleEmitter* emitter : holder->GetAllInChildren<engine::ParticleEmitter>(true))
        particles_.emplace_back(emitter);
    holder->SetActive(true);
    for (const auto& emitter : particles_) emitter->Stop();  // nothing shows until the first shot
}

void TurretShot::Shot() {
    if (!_culdown) StartRoutine(ShotRoutine());
}

engine::Routine TurretShot::ShotRoutine() {
    // Set before the wait, so further calls to Shot are refused until the cooldown ends.
    _culdown = true;
    ++shotsFired;
    Recoil();
    Strike();
    for (const auto& emitter : particles_)
        if (emitter) emitter->Play();
    if (carAudioController* audio = carAudioController::instance.Get())
        audio->PlayEmitter(SoundEmitterId::TankShoot, 1);
    co_await engine::Seconds(kCooldown);
    _culdown = false;
    // The flag must be cleared first, because RefreshState reads it to choose the button's colour.
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (TurretShotButtton* button = hud->turretShotButton.Get()) button->RefreshState();
}

engine::Transform& TurretShot::Muzzle() const {
    // The particle holder stands in for an unset origin, and this component's own transform for
    // both.
    if (engine::Transform* origin = _shotOrigin.Get()) return *origin;
    if (engine::Object* holder = _shotParticle.Get()) return *holder;
    return Place();
}

void TurretShot::Recoil() {
    engine::RigidBody* hull = _tankRigidbody.Get();
    if (!hull || hull->IsKinematic()) return;
    const engine::Transform& muzzle = Muzzle();
    Vec3 aim = muzzle.Forward();
    // A muzzle with a zero forward vector gives no aim, so the component's own forward is used.
    if (glm::dot(aim, aim) < std::numeric_limits<float>::denorm_min()) aim = Place().Forward();
    const Vec3 n = engine::Normalised(aim);
    hull->AddForceAtPosition(-n * _recoilImpulse, muzzle.Position(), engine::ForceMode::Impulse);
    // For a level aim, up × forward gives the right-hand axis. An aim along the hull's up gives
    // zero, and the muzzle's right replaces it.
    Vec3 pitch = engine::Normalised(glm::cross(hull->Owner().Up(), aim));
    if (pitch == Vec3(0)) pitch = muzzle.Right();
    // The roll is about the aim and falls to either side at random.
    const float roll = engine::Random::Range(-_rollTorqueImpulse, _rollTorqueImpulse);
    hull->AddTorque(pitch * _pitchTorqueImpulse + n * roll, engine::ForceMode::Impulse);
}

void TurretShot::Strike() {
    const engine::Transform& muzzle = Muzzle();
    engine::RaycastHit hit;
    // A miss returns before the records below change, so they keep the last hit.
    if (!engine::Physics::RaycastPast(_tankRigidbody.Get(), muzzle.Position(), muzzle.Forward(), hit, _shotRange,
                                      _shotMask))
        return;
    // Unit length makes the impulse and the dent depend on their settings alone.
    const Vec3 direction = engine::Normalised(muzzle.Forward());
    engine::Object* struck = hit.collider ? &hit.collider->Owner() : nullptr;
    lastHitObject = struck;
    lastHitPoint = hit.point;
    // A kinematic body gets no impulse but can still be dented below.
    if (engine::RigidBody* body = hit.body.Get(); body && !body->IsKinematic())
        body->AddForceAtPosition(direction * _hitImpulse, hit.point, engine::ForceMode::Impulse);
    if (!struck) return;
    if (SoftDeformation* dents = struck->GetInParent<SoftDeformation>())
        // As a collision hands it: the normal into the car that is struck.
        dents->SetDamage({.DamagePoint = hit.point, .DamageForce = direction * _hitDentSpeed, .Normal = -hit.normal});
}
