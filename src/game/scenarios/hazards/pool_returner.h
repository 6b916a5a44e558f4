#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/pool/pool_object.h"

namespace engine {
class ParticleEmitter;
}

/// The life of one spawned effect: once its particles (its own and its children's) are all gone, it says so through
/// `OnReturn` and takes its object away.
class PoolReturner : public engine::Component, public IPoolObject {
public:
    std::function<void()> OnReturn;

    void OnObjectSpawn() override;
    bool Initialized() const { return _isInitialized; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool Spent() const;

    engine::Ref<engine::ParticleEmitter> _particleSystem;
    bool _isInitialized = false;
    bool returned_ = false;
};
