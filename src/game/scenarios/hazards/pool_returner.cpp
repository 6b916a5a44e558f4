/*
 * Ends an effect's object once none of its emitters is alive, checking every frame and calling
 * `OnReturn` just before the object is destroyed.
 */
#include "game/scenarios/hazards/pool_returner.h"

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"

void PoolReturner::OnCreate() {
    engine::ParticleEmitter* system = Owner().Get<engine::ParticleEmitter>();
    if (!system) system = Owner().GetInChildren<engine::ParticleEmitter>(true);
    if (system) _particleSystem = *system;
    _isInitialized = true;
}

void PoolReturner::OnObjectSpawn() {
    for (engine::ParticleEmitter* emitter : Owner().GetAllInChildren<engine::ParticleEmitter>()) emitter->Play();
}

bool PoolReturner::Spent() const {
    for (engine::ParticleEmitter* emitter : Owner().GetAllInChildren<engine::ParticleEmitter>())
        if (emitter->IsAlive()) return false;
    return true;
}

void PoolReturner::OnFrame() {
    // An object without emitters would count as spent at once; the `_particleSystem` check keeps
    // it.
    if (returned_ || !_particleSystem || !Spent()) return;
    // Set before the callback, so that a further frame can't report twice.
    returned_ = true;
    if (OnReturn) OnReturn();
    engine::Destroy(Owner());
}
