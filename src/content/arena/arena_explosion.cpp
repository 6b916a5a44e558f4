/*
 * Describes the arena explosion as three particle layers and registers it as a template under
 * kArenaExplosionPath. BuildExplosion only supplies numbers; BuildBurstEffect turns them into the
 * object, and kLasts tells it how long a copy stays out.
 */
#include "content/arena/arena_explosion.h"

#include "content/effects/burst_effect.h"
#include "engine/scene/resources.h"

namespace content {

namespace {

// Longer than the longest particle lifetime below, 2.6 s for the smoke, so a burst has faded
// before its copy is taken back; raise it along with that lifetime.
constexpr float kLasts = 3;  ///< s before the copy goes back to the pool

// The layers hand over to each other by lifetime: the fire is gone after 0.7 s, the sparks after
// 1.1 s, and the smoke lingers to 2.6 s. The end colours have alpha 0, so particles fade out
// instead of popping.
void BuildExplosion(engine::Object& root) {
    BuildBurstEffect(root,
                     {{.name = "fireball",
                       .count = 40,
                       .maxParticles = 60,
                       .speed = 6,
                       .spread = 80,
                       .lifetime = 0.7f,
                       .drag = 2.5f,
                       .gravity = {0, 2, 0},
                       .startSize = 1.4f,
                       .endSize = 3.6f,
                       .startColour = {1, 0.62f, 0.2f, 1},
                       .endColour = {0.8f, 0.15f, 0.02f, 0},
                       .additive = true},
                      {.name = "sparks",
                       .count = 60,
                       .maxParticles = 80,
                       .speed = 14,
                       .spread = 70,
                       .lifetime = 1.1f,
                       .drag = 0.8f,
                       .gravity = {0, -9.8f, 0},
                       .startSize = 0.18f,
                       .endSize = 0.05f,
                       .startColour = {1, 0.85f, 0.45f, 1},
                       .endColour = {1, 0.4f, 0.1f, 0},
                       .additive = true},
                      {.name = "smoke cloud",
                       .count = 24,
                       .maxParticles = 40,
                       .speed = 3.5f,
                       .spread = 60,
                       .lifetime = 2.6f,
                       .drag = 1.2f,
                       .gravity = {0, 1.4f, 0},
                       .startSize = 1.8f,
                       .endSize = 6,
                       .startColour = {0.1f, 0.09f, 0.08f, 0.8f},
                       .endColour = {0.3f, 0.29f, 0.28f, 0}}},
                     kLasts);
}

}  // namespace

void RegisterArenaExplosion() { engine::Resources::RegisterTemplate(kArenaExplosionPath, BuildExplosion); }

}  // namespace content
