/*
 * Switches its own object off when a collider on either of two car layers enters its trigger;
 * isFinishPoint has no influence here.
 */
#include "game/world/props/check_point.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"

void checkPoint::OnTriggerEnter(engine::Collider& other) {
    int layer = other.Owner().Layer();
    if (layer == gameLayers::kCarParts || layer == gameLayers::kContactVolume) Owner().SetActive(false);
}
