#include "game/world/props/check_point.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

void checkPoint::OnTriggerEnter(engine::Collider& other) {
    int layer = other.Owner().Layer();
    if (layer == engine::Physics::kCarPartsLayer || layer == engine::Physics::kContactVolumeLayer)
        Owner().SetActive(false);
}
