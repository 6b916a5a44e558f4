#include "game/layers/game_layers.h"

namespace gameLayers {

engine::Physics::LayerMatrix CollisionRules() {
    engine::Physics::LayerMatrix rules;
    rules.fill(engine::Physics::kAllLayers);
    auto separate = [&rules](int a, int b) {
        rules[a] &= ~(engine::LayerMask{1} << b);
        rules[b] &= ~(engine::LayerMask{1} << a);
    };
    // The contact volume takes nothing of its own car: not its nodes, its scratch colliders or hull, nor its parts.
    for (int layer : {kSpringNodes, kScratch, kHull, kCarParts}) separate(kContactVolume, layer);
    for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer) {
        separate(kScratch, layer);
        separate(kMarkers, layer);
    }
    // A car's hinged panels touch at their gaps: they would jam and tear one another off.
    separate(kCarParts, kCarParts);
    separate(kCarParts, kSpringNodes);
    separate(kCarParts, kHull);
    separate(kSpringNodes, kHull);
    // A car sensor hears cars only: not the player's nodes, parts or contact volume, which could be switched off
    // inside it without a word, nor the world's zones.
    for (int layer = 1; layer < engine::Physics::kLayerCount; ++layer)
        if (layer != kHull) separate(kCarSensor, layer);
    return rules;
}

void UseCollisionRules() { engine::Physics::SetDefaultLayerCollisions(CollisionRules()); }

}  // namespace gameLayers
