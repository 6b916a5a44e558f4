/*
 * Carries a bot from health running out to its announced death, and back to fresh for reuse. The
 * health's event starts the smoke and a delayed routine, which switches the bot off, plays the
 * sound and raises the two death events. `Repair` can cancel that routine through the handle kept
 * in `_dying`.
 */
#include "game/bots/death/bot_manager.h"

#include "engine/core/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/health/health_controller.h"
#include "game/health/joint_controller.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/simple/soft_deformation.h"
#include "packages/drive/car_controller.h"

void BotManager::OnCreate() {
    if (!_healthController) _healthController = Owner().Get<::HealthController>();
    ::HealthController* health = _healthController.Get();
    if (!health) {
        engine::Log::Warning("[BotManager] The bot {} has no HealthController: it cannot die", Owner().name);
        return;
    }
    Listen(*health, health->OnDeath, &BotManager::HealthController_OnDeath);
}

void BotManager::OnStart() { FindParts(); }

// Called from both `OnStart` and `Init`, since a new bot may be prepared before it starts. Only
// empty references are filled, so a second call keeps what was set.
void BotManager::FindParts() {
    if (!_softDeformation) _softDeformation = Owner().Get<SoftDeformation>();
    if (!_rb) _rb = Owner().Get<engine::RigidBody>();
}

void BotManager::Init() {
    FindParts();
    if (SoftDeformation* dents = _softDeformation.Get())
        dents->InitializeDeformationData();
    else
        engine::Log::Warning("[BotManager] The bot {} has no SoftDeformation to prepare", Owner().name);
    for (size_t i = 0; i < _jointControllers.size(); ++i) {
        // A missing part is reported by its index in the list and skipped; the remaining ones are
        // still prepared.
        if (JointController* part = _jointControllers[i].Get())
            part->Init();
        else
            engine::Log::Warning("[BotManager] Hinged part {} of the bot {} is missing", i, Owner().name);
    }
}

void BotManager::OnFrame() {
    ::HealthController* health = _healthController.Get();
    // The killer is given as the player's car, so without one a fallen bot is not killed yet; the
    // test runs again next frame.
    if (!health || !(Place().Position().y < _groundLevel) || !gameplayManager::HasPlayerCar()) return;
    // Fallen out of the world: a kill of the player's. Only the first death of a life counts.
    health->Die(&gameplayManager::instance->car->Place());
}

void BotManager::HealthController_OnDeath(engine::Ref<engine::Transform> damageFrom) {
    if (engine::ParticleEmitter* smoke = _smokeParticle.Get()) smoke->emitting = true;
    // The handle is kept so that `Dying` can report the wait and `Repair` can end it.
    _dying = StartRoutine(AnnounceDeath(damageFrom));
}

engine::Routine BotManager::AnnounceDeath(engine::Ref<engine::Transform> damageFrom) {
    // With the default delay, health reaching 0 at 10 s is announced at 13 s of game time.
    co_await engine::Seconds(_deathDelay);
    // In one go, so that whoever hears the death finds the bot already switched off.
    if (_disableAfterDeath) Owner().SetActive(false);
    if (carAudioController* audio = carAudioController::instance.Get()) audio->PlayBotExplode();
    // The bot's own listeners hear of the death before those that follow all bots.
    OnDeath.Raise(*this, damageFrom);
    OnDeathStatic.Raise(*this, damageFrom);
}

void BotManager::Repair(bool forceRepairAllFastNodes) {
    engine::RigidBody* body = _rb.Get();
    // Returns before the pending death is touched, so a bot whose body has not been found yet
    // still dies on time.
    if (!body) return;
    // A bot mended while its wreck still smokes lives on: the death it was waiting to announce is called off.
    StopRoutine(_dying);
    _dying = {};
    body->SetVelocity(engine::Vec3(0));
    if (SoftDeformation* dents = _softDeformation.Get())
        dents->Repair(forceRepairAllFastNodes);
    else
        engine::Log::Warning("[BotManager] The bot {} has no SoftDeformation to repair", Owner().name);
    if (::HealthController* health = _healthController.Get()) health->ResetHealth();
    if (engine::ParticleEmitter* smoke = _smokeParticle.Get()) smoke->emitting = false;
}

void BotManager::SetPosition(engine::Vec3 newPos) {
    if (engine::RigidBody* body = _rb.Get())
        body->Place().SetPosition(newPos);
    else
        engine::Log::Warning("[BotManager] The bot {} has no body to move; only the bot is moved", Owner().name);
    Owner().SetPosition(newPos);
}
