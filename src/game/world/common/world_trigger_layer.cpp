/*
 * Moves a zone onto the trigger layer, first limiting that layer to the hull if its collision mask
 * differs; later zones then skip the 32-layer loop.
 */
#include "game/world/common/world_trigger_layer.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"

namespace worldTriggers {

void Use(engine::Object& zone) {
    constexpr engine::LayerMask kMeets = 1u << gameLayers::kHull;
    if (engine::Physics::CollisionMask(kLayer) != kMeets)
        for (int layer = 0; layer < 32; ++layer)
            engine::Physics::SetLayersCollide(kLayer, layer, layer == gameLayers::kHull);
    zone.SetLayer(kLayer);
}

}  // namespace worldTriggers
