/*
 * Runs a speed gate over the road. A trigger entry by the player's car becomes a speed in km/h for
 * Cross, which acts while the gate is armed and then starts the re-arm timer that OnFrame runs
 * down. Arming and breakage are separate states: the car reset event mends the glass but leaves
 * the timer alone.
 */
#include "game/world/labels/speed_marker.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"

namespace {}

void speedMarker::wait() {
    // Arming comes on the frame after the time runs out; a new gate, with no time to wait, is
    // armed by its first frame.
    if (waitTime > 0)
        waitTime -= engine::Time::Delta();
    else
        can = true;
}

void speedMarker::OnCreate() { Listen(resetButton::OnResetCarDelayEvent, &speedMarker::Restore); }

void speedMarker::OnFrame() {
    if (!can) wait();
}

void speedMarker::reset() {
    can = false;
    waitTime = kRearm;
}

void speedMarker::OnTriggerEnter(engine::Collider& other) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* body = level ? level->CarBody() : nullptr;
    if (!body || !other.Owner().IsChildOf(body->Owner())) return;
    Cross(glm::length(body->Velocity()) * engine::kKmhPerMetrePerSecond);
}

void speedMarker::Cross(float kmh) {
    if (!can) return;
    // In a driving scene the level driver judges the pass: the level's speed rules, the photo, the glass.
    if (gameplayManager* level = gameplayManager::instance.Get()) {
        level->checkSpeedMarker(speed, visual.Get(), reward, *this);
    } else {
        // Without a level, a finish gate breaks silently at whatever speed; another needs `speed`,
        // so at 60 a car doing 59.9 leaves it whole.
        if (!finishCheckYourSpeed && kmh >= static_cast<float>(speed)) EnableGalssEffect(true);
        if (finishCheckYourSpeed) EnableGalssEffect(false);
    }
    // Raised before reset, so listeners run before the gate is disarmed.
    OnCrossed.Raise(*this, kmh);
    reset();
}

void speedMarker::EnableGalssEffect(bool playSFX) {
    // Keeps a broken panel from bursting and sounding again until Restore.
    if (broken_) return;
    broken_ = true;
    for (auto& effect : _glassEffects) {
        if (engine::ParticleEmitter* shards = effect.Get()) {
            shards->Owner().SetActive(true);
            shards->Burst(kShards);
        }
    }
    if (engine::MeshRenderer* panel = _view.Get()) panel->SetEnabled(false);
    if (playSFX)
        if (carAudioController* audio = carAudioController::instance.Get()) audio->PlayGlassSound();
}

void speedMarker::Restore() {
    broken_ = false;
    if (engine::MeshRenderer* panel = _view.Get()) panel->SetEnabled(true);
}
