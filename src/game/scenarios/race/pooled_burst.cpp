/*
 * Fires the emitters under a pooled object at each spawn and switches the object off after a
 * delay, with one such wait running at a time.
 */
#include "game/scenarios/race/pooled_burst.h"

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"

void PooledBurst::OnObjectSpawn() {
    for (engine::ParticleEmitter* emitter : Owner().GetAllInChildren<engine::ParticleEmitter>(false))
        emitter->Burst(particles);
    if (!returning_.Running()) returning_ = StartRoutine(ReturnAfterwards());
}

engine::Routine PooledBurst::ReturnAfterwards() {
    co_await engine::Seconds(lasts);
    Owner().SetActive(false);
}
