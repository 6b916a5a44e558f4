/*
 * Turns a list of layers into a pooled effect: one child with an idle emitter per layer, and on
 * the root a PooledBurst that fires them and an Explosion that ends the effect.
 */
#include "content/effects/burst_effect.h"

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "game/pool/explosion.h"
#include "game/pool/pooled_burst.h"

namespace content {

void BuildBurstEffect(engine::Object& root, const std::vector<BurstLayer>& layers, float lasts) {
    std::vector<PooledBurst::Puff> puffs;
    for (const BurstLayer& layer : layers) {
        engine::Object& holder = engine::NewObject(layer.name, &root);
        holder.SetLocalEulerAngles({-90, 0, 0});  // its +z up, so the spread fans out round the vertical
        engine::ParticleEmitter& emitter = holder.Add<engine::ParticleEmitter>([&](engine::ParticleEmitter& made) {
            // Left on, the emitter would stream particles by itself; here they should come only
            // from the burst.
            made.emitting = false;
            made.maxParticles = layer.maxParticles;
            made.speed = layer.speed;
            made.spread = layer.spread;
            made.lifetime = layer.lifetime;
            made.drag = layer.drag;
            made.gravity = layer.gravity;
            made.startSize = layer.startSize;
            made.endSize = layer.endSize;
            made.startColour = layer.startColour;
            made.endColour = layer.endColour;
            made.additive = layer.additive;
        });
        // Pairs the emitter with its own count, so layers of different sizes can burst together.
        // With no layers the list stays empty.
        puffs.push_back({emitter, layer.count});
    }
    root.Add<PooledBurst>([&](PooledBurst& burst) { burst.puffs = puffs; });
    root.Add<Explosion>([&](Explosion& gone) { gone._lifetime = lasts; });
}

}  // namespace content
