#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

class treesManager;

/// The zone of one tree, or the larger zone of a group of four, as a trigger box: when the player's car comes in,
/// the forest shows the closer kind of tree there.
class treeHoldCollider : public engine::Component {
public:
    engine::Ref<treesManager> manager;
    int group = 0;
    int id = 0;                     ///< the tree's number in its group
    bool bigCol = false;            ///< the group's zone rather than one tree's
    float mulptilierScale = 1.33f;  ///< the box grows by this at creation, so trees switch before a car arrives

    void enter();
    void exit();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    PlayerCarOverlap overlap_;
};
