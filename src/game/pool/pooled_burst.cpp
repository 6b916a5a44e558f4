#include "game/pool/pooled_burst.h"

#include "engine/particles/particle_emitter.h"

void PooledBurst::OnObjectSpawn() {
    for (const Puff& puff : puffs)
        if (engine::ParticleEmitter* emitter = puff.emitter.Get()) emitter->Burst(puff.count);
}
