/*
 * Asks for a soft piece on the car's first contact: `Any` is read before `Enter`, so further parts
 * of a car already inside do nothing. Leaving only updates the overlap; the tile stays replaced.
 */
#include "game/world/water/water_tile.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/world/water/soft_water.h"

void waterTile::OnTriggerEnter(engine::Collider& other) {
    bool wasInside = overlap_.Any();
    if (!overlap_.Enter(other) || wasInside) return;
    softWater* swapper = softWater::instance.Get();
    auto* own = Owner().Get<engine::Collider>();
    if (!swapper || !own) return;
    if (small)
        swapper->replaceSoftWaterSmall(*own);
    else
        swapper->replaceSoftWater(*own);
}

void waterTile::OnTriggerExit(engine::Collider& other) { overlap_.Exit(other); }
