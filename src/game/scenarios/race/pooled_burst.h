#pragma once

#include "engine/scene/component.h"
#include "game/pool/pool_object.h"

/// A one-shot effect kept in the object pool (a bot's explosion): each time it is taken from the pool its emitters
/// burst, and once they have died down it switches itself off, which hands it back.
class PooledBurst : public engine::Component, public IPoolObject {
public:
    int particles = 60;  ///< per emitter at each burst
    float lasts = 3;     ///< s of game time before the copy goes back to the pool

    void OnObjectSpawn() override;

private:
    engine::Routine ReturnAfterwards();

    engine::RoutineHandle returning_;
};
