#include "game/world/common/world_trigger_layer.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace worldTriggers {

void Use(engine::Object& zone) {
    constexpr engine::LayerMask kMeets = 1u << engine::Physics::kHullLayer;
    if (engine::Physics::CollisionMask(kLayer) != kMeets)
        for (int layer = 0; layer < 32; ++layer)
            engine::Physics::SetLayersCollide(kLayer, layer, layer == engine::Physics::kHullLayer);
    zone.SetLayer(kLayer);
}

}  // namespace worldTriggers
