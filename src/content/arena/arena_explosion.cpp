#include "content/arena/arena_explosion.h"

#include <functional>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/pool/explosion.h"

namespace content {

namespace {

using engine::Object;
using engine::ParticleEmitter;

/// Sets off its emitters each time the pool hands the explosion out.
class ExplosionBurst : public engine::Component {
public:
    struct Puff {
        engine::Ref<ParticleEmitter> emitter;
        int count = 0;
    };
    std::vector<Puff> puffs;

private:
    void OnEnable() override {
        for (const Puff& puff : puffs)
            if (ParticleEmitter* emitter = puff.emitter.Get()) emitter->Burst(puff.count);
    }
};

ParticleEmitter& Emitter(Object& root, const char* name, const std::function<void(ParticleEmitter&)>& tune) {
    Object& holder = engine::NewObject(name, &root);
    holder.SetLocalEulerAngles({-90, 0, 0});  // its +z up
    return holder.Add<ParticleEmitter>([&](ParticleEmitter& emitter) {
        emitter.emitting = false;
        tune(emitter);
    });
}

void BuildExplosion(Object& root) {
    ParticleEmitter& fire = Emitter(root, "fireball", [](ParticleEmitter& e) {
        e.maxParticles = 60;
        e.lifetime = 0.7f;
        e.speed = 6;
        e.spread = 80;
        e.drag = 2.5f;
        e.gravity = {0, 2, 0};
        e.startSize = 1.4f;
        e.endSize = 3.6f;
        e.startColour = {1, 0.62f, 0.2f, 1};
        e.endColour = {0.8f, 0.15f, 0.02f, 0};
        e.additive = true;
    });
    ParticleEmitter& sparks = Emitter(root, "sparks", [](ParticleEmitter& e) {
        e.maxParticles = 80;
        e.lifetime = 1.1f;
        e.speed = 14;
        e.spread = 70;
        e.drag = 0.8f;
        e.gravity = {0, -9.8f, 0};
        e.startSize = 0.18f;
        e.endSize = 0.05f;
        e.startColour = {1, 0.85f, 0.45f, 1};
        e.endColour = {1, 0.4f, 0.1f, 0};
        e.additive = true;
    });
    ParticleEmitter& smoke = Emitter(root, "smoke cloud", [](ParticleEmitter& e) {
        e.maxParticles = 40;
        e.lifetime = 2.6f;
        e.speed = 3.5f;
        e.spread = 60;
        e.drag = 1.2f;
        e.gravity = {0, 1.4f, 0};
        e.startSize = 1.8f;
        e.endSize = 6;
        e.startColour = {0.1f, 0.09f, 0.08f, 0.8f};
        e.endColour = {0.3f, 0.29f, 0.28f, 0};
    });
    root.Add<ExplosionBurst>([&](ExplosionBurst& burst) { burst.puffs = {{fire, 40}, {sparks, 60}, {smoke, 24}}; });
    root.Add<Explosion>([](Explosion& gone) { gone._lifetime = 3; });
}

}  // namespace

void RegisterArenaExplosion() { engine::Resources::RegisterTemplate(kArenaExplosionPath, BuildExplosion); }

}  // namespace content
