#pragma once

#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

/// A trigger box of water: tells the scene's `riverFlow` when the player's car goes in and comes out. Its surface
/// is the top of the box.
class waterVolume : public engine::Component {
public:
    int kind = 0;  ///< `riverFlow::Kind`
    /// Sea water keeps the car until the respawn: nothing reports leaving it.
    bool hasExit() const { return kind != 2; }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    float Surface() const;

    PlayerCarOverlap overlap_;
};
