#pragma once

#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

/// A tunnel's acoustic volume: a trigger collider on an object tagged "reverbZone" that tells the scene's reverb
/// keeper when the player's car comes in and when its last collider has left.
class reverbZoneTrigger : public engine::Component {
private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    engine::Collider* Volume() const;

    PlayerCarOverlap overlap_;
    bool told_ = false;
};
