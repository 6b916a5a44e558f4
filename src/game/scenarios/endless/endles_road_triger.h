#pragma once

#include "engine/scene/component.h"

namespace EndlesRoad {

/// The trigger of one road segment: the first driving car to enter it has the next segment laid. A recycled
/// segment asks again.
class EndlesRoadTriger : public engine::Component {
public:
    bool triggered = false;

    /// Whether `root` is a car that lays road: the player's car or a lane bot.
    static bool LaysRoad(const engine::Object& root);

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
};

}  // namespace EndlesRoad
