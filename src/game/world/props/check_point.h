#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

/// A gate of a route that vanishes once the player's car (its parts or its contact volume) passes through it.
class checkPoint : public engine::Component {
public:
    bool isFinishPoint = false;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};
