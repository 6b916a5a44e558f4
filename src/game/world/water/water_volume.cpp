/*
 * Reports to `riverFlow` once as the car goes from no overlap to some, and once as its last part
 * leaves, naming the same box collider both times.
 */
#include "game/world/water/water_volume.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/world/water/river_flow.h"

float waterVolume::Surface() const {
    engine::Vec3 low, high;
    if (auto* box = Owner().Get<engine::BoxCollider>()) {
        // For a tilted box this is the height of its highest corner.
        box->WorldBounds(low, high);
        return high.y;
    }
    return Owner().Position().y;
}

void waterVolume::OnTriggerEnter(engine::Collider& other) {
    bool wasInside = overlap_.Any();
    if (!overlap_.Enter(other) || wasInside) return;
    if (riverFlow* water = riverFlow::instance.Get())
        if (auto* own = Owner().Get<engine::BoxCollider>()) water->enterWaterTrigger(*own, kind, Surface());
}

void waterVolume::OnTriggerExit(engine::Collider& other) {
    // `Exit` stands first so that the overlap is kept up to date for sea water too, whose exit
    // goes unreported.
    if (!overlap_.Exit(other) || overlap_.Any() || !hasExit()) return;
    if (riverFlow* water = riverFlow::instance.Get())
        if (auto* own = Owner().Get<engine::BoxCollider>()) water->exitWaterTrigger(*own);
}
