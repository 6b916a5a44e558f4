#pragma once

#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

/// The trigger of one tile of a water surface: when the player's car reaches it, the scene's `softWater` puts a
/// soft piece in its place.
class waterTile : public engine::Component {
public:
    bool small = false;  ///< a tile of small water, which takes the small pieces

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    PlayerCarOverlap overlap_;
};
