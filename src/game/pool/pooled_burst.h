#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/pool/pool_object.h"

namespace engine {
class ParticleEmitter;
}

/// A one-shot effect kept in the object pool (an explosion): each time the pool hands it out, placed, each of its
/// emitters throws out its puff. Its `Explosion` hands it back once the puffs have died down.
class PooledBurst : public engine::Component, public IPoolObject {
public:
    struct Puff {
        engine::Ref<engine::ParticleEmitter> emitter;
        int count = 0;  ///< particles at each hand-out
    };
    std::vector<Puff> puffs;

    void OnObjectSpawn() override;
};
